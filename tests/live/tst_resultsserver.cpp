#include "RaceDoubles.h"
#include "live/Csv.h"
#include "live/LiveData.h"
#include "live/PairSnapshot.h"
#include "live/ResultsServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebSocket>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

namespace {

/// Results of the test's own: one category, one bracket.
struct FixedData : live::LiveData {
    QJsonObject results() override {
        return {{"categorias", QJsonArray{QJsonObject{{"codigo", 3}, {"sigla", "FL"}}}}};
    }
    QJsonObject brackets() override { return {{"chaves", QJsonArray{}}}; }
    QByteArray runsCsv() override { return csv::document({"Piloto", "Total"}, {{"João", csv::number(6.512)}}); }
    QByteArray classificationCsv(int category) override {
        return category == 3 ? csv::document({"Posição"}, {{"1"}}) : QByteArray();
    }
    QByteArray bracketCsv(int) override { return {}; }
    QJsonObject standings() override { return {{"etapas", QJsonArray{"1ª Etapa"}}}; }
    QByteArray standingsCsv(int category) override {
        return category == 3 ? csv::document({"Posição", "Total"}, {{"1", "20"}}) : QByteArray();
    }
};

/// An HTTP answer: status and body.
struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray type;
};

}  // namespace

class TestResultsServer : public QObject {
    Q_OBJECT

    RaceRig m_rig;
    FixedData m_data;
    std::unique_ptr<live::ResultsServer> m_server;
    QNetworkAccessManager m_net;

    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(path));
    }
    Answer request(const QByteArray& verb, const QString& path) {
        QNetworkReply* reply = m_net.sendCustomRequest(QNetworkRequest(url(path)), verb);
        QSignalSpy done(reply, &QNetworkReply::finished);
        done.wait(5000);
        Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                 reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
        reply->deleteLater();
        return a;
    }
    /// A page subscribed to the pushes; its messages land in `heard`.
    std::unique_ptr<QWebSocket> openPage(QStringList& heard) {
        auto page = std::make_unique<QWebSocket>();
        connect(page.get(), &QWebSocket::textMessageReceived, this, [&heard](const QString& m) { heard << m; });
        connect(page.get(), qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [p = page.get()] { qWarning() << "ws" << p->errorString(); });
        page->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_server->port())));
        return page;
    }

