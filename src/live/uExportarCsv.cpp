/*
 * Builds the export dialog from LiveData. Three combo boxes list categories, brackets and
 * championship categories, taken from the results, brackets and standings JSON. Four buttons each
 * fetch one CSV from LiveData and pass it to save. Each list item shows "sigla - categoria" and
 * keeps its "codigo" as item data; a button reads that code to pick what to export and puts the
 * sigla in the suggested file name. save asks for a path, writes the bytes and reports the outcome
 * through platform dialogs.
 */
#include "uExportarCsv.h"

#include "LiveData.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

namespace {

// Missing fields read as empty text and code 0, and items keep the order of the array.
void fill(QComboBox* box, const QJsonArray& items) {
    for (const QJsonValue& v : items) {
        const QJsonObject o = v.toObject();
        // Sigla "PS" and categoria "Pro Street" show as "PS - Pro Street", with codigo stored as
        // the item's data.
        box->addItem(o.value(QStringLiteral("sigla")).toString() + QStringLiteral(" - ") +
                         o.value(QStringLiteral("categoria")).toString(),
                     o.value(QStringLiteral("codigo")).toInt());
    }
}

}  // namespace

TfrmExportarCsv::TfrmExportarCsv(live::LiveData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setObjectName(QStringLiteral("frmExportarCsv"));
    setWindowTitle(QStringLiteral("Exportar CSV"));
    m_categories = new QComboBox(this);
    m_categories->setObjectName(QStringLiteral("cbCategoria"));
    m_brackets = new QComboBox(this);
    m_brackets->setObjectName(QStringLiteral("cbMataMata"));
    // The lists are read once, when the dialog is built, so LiveData changes made afterwards show
    // only after the dialog is opened again.
    fill(m_categories, m_data.results().value(QStringLiteral("categorias")).toArray());
    fill(m_brackets, m_data.brackets().value(QStringLiteral("chaves")).toArray());
    m_standings = new QComboBox(this);
    m_standings->setObjectName(QStringLiteral("cbCampeonato"));
    fill(m_standings, m_data.standings().value(QStringLiteral("categorias")).toArray());

    auto* runs = new QPushButton(QStringLiteral("Passagens do evento"), this);
    runs->setObjectName(QStringLiteral("btnCorridas"));
    auto* classification = new QPushButton(QStringLiteral("Classificação"), this);
    classification->setObjectName(QStringLiteral("btnClassificacao"));
    auto* bracket = new QPushButton(QStringLiteral("Chave"), this);
    bracket->setObjectName(QStringLiteral("btnChave"));
    auto* standings = new QPushButton(QStringLiteral("Campeonato"), this);
    standings->setObjectName(QStringLiteral("btnCampeonato"));
    // A button whose list is empty stays disabled, so its handler never reads currentData() of an
    // empty box.
    standings->setEnabled(m_standings->count() > 0);
    auto* close = new QPushButton(QStringLiteral("Sair"), this);
    classification->setEnabled(m_categories->count() > 0);
    bracket->setEnabled(m_brackets->count() > 0);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Todas as passagens do evento aberto:"), this), 0, 0, 1, 2);
    grid->addWidget(runs, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Categoria:"), this), 1, 0);
    grid->addWidget(m_categories, 1, 1);
    grid->addWidget(classification, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Mata-Mata:"), this), 2, 0);
    grid->addWidget(m_brackets, 2, 1);
    grid->addWidget(bracket, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Pontuação do Campeonato:"), this), 3, 0);
    grid->addWidget(m_standings, 3, 1);
    grid->addWidget(standings, 3, 2);
    grid->addWidget(close, 4, 2);
    // Only the combo column stretches, so the labels and buttons keep their width.
    grid->setColumnStretch(1, 1);
    resize(600, 200);

    // The event-wide runs export needs no selection, so this button is always enabled.
    connect(runs, &QPushButton::clicked, this, [this] { save(m_data.runsCsv(), QStringLiteral("passagens.csv")); });
    connect(classification, &QPushButton::clicked, this, [this] {
        // section(u' ', 0, 0) keeps the text before the first space, so "PS - Pro Street" suggests
        // "classificacao-PS.csv".
        save(m_data.classificationCsv(m_categories->currentData().toInt()),
             QStringLiteral("classificacao-") + m_categories->currentText().section(u' ', 0, 0) + QStringLiteral(".csv"));
    });
    connect(bracket, &QPushButton::clicked, this, [this] {
        save(m_data.bracketCsv(m_brackets->currentData().toInt()),
             QStringLiteral("matamata-") + m_brackets->currentText().section(u' ', 0, 0) + QStringLiteral(".csv"));
    });
    connect(standings, &QPushButton::clicked, this, [this] {
        save(m_data.standingsCsv(m_standings->currentData().toInt()),
             QStringLiteral("campeonato-") + m_standings->currentText().section(u' ', 0, 0) +
                 QStringLiteral(".csv"));
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfrmExportarCsv::save(const QByteArray& body, const QString& suggested) {
    // This check comes before the file dialog, so an empty export never asks for a path.
    if (body.isEmpty()) {
        platform::dialogs().showMessage(QStringLiteral("Nada a exportar."), this);
        return false;
    }
    QString path = platform::dialogs().saveFileName(QStringLiteral("Exportar CSV: ") + suggested,
                                                    QStringLiteral("Planilha (*.csv)"), this);
    // An empty path means the operator cancelled; nothing is shown.
    if (path.isEmpty())
        return false;
    // The test ignores case: "dados" becomes "dados.csv", and "DADOS.CSV" is kept as it is.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    QFile f(path);
    // Truncate replaces an existing file's contents; a short write is treated as a failure, the
    // same as an open that fails.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(body) != body.size()) {
        platform::dialogs().showMessage(QStringLiteral("Não foi possível gravar ") + path +
                                            QStringLiteral(": ") + f.errorString(),
                                        this);
        return false;
    }
    platform::dialogs().showMessage(QStringLiteral("Arquivo salvo: ") + path, this);
    return true;
}
