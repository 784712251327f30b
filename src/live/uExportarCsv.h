#pragma once

#include <QDialog>

class QComboBox;

namespace live {
class LiveData;
}

/// "Exportar CSV": the open event's runs, one category's classification or
/// one bracket, as spreadsheet files.
class TfrmExportarCsv : public QDialog {
    Q_OBJECT
public:
    TfrmExportarCsv(live::LiveData& data, QWidget* parent = nullptr);

    /// Writes `body` to the file the operator chooses; false when cancelled or refused.
    bool save(const QByteArray& body, const QString& suggested);

private:
    live::LiveData& m_data;
    QComboBox* m_categories;
    QComboBox* m_brackets;
    QComboBox* m_standings;
};