private slots:
    void init() {
        resetRaceScreen(m_rig.screen);
        m_server = std::make_unique<live::ResultsServer>(m_rig.screen, m_rig.pair, m_data);
        QVERIFY(m_server->listen(QHostAddress::LocalHost, 0) > 0);
    }
    void cleanup() { m_server.reset(); }

    void answersOnlyWhatItServes_data() {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("page") << QByteArray("GET") << "/" << 200 << QByteArray("text/html; charset=utf-8");
        QTest::newRow("script") << QByteArray("GET") << "/app.js" << 200 << QByteArray("text/javascript; charset=utf-8");
        QTest::newRow("pair") << QByteArray("GET") << "/api/agora" << 200 << QByteArray("application/json; charset=utf-8");
        QTest::newRow("runs csv") << QByteArray("GET") << "/csv/corridas.csv" << 200 << QByteArray("text/csv; charset=utf-8");
        QTest::newRow("category csv") << QByteArray("GET") << "/csv/classificacao.csv?categoria=3" << 200
                                      << QByteArray("text/csv; charset=utf-8");
        QTest::newRow("standings") << QByteArray("GET") << "/api/campeonato" << 200
                                   << QByteArray("application/json; charset=utf-8");
        QTest::newRow("standings csv") << QByteArray("GET") << "/csv/campeonato.csv?categoria=3" << 200
                                       << QByteArray("text/csv; charset=utf-8");
        QTest::newRow("standings of no category") << QByteArray("GET") << "/csv/campeonato.csv?categoria=99" << 404
                                                  << QByteArray();
        QTest::newRow("unknown category") << QByteArray("GET") << "/csv/classificacao.csv?categoria=99" << 404 << QByteArray();
        QTest::newRow("unknown path") << QByteArray("GET") << "/admin" << 404 << QByteArray();
        QTest::newRow("subscription without WebSocket") << QByteArray("GET") << "/ws" << 404 << QByteArray();
        QTest::newRow("no writing") << QByteArray("POST") << "/api/agora" << 404 << QByteArray();
        QTest::newRow("no deleting") << QByteArray("DELETE") << "/api/resultados" << 404 << QByteArray();
    }
    void answersOnlyWhatItServes() {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        const Answer a = request(verb, path);
        QCOMPARE(a.status, status);
        if (status == 200) QCOMPARE(a.type, type);
    }

    void pairIsShownAsTheDeskShowsIt() {
        m_rig.screen.setText("edtPlacaA", "15");
        m_rig.screen.setText("lblPilotoA", "15 - João Pedro");
        m_rig.screen.setText("lblRA", "0.512");
        m_rig.screen.setText("lblFB", "7.010");
        m_rig.pair.a.finalTime = 6.9;
        m_rig.pair.b.finalTime = 7.01;
        const QJsonObject o = QJsonDocument::fromJson(request("GET", "/api/agora").body).object();
        const QJsonArray lanes = o.value("pistas").toArray();
        QCOMPARE(lanes.at(0).toObject().value("pista").toString(), QString("A"));
        QCOMPARE(lanes.at(1).toObject().value("pista").toString(), QString("B"));
        QCOMPARE(lanes.at(0).toObject().value("numero").toString(), QString("15"));
        QCOMPARE(lanes.at(0).toObject().value("piloto").toString(), QString("15 - João Pedro"));
        QCOMPARE(lanes.at(0).toObject().value("reacao").toString(), QString("0.512"));
        QCOMPARE(lanes.at(1).toObject().value("total").toString(), QString("7.010"));
        QCOMPARE(o.value("vencedor").toString(), QString("A"));
    }

    void winner_data() {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<QString>("foulA");
        QTest::addColumn<QString>("posB");
        QTest::addColumn<QString>("winner");
        QTest::newRow("smaller total") << 7.2 << 7.1 << "N" << "" << "B";
        QTest::newRow("one lane still running") << 7.2 << 0.0 << "N" << "" << "";
        QTest::newRow("equal totals") << 7.2 << 7.2 << "N" << "" << "";
        QTest::newRow("foul loses") << 6.0 << 7.1 << "S" << "" << "B";
        QTest::newRow("saved position decides") << 6.0 << 7.1 << "N" << "1º" << "B";
    }
    void winner() {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(QString, foulA);
        QFETCH(QString, posB);
        QFETCH(QString, winner);
        m_rig.pair.a.finalTime = a;
        m_rig.pair.b.finalTime = b;
        m_rig.pair.a.foulFlag = foulA;
        m_rig.screen.setText("lblPosB", posB);
        QCOMPARE(live::pairSnapshot(m_rig.screen, m_rig.pair).value("vencedor").toString(), winner);
    }

    /// A dial-in pair: the page names the lane with the better package,
    /// whatever the final times, and shows packages and margin as the desk does.
    void dialInPair_data() {
        QTest::addColumn<double>("finalB");
        QTest::addColumn<QString>("foulA");
        QTest::addColumn<QString>("winner");
        QTest::newRow("better package, higher final time") << 8.300 << "N" << "B";
        QTest::newRow("B still running") << 0.0 << "N" << "";
        QTest::newRow("A fouled, B still running") << 0.0 << "S" << "";
        QTest::newRow("A fouled") << 8.300 << "S" << "B";
    }
    void dialInPair() {
        QFETCH(double, finalB);
        QFETCH(QString, foulA);
        QFETCH(QString, winner);
        const auto restore = qScopeGuard([this] { m_rig.pair = RacePair{}; });
        for (LaneState* l : {&m_rig.pair.a, &m_rig.pair.b}) {
            l->categoryBreakout = "S";
            l->vehicleCode = l == &m_rig.pair.a ? 1 : 2;
        }
        m_rig.pair.a.dialIn = 7.800;
        m_rig.pair.a.reactionTime = 0.300;
        m_rig.pair.a.trackTime = 7.850;
        m_rig.pair.a.finalTime = 8.150;
        m_rig.pair.a.foulFlag = foulA;
        m_rig.pair.b.dialIn = 8.200;
        m_rig.pair.b.reactionTime = 0.050;
        m_rig.pair.b.trackTime = finalB - 0.050;
        m_rig.pair.b.finalTime = finalB;
        m_rig.screen.setText("lblPacoteB", "Pacote 0,100");
        m_rig.screen.setText("lblVantagem", "Vantagem 0,250");
        const QJsonObject o = live::pairSnapshot(m_rig.screen, m_rig.pair);
        QCOMPARE(o.value("vencedor").toString(), winner);
        QCOMPARE(o.value("pistas").toArray().at(1).toObject().value("pacote").toString(), QString("Pacote 0,100"));
        QCOMPARE(o.value("vantagem").toString(), QString("Vantagem 0,250"));
        QVERIFY(live::affectsSnapshot("lblPacoteA"));
        QVERIFY(live::affectsSnapshot("lblQuebraB"));
        QVERIFY(live::affectsSnapshot("lblVantagem"));
    }

    /// A page subscribes once and gets each change of the desk pushed, one
    /// message for everything one controller line changed.
    void changesArePushedToEveryPage() {
        QStringList first, second;
        auto p1 = openPage(first);
        auto p2 = openPage(second);
        QTRY_COMPARE(first.size(), 1);  // the pair as it is on opening
        QTRY_COMPARE(second.size(), 1);
        QTRY_COMPARE(m_server->pageCount(), 2);
        m_rig.screen.setText("lblRA", "0.512");
        m_rig.screen.setText("lblRB", "0.430");
        QTRY_COMPARE(first.size(), 2);
        QTRY_COMPARE(second.size(), 2);
        QVERIFY(first.last().contains("\"reacao\":\"0.512\"") && first.last().contains("\"reacao\":\"0.430\""));
        // A lamp or a button is nothing the pages show.
        m_rig.screen.setColor("spE_AC", "red");
        m_rig.screen.setEnabled("btnSalvar", false);
        QTest::qWait(50);
        QCOMPARE(first.size(), 2);
        p1->close();
        QTRY_COMPARE(m_server->pageCount(), 1);
    }

    void pagesBeyondTheCapAreToldSo() {
        m_server->setMaxPages(1);
        QStringList first, refused;
        auto p1 = openPage(first);
        QTRY_COMPARE(m_server->pageCount(), 1);
        auto p2 = openPage(refused);
        QTRY_COMPARE(refused.size(), 1);
        QVERIFY(refused.first().contains("\"tipo\":\"cheio\""));
        QVERIFY(refused.first().contains("Limite de páginas abertas atingido"));
        QTRY_COMPARE(p2->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(m_server->pageCount(), 1);
    }

    void csvReadsBackWithCommasAndAccents() {
        const QByteArray file = request("GET", "/csv/corridas.csv").body;
        QVERIFY(file.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(file.mid(3)).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines, QStringList({"Piloto;Total", "João;6,512"}));
        QCOMPARE(csv::field("a;b"), QString("\"a;b\""));
        QCOMPARE(csv::field("o \"Zé\""), QString("\"o \"\"Zé\"\"\""));
    }
};

QTEST_MAIN(TestResultsServer)
#include "tst_resultsserver.moc"
