#pragma once

#include "platform/registration/RegistrationWindow.h"

#include <QList>
#include <functional>

class DM;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
namespace platform {
class PictureBox;
class QueryTableModel;
}  // namespace platform

/// "Cadastro de Veiculos": the competitors (a vehicle with its pilot) of the
/// current championship, their photos and their entries into the categories
/// of the open event. The photo blobs are the master copies; "fotopilotos"
/// below the station folder holds working copies written from them.
class TfrmCadVeiculo : public platform::RegistrationWindow {
    Q_OBJECT
public:
    /// What the window asks of other parts of the station: the entry forms
    /// and the event web site's registrations. The station fills them in; a
    /// window without them leaves "Imprimir" and "Importar PTL" idle.
    struct Hooks {
        /// The entry form of one vehicle, to the printer.
        std::function<void(int vehicleCode)> printForm;
        /// One entry-form PDF per vehicle, nothing printed.
        std::function<void(const QList<int>& vehicleCodes)> saveForms;
        /// The open event's web registrations brought in, `progress(done,
        /// total)` after each sale; returns what the operator is told.
        std::function<QString(const std::function<void(int done, int total)>& progress)> importRegistrations;
    };

    /// `home`: the station folder, with its trailing '/'.
    TfrmCadVeiculo(DM* dm, const QString& home, QWidget* parent = nullptr, Hooks hooks = {});

    /// The menu's way in: the window shown modally while the data module
    /// knows it is open, and race control's vehicle list read again after it,
    /// so the desk sees what was registered.
    static void showModal(DM* dm, const QString& home, QWidget* parent, Hooks hooks = {});

    QTableView* entryGrid() const { return m_entryGrid; }

    /// "Nova Categoria": enters the current vehicle into categories of the
    /// open event, one pick of the category picker after the other.
    void newCategory();
    /// "Remover": the current entry, after the data module's question.
    bool removeEntry();
    /// "Aprovar" or a double click on an entry: a waiting entry becomes approved.
    bool approveEntry();
    /// Double click on the " Foto Piloto" box.
    bool choosePilotPhoto();
    /// Double click on the " Foto Carro " box.
    bool chooseCarPhoto();
    /// Enter in "Celular:".
    void lookUpByPhone();
    /// Enter in "CPF:".
    void lookUpByCpf();
    /// Typing in " Localizar ".
    void search(const QString& text);
    /// "Imprimir" (Ctrl+P).
    void printForms();
    /// "Importar PTL".
    void importPTL();

protected:
    void activated() override;
    void beforeInsert() override;
    void insertDefaults() override;
    bool canSave() override;
    void beforePost() override;
    void afterSave() override;
    void reopenRecords() override;
    void rowChanged() override;
    void updateActions() override;

private:
    void updateApproval();
    bool checkRequired();
    void warnDuplicateNumber();
    void reopenList(const QString& order, int keepCode = 0);
    void reopenEntries();
    void showPictures();
    /// The most recent vehicle of any championship with this phone or this
    /// CPF (one of the two given); false when there is none.
    bool findEarlierRecord(const QString& phone, const QString& cpf);
    bool pilotIsEmpty() const;
    QString photoName(const QString& suffix, const QString& extension) const;
    bool enterCategory(int categoryCode);

    DM* m_dm;
    QString m_home;
    Hooks m_hooks;
    db::Query* m_found;  // the lookups' row
    QLineEdit* m_number = nullptr;
    QLineEdit* m_vehicle = nullptr;
    QLineEdit* m_pilot = nullptr;
    QLineEdit* m_nickname = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_cpf = nullptr;
    QLineEdit* m_cnh = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_search = nullptr;
    QCheckBox* m_sequential = nullptr;
    QCheckBox* m_printAll = nullptr;
    platform::PictureBox* m_pilotPhoto = nullptr;
    platform::PictureBox* m_carPhoto = nullptr;
    QTableView* m_entryGrid = nullptr;
    platform::QueryTableModel* m_entryModel = nullptr;
    QPushButton* m_newCategory = nullptr;
    QPushButton* m_removeEntry = nullptr;
    QPushButton* m_approveEntry = nullptr;
    QPushButton* m_import = nullptr;
    QProgressBar* m_importProgress = nullptr;
};
