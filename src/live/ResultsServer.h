#pragma once

#include "PairChanges.h"

#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <memory>

class QHttpServer;
class QWebSocket;
class ScreenModel;
struct RacePair;

namespace live {

class LiveData;

/// The results page of the track's network: a small read-only web server
/// inside the station. Pages load once and subscribe over a WebSocket; the
/// pair on the track is pushed to them as the race desk changes, so no page
/// ever polls the database. A phone that reads too slowly is dropped rather
/// than allowed to hold the desk back.
class ResultsServer : public QObject {
    Q_OBJECT
public:
    /// Pages beyond this many get a clear refusal (VUD_WEB_MAX_PAGES).
    static constexpr int kDefaultMaxPages = 250;
    /// A page with more than this waiting to be sent is dropped.
    static constexpr qint64 kMaxBacklog = 512 * 1024;

    ResultsServer(const ScreenModel& screen, const RacePair& pair, LiveData& data,
                  QObject* parent = nullptr);
    ~ResultsServer() override;

    /// Starts listening; returns the port (0 when it could not).
    quint16 listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_port; }
    void setMaxPages(int pages) { m_maxPages = pages; }
    int pageCount() const { return int(m_pages.size()); }
    /// "http://<address>:<port>/" of the first IPv4 address of this PC.
    QString address() const;

    /// The pair as the pages see it now, as sent to them.
    QByteArray snapshotMessage() const;

signals:
    /// A snapshot went out to every open page.
    void pushed();

private:
    void route();
    void acceptPages();
    void push();
    void dropPage(QWebSocket* page);

    const ScreenModel& m_screen;
    const RacePair& m_pair;
    LiveData& m_data;
    std::unique_ptr<QHttpServer> m_http;
    QSet<QWebSocket*> m_pages;
    int m_maxPages = kDefaultMaxPages;
    quint16 m_port = 0;
    PairChanges m_pairChanges;
};

}  // namespace live
