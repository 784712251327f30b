#pragma once

#include "reports/ClassificationLayouts.h"

#include "platform/report/ReportLayout.h"

#include <QDialog>
#include <optional>

class DM;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QTableView;
namespace db {
class Query;
}
namespace platform {
class QueryTableModel;
}

/// "Imprimir Resultados": ranks one category, or every category of the
/// championship in turn, by the chosen measure and previews, prints or saves
/// the sheets as PDF; the ranked list can also go to the thermal roll.
class TfrmPrintClassificacao : public QDialog {
    Q_OBJECT
public:
    TfrmPrintClassificacao(DM* dm, QString appDir, QWidget* parent = nullptr);

    /// "Imprimir".
    void run();
    /// Fills "Classificar por:" again with no item chosen.
    void rebuildMeasures();

    /// Where a single category's PDF goes: "Arrancada" in the user's home.
    static QString personalPdfFolder();
    /// Where the all-categories PDFs go: the station folder's
    /// "PDF/<yyyymmdd>/" of the event's date.
    static QString eventPdfFolder(const QString& appDir, const QDate& eventDate);
    /// A category code usable as a file name.
    static QString fileNameOf(const QString& sigla);

protected:
    bool event(QEvent* e) override;

private:
    reports::SheetFrame frameFor(const QString& heading) const;
    std::optional<reports::CategoryRef> selectedCategory() const;
    platform::report::LaidOutDocument sheet(const reports::CategoryClassification& page,
                                            const reports::SheetFrame& frame) const;

    DM* m_dm;
    QString m_appDir;
    db::Query* m_categories = nullptr;
    platform::QueryTableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QComboBox* m_measure = nullptr;
    QCheckBox* m_all = nullptr;
    QCheckBox* m_preview = nullptr;
    QCheckBox* m_pdf = nullptr;
    QCheckBox* m_summary = nullptr;
    QCheckBox* m_thermal = nullptr;
    QSpinBox* m_copies = nullptr;
    bool m_away = true;  // activated after another window had the focus
};
