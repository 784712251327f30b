// Both picture windows end to end on the demo database: what they list,
// the files they write and what they leave untouched.
#include "DemoStation.h"
#include "UiTest.h"
#include "db/Query.h"
#include "media/uImgTempoCarros.h"
#include "media/uImgTermposVideos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QTableView>
#include <QtTest>

namespace {

/// Runs of event 2 (category FL, vehicles 1-3 with plates 10-12): a close
/// race, a race with a foul, a solo run on lane B, a run too short to show
/// beside its shark-tank copy, and a run of event 1 at the same moment.
const char* const kRuns = R"(
insert into resultados (CODIGO, COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA,
  DATA, HORA, REACAO, TPISTA, TFINAL, TPES, T100, VEL_FINAL, TVEL_FINAL, SHARKTANK, RACE) values
 (1001, 2, 1, 1, 'Esquerda', 'Valido',  '1', '2026-12-12', '10:00:00', 0.2, 6.312, 6.512, 1.3, 4.1, 201.5, 201.5, 'N', 4),
 (1002, 2, 2, 1, 'Direita',  'Valido',  '1', '2026-12-12', '10:00:00', 0.1, 6.398, 6.498, 1.2, 4.0, 199.1, 199.1, 'N', 4),
 (1003, 2, 1, 1, 'Esquerda', 'Queimou', '2', '2026-12-12', '10:05:00', 0.0, 6.100, 99.999, 1.2, 4.0, 205.0, 205.0, 'N', 7),
 (1004, 2, 3, 1, 'Direita',  'Valido',  '2', '2026-12-12', '10:05:02', 0.3, 6.800, 7.100, 1.4, 4.4, 190.0, 190.0, 'N', 7),
 (1005, 2, 3, 1, 'Direita',  'Valido',  '3', '2026-12-12', '10:10:00', 0.3, 6.500, 6.800, 1.4, 4.4, 190.0, 190.0, 'N', 9),
 (1006, 2, 2, 1, 'Esquerda', 'Valido',  '3', '2026-12-12', '10:20:00', 0.2, 2.500, 2.700, 1.0, 2.0, 100.0, 100.0, 'N', 11),
 (1007, 2, 2, 7, 'Esquerda', 'Valido',  '3', '2026-12-12', '10:20:00', 0.2, 6.500, 6.700, 1.0, 2.0, 100.0, 100.0, 'S', NULL),
 (1008, 1, 4, 1, 'Direita',  'Valido',  '3', '2026-12-12', '10:20:01', 0.2, 6.500, 6.700, 1.0, 2.0, 100.0, 100.0, 'N', 3)
)";

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QImage solid(const QColor& colour) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool near(QRgb c, const QColor& want) {
    return qAbs(qRed(c) - want.red()) < 40 && qAbs(qGreen(c) - want.green()) < 40 &&
           qAbs(qBlue(c) - want.blue()) < 40;
}

}  // namespace

class TstImgWindows : public QObject {
    Q_OBJECT
    DemoStation m_st;

    QString stripFolder() const { return m_st.env.home + "imgTempCcarro/2_2ª Etapa/"; }

private slots:
    void initTestCase() {
        m_st.open();
        m_st.tdb->sql().execute(QString::fromUtf8(kRuns));
    }
    void cleanupTestCase() { m_st.close(); }
    void init() { m_st.startTest(); }
    void cleanup() { m_st.endTest(); }

    void stripsOfTheOpenEvent() {
        const QString races = "select group_concat(concat(CODIGO, ':', coalesce(RACE, '-')) "
                              "order by CODIGO) from resultados";
        const QString before = m_st.tdb->scalar(races).toString();

        TfrmImgTemposVideo w(m_st.dm.get(), m_st.env.home);
        QCOMPARE(w.windowTitle(), QString("VUD - Gerar Imagem para Videos"));
        uitest::click(&w, "btnFiltra");

        QCOMPARE(filesIn(stripFolder()),
                 (QStringList{"12122026-100000 #10 - FL x #11 - FL.png",
                              "12122026-100500 #10 - FL x #12 - FL.png",
                              "12122026-100502 #10 - FL x #12 - FL.png",
                              "12122026-101000 x #12 - FL.png"}));
        QCOMPARE(m_st.tdb->scalar(races).toString(), before);
        QVERIFY(m_st.dialogs->messages.isEmpty());
        auto* progress = uitest::required<QProgressBar>(&w, "pbProgresso");
        QCOMPARE(progress->maximum(), 6);  // every listed run: no shark-tank copy, no other event
        QCOMPARE(progress->value(), 6);
        QCOMPARE(uitest::required<QTableView>(&w, "grdResultados")->model()->rowCount(), 6);

        // The race with the foul: foul badge left, won badge right.
        const QImage png(stripFolder() + "12122026-100500 #10 - FL x #12 - FL.png");
        QCOMPARE(png.size(), QSize(1680, 149));
        const QRgb foul = png.pixel(111 + 40, 112 + 20), won = png.pixel(1378 + 40, 111 + 20);
        QVERIFY(qRed(foul) > 120 && qGreen(foul) < 80 && qBlue(foul) < 80);
        QVERIFY(qGreen(won) > 100 && qRed(won) < 80 && qBlue(won) < 100);
        QCOMPARE(qAlpha(png.pixel(2, 2)), 0);

        // "Captira" keeps the last strip as a 24-bit bitmap; "PNG" turns it
        // into the last base name and removes it.
        QVERIFY(w.baseName().endsWith("12122026-102000"));  // a run with nothing to show writes nothing
        uitest::click(&w, "btnCaptira");
        const QByteArray bmp = uitest::bytesOf(stripFolder() + "tempo.bmp");
        QVERIFY(bmp.startsWith("BM"));
        QCOMPARE(int(bmp.at(28)), 24);
        uitest::click(&w, "btnPNG");
        QVERIFY(!QFile::exists(stripFolder() + "tempo.bmp"));
        QVERIFY(QFile::exists(w.baseName() + ".png"));
        QCOMPARE(m_st.tdb->scalar(races).toString(), before);
    }

