/*
 * Serves the station's read-only results site: a few GET routes return the page files, JSON from
 * LiveData and CSV downloads, and "/ws" turns requests into WebSockets kept in m_pages. Each
 * screen change goes to m_pairChanges, whose due signal runs push, which rebuilds the pair
 * snapshot from the screen and pair and sends it to every open page. A page past m_maxPages is
 * told why and closed, and a page whose unsent backlog passes kMaxBacklog is dropped in push.
 * Every removal goes through dropPage, so the set and the sockets stay in step.
 */
#include "ResultsServer.h"

#include "LiveData.h"
#include "PairSnapshot.h"
#include "race/RacePair.h"
#include "race/ScreenModel.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

// The page's files are compiled into this library; a static library's
// resources are only there once asked for.
static void initPageResources() { Q_INIT_RESOURCE(live); }

namespace live {
namespace {

using Status = QHttpServerResponse::StatusCode;

/// A file of the page, kept in the program's resources.
QHttpServerResponse pageFile(const char* name, const QByteArray& mime) {
    QFile f(QStringLiteral(":/live/") + QLatin1String(name));
    // Files are looked up under the ":/live/" resource prefix; a name that is not there answers
    // 404 rather than an empty body.
    if (!f.open(QIODevice::ReadOnly))
        return QHttpServerResponse(Status::NotFound);
    QHttpServerResponse r(mime, f.readAll());
    // no-cache makes the browser check back before reusing its copy, so phones that loaded an
    // older page still get the current one.
    r.setHeader("Cache-Control", "no-cache");
    return r;
}

QHttpServerResponse json(const QJsonObject& o) {
    QHttpServerResponse r("application/json; charset=utf-8",
                          QJsonDocument(o).toJson(QJsonDocument::Compact));
    // no-store keeps results out of any cache, so every request reads LiveData afresh.
    r.setHeader("Cache-Control", "no-store");
    return r;
}

/// A spreadsheet file; `name` is what the browser saves it as.
QHttpServerResponse csvFile(const QByteArray& body, const QByteArray& name) {
    // An empty export answers 404 instead of offering an empty download.
    if (body.isEmpty())
        return QHttpServerResponse(Status::NotFound);
    QHttpServerResponse r("text/csv; charset=utf-8", body);
    r.setHeader("Content-Disposition", "attachment; filename=\"" + name + '"');
    return r;
}

int categoryOf(const QHttpServerRequest& request) {
    // A missing or non-numeric "categoria" gives 0, since toInt returns 0 on failure;
    // "?categoria=7" gives 7.
    return QUrlQuery(request.url()).queryItemValue(QStringLiteral("categoria")).toInt();
}

}  // namespace

ResultsServer::ResultsServer(const ScreenModel& screen, const RacePair& pair, LiveData& data,
                             QObject* parent)
    : QObject(parent), m_screen(screen), m_pair(pair), m_data(data),
      m_http(std::make_unique<QHttpServer>()) {
    initPageResources();
    // The call returns 0 when the variable is unset or not a number, so only a positive value
    // replaces kDefaultMaxPages.
    const int pages = qEnvironmentVariableIntValue("VUD_WEB_MAX_PAGES");
    if (pages > 0)
        m_maxPages = pages;
    route();
    // Only requests that a route accepted without answering arrive here as WebSockets, which is
    // why route() runs before this connection matters.
    connect(m_http.get(), &QAbstractHttpServer::newWebSocketConnection, this,
            &ResultsServer::acceptPages);
    connect(&m_pairChanges, &PairChanges::due, this, &ResultsServer::push);
    // Screen changes go to m_pairChanges rather than straight to push; its due signal is what
    // sends snapshots.
    connect(&m_screen, &ScreenModel::changed, &m_pairChanges, &PairChanges::note);
}

ResultsServer::~ResultsServer() {
    for (QWebSocket* page : std::as_const(m_pages)) {
        // Connections to this object are cut first, because abort can emit disconnected, whose
        // handler would call dropPage and change m_pages during this loop.
        page->disconnect(this);
        page->abort();
        delete page;
    }
}

quint16 ResultsServer::listen(const QHostAddress& address, quint16 port) {
    // QHttpServer::listen returns the bound port, or 0 on failure; with port 0 the system picks a
    // free port, which m_port then records.
    m_port = m_http->listen(address, port);
    return m_port;
}

QString ResultsServer::address() const {
    QString host = QStringLiteral("127.0.0.1");
    // The first non-loopback IPv4 address in interface order wins; with none, the loopback address
    // stays, and the link then works only on this PC.
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
            host = a.toString();
            break;
        }
    }
    // m_port is 0 until listen succeeds, so the link names port 0 before that.
    return QStringLiteral("http://%1:%2/").arg(host).arg(m_port);
}

