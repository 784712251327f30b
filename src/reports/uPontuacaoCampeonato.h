#pragma once

#include "race/ChampionshipStandings.h"
#include "reports/ClassificationLayouts.h"

#include <QDialog>
#include <optional>

class DM;
class QCheckBox;
class QSpinBox;
class QTableWidget;

/// "Pontuação do Campeonato": the season table of one category, or of every
/// category, up to the open event, previewed, printed or saved as PDF.
class TfrmPontuacaoCampeonato : public QDialog {
    Q_OBJECT
public:
    TfrmPontuacaoCampeonato(DM* dm, QString appDir, QWidget* parent = nullptr);

    /// "Imprimir".
    void run();

    /// The standings as the options ask: the chosen category or all of them.
    reports::SeasonStandings standings() const;
    reports::SheetFrame frame() const;

private:
    std::optional<reports::CategoryRef> selectedCategory() const;

    DM* m_dm;
    QString m_appDir;
    QList<reports::CategoryRef> m_categoryList;
    QTableWidget* m_grid = nullptr;
    QCheckBox* m_all = nullptr;
    QCheckBox* m_preview = nullptr;
    QCheckBox* m_pdf = nullptr;
    QSpinBox* m_copies = nullptr;
};