    // The demo's extra races of event 1 show the foul and the disqualified badge.
    void demoRaces() {
        m_st.tdb->loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo-media.sql");
        openEvent(*m_st.dm, 1, 1);
        TfrmImgTemposVideo w(m_st.dm.get(), m_st.env.home);
        w.filter();
        openEvent(*m_st.dm, 1, 2);
        const QString folder = m_st.env.home + "imgTempCcarro/1_1ª Etapa/";
        const QImage foul(folder + "14112026-145210 #25 - ST10 x #26 - ST10.png");
        const QImage out(folder + "14112026-145530 #28 - ONT x #29 - ONT.png");
        QVERIFY(!foul.isNull() && !out.isNull());
        const QRgb redA = foul.pixel(111 + 40, 112 + 20), yellowB = out.pixel(1378 + 40, 111 + 20);
        QVERIFY(qRed(redA) > 120 && qGreen(redA) < 80);
        QVERIFY(qRed(yellowB) > 180 && qGreen(yellowB) > 140 && qBlue(yellowB) < 80);
        QVERIFY(m_st.dialogs->messages.isEmpty());
    }

    void stripFolderThatCannotBeMade() {
        QFile blocker(m_st.env.home + "imgTempCcarro");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TfrmImgTemposVideo w(m_st.dm.get(), m_st.env.home);
        w.filter();
        QCOMPARE(m_st.dialogs->messages,
                 QStringList{"Error Opening File " + stripFolder() +
                             "12122026-100000 #10 - FL x #11 - FL.png!"});
    }

    void cardsOfACategory_data() {
        QTest::addColumn<int>("categoryRow");
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QStringList>("files");
        // Categories are listed by sigla: FL, HC, MM75, ONT, SHARK, ST10, T75, TR.
        QTest::newRow("approved entries only") << 0 << "FL" << QStringList{"10.jpg", "11.jpg", "12.jpg"};
        QTest::newRow("no entries") << 2 << "MM75" << QStringList{};
    }
    void cardsOfACategory() {
        QFETCH(int, categoryRow);
        QFETCH(QString, sigla);
        QFETCH(QStringList, files);
        TfrmImgTempoCarros w(m_st.dm.get(), m_st.env.home);
        QVERIFY(uitest::showAndWait(w));
        auto* categories = uitest::required<QTableView>(&w, "grdCategorias");
        categories->setCurrentIndex(categories->model()->index(categoryRow, 0));
        QCOMPARE(categories->model()->index(categoryRow, 0).data().toString(), sigla);
        uitest::click(&w, "btnIniciar");

        const QString folder = m_st.env.home + "img/1/2/" + sigla + "/";
        QCOMPARE(filesIn(folder), files);
        QCOMPARE(m_st.dialogs->messages, QStringList{"ok"});
        for (const QString& f : files) {
            QImage card(folder + f);
            QCOMPARE(card.size(), QSize(1053, 600));
        }
    }

    // The photo file of the championship folder first, then the car photo,
    // then the pilot photo stored by the vehicle window.
    void cardPhotos() {
        db::Connection& c = m_st.tdb->sql();
        c.execute("update veiculo set FOTO_CARRO = :car, FOTO_PILOTO = :pilot where CODIGO = 2",
                  {{"car", encoded(solid(Qt::green), "PNG")}, {"pilot", encoded(solid(Qt::blue), "PNG")}});
        c.execute("update veiculo set FOTO_CARRO = null, FOTO_PILOTO = :pilot where CODIGO = 3",
                  {{"pilot", encoded(solid(Qt::blue), "PNG")}});
        QDir().mkpath(m_st.env.home + "fotos/1");
        QVERIFY(solid(Qt::red).save(m_st.env.home + "fotos/1/1.jpg", "JPG"));

        TfrmImgTempoCarros w(m_st.dm.get(), m_st.env.home);
        QVERIFY(uitest::showAndWait(w));
        w.generate();
        const QString folder = m_st.env.home + "img/1/2/FL/";
        QVERIFY(near(QImage(folder + "10.jpg").pixel(763, 317), Qt::red));
        QVERIFY(near(QImage(folder + "11.jpg").pixel(763, 317), Qt::green));
        QVERIFY(near(QImage(folder + "12.jpg").pixel(763, 317), Qt::blue));
        c.execute("update veiculo set FOTO_CARRO = null, FOTO_PILOTO = null where CODIGO in (2, 3)");
    }
};

QTEST_MAIN(TstImgWindows)
#include "tst_imgwindows.moc"