// Only GET is routed: no request can change anything, and whatever is not
// routed answers 404. Pages subscribe on "/ws": the server hands a request
// over as a WebSocket only when a route took it, and that route must answer
// nothing, the handshake being the WebSocket server's.
void ResultsServer::route() {
    using Method = QHttpServerRequest::Method;
    QHttpServer& s = *m_http;
    s.route(QStringLiteral("/"), Method::Get, [] { return pageFile("index.html", "text/html; charset=utf-8"); });
    s.route(QStringLiteral("/app.js"), Method::Get,
            [] { return pageFile("app.js", "text/javascript; charset=utf-8"); });
    s.route(QStringLiteral("/style.css"), Method::Get,
            [] { return pageFile("style.css", "text/css; charset=utf-8"); });
    s.route(QStringLiteral("/ws"), Method::Get,
            [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                // Only a request without an "Upgrade: websocket" header is answered; an upgrade
                // request gets nothing here, so the server can finish the handshake itself.
                if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
                    responder.write(QHttpServerResponder::StatusCode::NotFound);
            });
    s.route(QStringLiteral("/api/agora"), Method::Get,
            [this] { return json(pairSnapshot(m_screen, m_pair)); });
    s.route(QStringLiteral("/api/resultados"), Method::Get, [this] { return json(m_data.results()); });
    s.route(QStringLiteral("/api/matamata"), Method::Get, [this] { return json(m_data.brackets()); });
    s.route(QStringLiteral("/api/campeonato"), Method::Get,
            [this] { return json(m_data.standings()); });
    s.route(QStringLiteral("/csv/campeonato.csv"), Method::Get,
            [this](const QHttpServerRequest& r) {
                return csvFile(m_data.standingsCsv(categoryOf(r)), "campeonato.csv");
            });
    s.route(QStringLiteral("/csv/corridas.csv"), Method::Get,
            [this] { return csvFile(m_data.runsCsv(), "corridas.csv"); });
    s.route(QStringLiteral("/csv/classificacao.csv"), Method::Get,
            [this](const QHttpServerRequest& r) {
                return csvFile(m_data.classificationCsv(categoryOf(r)), "classificacao.csv");
            });
    s.route(QStringLiteral("/csv/matamata.csv"), Method::Get, [this](const QHttpServerRequest& r) {
        return csvFile(m_data.bracketCsv(categoryOf(r)), "matamata.csv");
    });
}

QByteArray ResultsServer::snapshotMessage() const {
    return QJsonDocument(pairSnapshot(m_screen, m_pair)).toJson(QJsonDocument::Compact);
}

void ResultsServer::acceptPages() {
    while (m_http->hasPendingWebSocketConnections()) {
        // release takes the socket out of the unique_ptr; from here it is freed by deleteLater,
        // dropPage or the destructor.
        QWebSocket* page = m_http->nextPendingWebSocketConnection().release();
        // Checked once per connection: with the limit at 250, the 251st page is refused and the
        // first 250 stay.
        if (m_pages.size() >= m_maxPages) {
            // Told in words, so the phone shows why it gets no updates.
            page->sendTextMessage(QStringLiteral(
                "{\"tipo\":\"cheio\",\"mensagem\":\"Limite de páginas abertas atingido. "
                "Tente novamente em alguns minutos.\"}"));
            page->close(QWebSocketProtocol::CloseCodePolicyViolated,
                        QStringLiteral("Limite de páginas abertas atingido"));
            connect(page, &QWebSocket::disconnected, page, &QObject::deleteLater);
            // The page is freed on disconnect, or after 2000 ms if the client never closes; the
            // timer has the page as context, so it never fires once the page is gone.
            QTimer::singleShot(2000, page, &QObject::deleteLater);
            continue;
        }
        m_pages.insert(page);
        connect(page, &QWebSocket::disconnected, this, [this, page] { dropPage(page); });
        // A new page gets the current snapshot at once instead of waiting for the next screen
        // change.
        page->sendTextMessage(QString::fromUtf8(snapshotMessage()));
    }
}

void ResultsServer::push() {
    const QString message = QString::fromUtf8(snapshotMessage());
    // The loop runs over a copy because dropPage removes entries from m_pages inside it.
    const QList<QWebSocket*> pages(m_pages.cbegin(), m_pages.cend());
    for (QWebSocket* page : pages) {
        // bytesToWrite is what the socket still holds unsent; above 524288 bytes the page is
        // dropped instead of being given more to queue.
        if (page->bytesToWrite() > kMaxBacklog) {
            dropPage(page);
            continue;
        }
        page->sendTextMessage(message);
    }
    // Emitted after the loop, once every page that was not dropped has been sent the message.
    emit pushed();
}

void ResultsServer::dropPage(QWebSocket* page) {
    // remove returns false for a page already dropped, so a second call for the same page does
    // nothing.
    if (!m_pages.remove(page))
        return;
    // Disconnecting first keeps abort's disconnected signal from running the lambda that calls
    // back into dropPage.
    page->disconnect(this);
    page->abort();
    // deleteLater rather than delete, since this can run from inside the page's own disconnected
    // signal.
    page->deleteLater();
}

}  // namespace live
