#pragma once

#include "platform/registration/RegistrationWindow.h"

class DM;
class QComboBox;
class QLineEdit;

/// "VUD Mata-Mata Classificacao final": the final positions of a knockout
/// category in the open event (the bracket stores the first two, the
/// operator the rest) and the print of every knockout category of the
/// championship.
class TfrmMataMata_class : public platform::RegistrationWindow {
    Q_OBJECT
public:
    /// `home`: the station folder, with its trailing '/', where the
    /// organizer's picture lives.
    TfrmMataMata_class(DM* dm, const QString& home, QWidget* parent = nullptr);

    db::Query* categories() const { return m_categories; }
    db::Query* pilots() const { return m_pilots; }
    /// The knockout category shown (0 when the championship has none).
    int categoryCode() const;
    /// Moves to the category of `code` and shows its rows.
    void selectCategory(int code);
    /// "Imprimir": the classification of every knockout category to the preview.
    void printClassification();

protected:
    void activated() override;
    bool canSave() override;
    void beforePost() override;
    void afterSave() override;
    void updateActions() override;

private:
    void categoryChosen();
    void fillCategoryBox();

    DM* m_dm;
    QString m_home;
    db::Query* m_categories;
    db::Query* m_pilots;
    QComboBox* m_category = nullptr;
    QLineEdit* m_parent = nullptr;
    QComboBox* m_position = nullptr;
    QComboBox* m_pilot = nullptr;
};
