#pragma once

#include "config/ScoreboardTest.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class StationContext;
namespace db {
class Query;
}
namespace platform {
class RadioGroupBinding;
}

/// "Configurações": the station's settings row and the organizer's monitor
/// option, the commands that set up the timing controller and its lane
/// scoreboards, the scoreboard test, the weather station's port and how a
/// client PC of the network is set up.
///
/// The rows stay in edit while the window is open and are posted when it
/// closes; the controller commands go out at once and are not stored.
class TfrmCofiguracoes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCofiguracoes(StationContext& station, QWidget* parent = nullptr);

    /// What runs each time the window becomes active.
    void activate();
    /// The gap before each scoreboard command of the test; tests shorten it.
    void setCommandGap(int ms);

    /// This PC's address as a client PC must be told it: the first IPv4
    /// address of `candidates` that is not a loopback one, else the first.
    static QString firstAddress(const QStringList& candidates);
    /// The candidates: the name service's answer for this host, then the
    /// interfaces' addresses.
    static QStringList localAddresses();

public slots:
    void done(int result) override;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    using Choice = QPair<QString, QVariant>;

    QWidget* buildGeneral();
    QWidget* buildScoreboards();
    QWidget* buildMonitor();
    QWidget* buildNetwork();
    QGroupBox* radioGroup(const char* name, const QString& title, const QStringList& captions,
                          QButtonGroup*& group, int checked = -1, int columns = 1);
    /// A radio group on a column of `row`: a click puts the row into edit
    /// and the choice's value into the column.
    QGroupBox* boundGroup(const char* name, const QString& title, db::Query* row,
                          const QString& column, const QList<Choice>& choices,
                          Qt::Orientation orientation);
    void showStoredValues();
    void send(const QString& command);
    void setScoreboardMode(const QString& mode);
    void toggleTest();
    void testTick();
    void sendNextTestCommand();
    void fillPorts();
    void connectWeather();
    void showNetwork();

    StationContext& m_station;
    QList<platform::RadioGroupBinding*> m_bindings;
    QTabWidget* m_tabs;
    QComboBox* m_lampInterval;
    QButtonGroup* m_treeMode;
    QButtonGroup* m_scoreboardTime;
    QButtonGroup* m_showTimes;
    QSlider* m_brightness;
    QPushButton* m_btnTestes;
    QLabel* m_timeA;
    QLabel* m_speedA;
    QLabel* m_timeB;
    QLabel* m_speedB;
    QComboBox* m_weatherPorts;
    QPushButton* m_btnComunicar;
    QLineEdit* m_edtExemplo;
    QLabel* m_qr;
    QLabel* m_qrResultados = nullptr;
    QLabel* m_lblPaginaResultados = nullptr;
    QWidget* m_networkTab;
    QTimer* m_tmrTestes;
    QTimer* m_gap;
    ScoreboardTest m_test;
    QStringList m_pendingCommands;
};
