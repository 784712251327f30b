#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QTimer;
class QWidget;

namespace net {

/// Watches the companion programs of the station folder and starts them on
/// the operator's request: the WhatsApp sender, the cloud companion NIMBORA
/// and the program that sends the results to the web site.
///
/// Every 10 s (`tmrChecaAPP`) each indicator shows whether its program
/// runs; between two checks the WhatsApp indicator follows what the sender
/// reports through the hub.
class CompanionSupervisor : public QObject {
    Q_OBJECT
public:
    enum class Program { WhatsApp, Nimbora, Transfer };

    /// `stationFolder` answers where the programs are installed (it may
    /// change after construction, so it is asked at every start).
    explicit CompanionSupervisor(std::function<QString()> stationFolder, QObject* parent = nullptr);

    static QString executable(Program program);
    /// The notice shown when the operator asks for a program already running.
    static QString alreadyOpenNotice(Program program);

    bool whatsAppOn() const { return m_whatsApp; }
    bool nimboraOn() const { return m_nimbora; }
    QTimer* timer() const { return m_timer; }

    /// Tests point the process check at a /proc of their own and choose
    /// whether Wine is there.
    void setProcRoot(const QString& root) { m_procRoot = root; }
    void setWineProgram(const QString& wine) { m_wine = wine; }

    /// One supervision tick.
    void check();
    /// Starts `program` unless it already runs; what went wrong is told to
    /// the operator over `dialogParent`. True when it was started.
    bool start(Program program, QWidget* dialogParent = nullptr);
    /// A status text of the sender, as the hub received it.
    void takeStatusText(const QString& text);

signals:
    void whatsAppChanged(bool on);
    void nimboraChanged(bool on);
    /// A line for the station's run log.
    void logLine(const QString& line);

private:
    void setWhatsApp(bool on);
    void setNimbora(bool on);

    std::function<QString()> m_stationFolder;
    QTimer* m_timer;
    QString m_procRoot = QStringLiteral("/proc");
    QString m_wine;
    bool m_whatsApp = false;
    bool m_nimbora = false;
};

}  // namespace net
