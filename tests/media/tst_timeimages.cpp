// The picture rules and the drawn pictures, without a database.
#include "media/CardRenderer.h"
#include "media/PngWriter.h"
#include "media/StripRenderer.h"
#include "media/TimeImageRules.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace media;

// Registers Badge with Qt's metatype system so QTest::addColumn, QFETCH and QTEST can hold Badge
// values in the data rows of badges_data; without it these columns do not compile.
Q_DECLARE_METATYPE(media::Badge)

namespace {

StripRun run(int code, const QString& side, const QString& status, double tfinal,
             const QTime& time = QTime(14, 5, 0), const QDate& date = QDate(2026, 11, 14)) {
    StripRun r;
    r.code = code;
    r.side = side;
    r.status = status;
    r.tfinal = tfinal;
    r.time = time;
    r.date = date;
    r.placa = QString::number(code);
    r.sigla = QStringLiteral("PRO");
    r.piloto = QStringLiteral("JOAO CARLOS DA SILVA");
    r.categoria = QStringLiteral("Pro Street");
    r.reacao = 0.123;
    r.tpes = 1.456;
    r.t100 = 4.321;
    r.tpista = tfinal - 0.123;
    r.velFinal = 187.4;
    r.tvelFinal = 187.4;
    return r;
}

// All three channels must exceed 200, so coloured panels and dim anti-aliased edges do not count
// as text.
bool isWhite(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; }
/// The digits' amber (252, 193, 18) at any brightness, which the yellow
/// captions (255, 255, 0) are not.
bool isAmber(QRgb c) {
    // Green must lie between 0.6 and 0.88 of red: the digits' 193/252 is about 0.77 and passes,
    // the captions' 255/255 is 1.0 and fails; blue under 90 keeps white out.
    return qRed(c) > 150 && qGreen(c) > qRed(c) * 0.6 && qGreen(c) < qRed(c) * 0.88 && qBlue(c) < 90;
}

/// How many pixels of `area` satisfy `test`.
template <typename Test>
int countIn(const QImage& image, const QRect& area, Test test) {
    // QRect's right and bottom are inclusive, so both loops use <=; QRect(690, 91, 26, 29) covers
    // x 690 to 715.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

/// The chunks of a PNG file, by type, with their data.
QList<std::pair<QByteArray, QByteArray>> chunksOf(const QByteArray& png) {
    QList<std::pair<QByteArray, QByteArray>> chunks;
    // Skips the 8-byte PNG signature before the first chunk.
    qsizetype at = 8;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so a chunk needs at
    // least 12 bytes; the CRC is never checked.
    while (at + 12 <= png.size()) {
        // PNG stores the chunk length big-endian.
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        chunks.append({png.mid(at + 4, 4), png.mid(at + 8, length)});
        // Moves past the length, type, data and CRC to the next chunk.
        at += 12 + qsizetype(length);
    }
    return chunks;
}

}  // namespace

class TstTimeImages : public QObject {
    Q_OBJECT
private slots:
    // Rows expect the first and last word only, blanks collapsed, a name whose first and last
    // words match shown once, and an empty name kept empty.
    void pilotNames_data() {
        QTest::addColumn<QString>("piloto");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one word") << "JOAO" << "JOAO";
        QTest::newRow("first and last") << "JOAO CARLOS DA SILVA" << "JOAO SILVA";
        QTest::newRow("two words") << "Ana Souza" << "Ana Souza";
        QTest::newRow("same first and last") << "ANA MARIA ANA" << "ANA";
        QTest::newRow("loose blanks") << "  JOAO   SILVA " << "JOAO SILVA";
        QTest::newRow("empty") << "" << "";
    }
    void pilotNames() {
        QFETCH(QString, piloto);
        // QTEST compares the shown text with the row's "shown" column.
        QTEST(pilotDisplayName(piloto), "shown");
    }

    void badges_data() {
        QTest::addColumn<QString>("statusA");
        QTest::addColumn<double>("totalA");
        QTest::addColumn<QString>("statusB");
        QTest::addColumn<double>("totalB");
        QTest::addColumn<media::Badge>("badgeA");
        QTest::addColumn<media::Badge>("badgeB");
        // `none` is a null QString; badges() turns an empty status into a missing run, so the last
        // two rows are single-lane races.
        const QString v = "Valido", q = "Queimou", d = "Desclass", none;
        // Rows expect the lower total to win only when both lanes are valid, equal totals to give
        // no badge, a fouled or disqualified lane to get its own badge while a valid opponent
        // wins, an unknown status to leave both lanes bare, and a lone valid run to get no Won
        // badge while a lone foul still shows Foul.
        QTest::newRow("lower total wins") << v << 6.512 << v << 6.498 << Badge::None << Badge::Won;
        QTest::newRow("lane A lower") << v << 6.4 << v << 6.5 << Badge::Won << Badge::None;
        QTest::newRow("equal totals") << v << 6.5 << v << 6.5 << Badge::None << Badge::None;
        QTest::newRow("foul on A") << q << 99.999 << v << 6.6 << Badge::Foul << Badge::Won;
        QTest::newRow("disqualified on B") << v << 7.1 << d << 6.9 << Badge::Won << Badge::Disqualified;
        QTest::newRow("both fouled") << q << 99.999 << q << 99.999 << Badge::Foul << Badge::Foul;
        QTest::newRow("no usable finish") << v << 6.5 << "ErroFB" << 8.0 << Badge::None << Badge::None;
        QTest::newRow("solo valid A") << v << 6.5 << none << 0.0 << Badge::None << Badge::None;
        QTest::newRow("solo foul B") << none << 0.0 << q << 99.999 << Badge::None << Badge::Foul;
    }
    void badges() {
        QFETCH(QString, statusA);
        QFETCH(double, totalA);
        QFETCH(QString, statusB);
        QFETCH(double, totalB);
        const StripRun a = run(1, "Esquerda", statusA, totalA);
        const StripRun b = run(2, "Direita", statusB, totalB);
        // A null pointer stands for an empty lane, which is how badgesFor sees a solo run.
        const LaneBadges got = badgesFor(statusA.isEmpty() ? nullptr : &a,
                                         statusB.isEmpty() ? nullptr : &b);
        QTEST(got.a, "badgeA");
        QTEST(got.b, "badgeB");
    }

    // Which runs race together: same day, under 10 s apart, a real total,
    // never a shark-tank copy; the lowest code comes first.
    void lanePairing() {
        // Traced for lane A: code 1 is dropped as a shark-tank copy, 9 at +9 s and 4 at -9 s are
        // kept (4 even with a lower-case side), 5 at +10 s and 6 at -10 s are dropped, so the
        // window is strictly under 10 s; 7 with total 3.0 is dropped while 10 with 3.001 is kept
        // on lane B; 8 on the next day is dropped.
        const QTime t(14, 5, 0);
        StripRun shark = run(1, "Esquerda", "Valido", 6.5, t);
        shark.sharkTank = true;
        const QList<StripRun> runs{
            shark,
            run(9, "Esquerda", "Valido", 6.6, t.addSecs(9)),
            run(4, "esquerda", "Valido", 6.7, t.addSecs(-9)),
            run(5, "Esquerda", "Valido", 6.8, t.addSecs(10)),
            run(6, "Esquerda", "Valido", 6.9, t.addSecs(-10)),
            run(7, "Esquerda", "Valido", 3.0, t),
            run(8, "Esquerda", "Valido", 6.1, t, QDate(2026, 11, 15)),
            run(10, "Direita", "Valido", 3.001, t),
        };
        QList<int> codes;
        // Code 9 comes before 4 in the input but the expected order is 4, 9, so the result is
        // ordered by code.
        for (const StripRun& r : laneRuns(runs, QDate(2026, 11, 14), t, Lane::A)) codes << r.code;
        QCOMPARE(codes, (QList<int>{4, 9}));
        const QList<StripRun> b = laneRuns(runs, QDate(2026, 11, 14), t, Lane::B);
        QCOMPARE(b.size(), 1);
        QCOMPARE(b.first().code, 10);
    }

    // The expected name is the moment as day, month and year digits, a hyphen and hour, minute and
    // second digits, then "#placa - sigla" per lane joined by " x "; a lone lane B keeps the
    // leading " x ", and a slash in the sigla becomes a hyphen.
    void baseNames_data() {
        QTest::addColumn<bool>("laneA");
        QTest::addColumn<bool>("laneB");
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QString>("name");
        QTest::newRow("race") << true << true << "PRO" << "14112026-140509 #07 - PRO x #12 - PRO";
        QTest::newRow("solo A") << true << false << "PRO" << "14112026-140509 #07 - PRO";
        QTest::newRow("solo B") << false << true << "PRO" << "14112026-140509 x #12 - PRO";
        QTest::newRow("slash in sigla") << true << false << "T/75" << "14112026-140509 #07 - T-75";
    }
    void baseNames() {
        QFETCH(bool, laneA);
        QFETCH(bool, laneB);
        QFETCH(QString, sigla);
        StripRun a = run(1, "Esquerda", "Valido", 6.5);
        StripRun b = run(2, "Direita", "Valido", 6.6);
        a.placa = "07";
        b.placa = "12";
        a.sigla = b.sigla = sigla;
        // The seconds in the name come from the time passed here (09), not from the runs' own time
        // (00).
        QTEST(stripBaseName(QDate(2026, 11, 14), QTime(14, 5, 9), laneA ? &a : nullptr,
                            laneB ? &b : nullptr),
              "name");
    }

    // Texts use a decimal comma: times with three places, speeds with one, stored numbers as
    // given; an empty QVariant gives an empty text, the moment shows a two-digit year and minutes
    // only, and numberLine shows placa unpadded with the category.
    void numberTexts() {
        QCOMPARE(timeText(6.5), QString("6,500"));
        QCOMPARE(timeText(QVariant()), QString());
        QCOMPARE(speedText(187.0), QString("187,0"));
        QCOMPARE(storedNumberText(187.25), QString("187,25"));
        QCOMPARE(stripMomentText(QDate(2026, 11, 14), QTime(14, 5, 9)), QString("14/11/26 - 14:05"));
        QCOMPARE(numberLine(run(7, "Esquerda", "Valido", 6.5)), QString("#7 | Pro Street"));
    }

    // Lanes, badges and texts land where the layout puts them.
    void stripLayout() {
        // A foul with total 99.999 against a valid 6.498 gives Foul on A and Won on B by the badge
        // rules.
        const StripRun a = run(1, "Esquerda", "Queimou", 99.999);
        const StripRun b = run(2, "Direita", "Valido", 6.498);
        const QImage both = renderStrip(stripContent(&a, &b, a.date, a.time));
        const QImage soloB = renderStrip(stripContent(nullptr, &b, b.date, b.time));
        // The strip is always 1680x149.
        QCOMPARE(both.size(), QSize(1680, 149));

        // Outside the panels the key colour stays exact.
        for (const QPoint p : {QPoint(0, 0), QPoint(40, 70), QPoint(1679, 148), QPoint(1640, 20),
                               QPoint(839, 2), QPoint(760, 146)})
            QCOMPARE(both.pixel(p) & 0xffffffu, 0u);
        // Foul badge on A (red), won badge on B (green).
        const QRgb foul = both.pixel(111 + 40, 112 + 20);
        // The sample point sits 40, 20 inside lane A's badge; the hex colour is printed when the
        // check fails.
        QVERIFY2(qRed(foul) > 120 && qGreen(foul) < 80, qPrintable(QString::number(foul, 16)));
        const QRgb won = both.pixel(1378 + 40, 111 + 20);
        QVERIFY2(qGreen(won) > 100 && qRed(won) < 80, qPrintable(QString::number(won, 16)));
        // With no lane A run the same spot must hold something other than the foul colour.
        QVERIFY(soloB.pixel(111 + 40, 112 + 20) != foul);

        // Boxes where each lane's pilot name is drawn.
        const QRect nameA(115, 22, 250, 62), nameB(1366, 22, 203, 62);
        QVERIFY(countIn(both, nameA, isWhite) > 50);
        // Solo B must leave lane A's name box empty.
        QCOMPARE(countIn(soloB, nameA, isWhite), 0);
        QVERIFY(countIn(soloB, nameB, isWhite) > 50);
        // Lane A's total ends at x 715; lane B's begins at x 1190.
        QVERIFY(countIn(both, QRect(690, 91, 26, 29), isWhite) > 10);
        // The column just past x 715 holds no white, so lane A's total is right-aligned there.
        QCOMPARE(countIn(both, QRect(716, 91, 8, 29), isWhite), 0);
        QVERIFY(countIn(both, QRect(1190, 91, 26, 29), isWhite) > 10);
        // The moment of the race, on the middle axis.
        const QRect moment(774, 88, 130, 24);
        // Splitting the moment box at x 839 and requiring text in both halves shows the moment
        // straddles the strip's middle.
        QVERIFY(countIn(both, moment.adjusted(0, 0, -65, 0), isWhite) > 10);
        QVERIFY(countIn(both, moment.adjusted(65, 0, 0, 0), isWhite) > 10);
    }

    // Fills every card field so each text and the photo are drawn.
    void cardLayout() {
        CardContent card;
        card.championship = "Campeonato Estadual";
        card.event = "2ª Etapa";
        card.date = "12/12/2026";
        card.pilot = "JOAO CARLOS DA SILVA";
        card.number = "07";
        card.vehicle = "Opala";
        card.sigla = "FL";
        card.category = "Força Livre";
        card.reacao = 0.123;
        card.tpes = 1.4;
        card.t100 = 4.2;
        card.velFinal = 201.3;
        card.tpista = 6.789;
        card.tfinal = 6.912;
        // A solid red photo makes any pure red pixel in the frame come from the photo.
        QImage photo(400, 400, QImage::Format_RGB32);
        photo.fill(QColor(255, 0, 0));
        card.photo = photo;
        const QImage image = renderCard(card);
        // The card is always 1053x600.
        QCOMPARE(image.size(), QSize(1053, 600));

        // The square photo sits centred in the 509x379 frame at 509,128.
        QCOMPARE(image.pixel(763, 317), qRgb(255, 0, 0));
        // The square photo fits the frame's height of 379, so it is 379 wide and sits (509 - 379)
        // / 2 = 65 in from x 509, starting at 574; x 570 lies outside it.
        QCOMPARE(image.pixel(574 + 2, 300), qRgb(255, 0, 0));
        QVERIFY(image.pixel(570, 300) != qRgb(255, 0, 0));
        // Amber times end at their right edges.
        QVERIFY(countIn(image, QRect(330, 435, 84, 45), isAmber) > 50);
        // No amber just right of x 415, so the times are right-aligned.
        QCOMPARE(countIn(image, QRect(416, 435, 6, 100), isAmber), 0);
        QVERIFY(countIn(image, QRect(60, 440, 72, 34), isAmber) > 30);
        // White titles within their boxes.
        QVERIFY(countIn(image, QRect(463, 4, 577, 43), isWhite) > 100);
        QVERIFY(countIn(image, QRect(8, 169, 395, 34), isWhite) > 100);

        // Cleared values and a null photo must draw no times and no photo, rather than zeros or an
        // empty frame filled red.
        card.reacao = card.tpes = card.t100 = card.velFinal = card.tpista = card.tfinal = QVariant();
        card.photo = QImage();
        const QImage empty = renderCard(card);
        QCOMPARE(countIn(empty, QRect(10, 430, 410, 150), isAmber), 0);
        QVERIFY(empty.pixel(763, 317) != qRgb(255, 0, 0));
    }

    // The overlay file: RGBA, black and only black transparent, one
    // uncompressed Software text.
    void overlayPng() {
        // Equal badge layout to stripLayout but both lanes valid, so lane B simply wins.
        const StripRun a = run(1, "Esquerda", "Valido", 6.512);
        const StripRun b = run(2, "Direita", "Valido", 6.498);
        QImage strip = renderStrip(stripContent(&a, &b, a.date, a.time));
        // Black text inside a panel is keyed out too.
        for (int x = 200; x < 220; ++x) strip.setPixel(x, 60, qRgb(0, 0, 0));
        // A pixel one step from black must stay opaque, since only exact black is keyed.
        strip.setPixel(230, 60, qRgb(0, 0, 1));

        QTemporaryDir dir;
        const QString path = dir.filePath("strip.png");
        // An empty text means the write succeeded.
        QCOMPARE(writeOverlayPng(strip, path), QString());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto chunks = chunksOf(file.readAll());
        // IHDR must be the first chunk.
        QCOMPARE(chunks.first().first, QByteArray("IHDR"));
        const QByteArray ihdr = chunks.first().second;
        // IHDR data is width and height (4 bytes each), then bit depth, colour type, compression,
        // filter and interlace bytes at offsets 8 to 12.
        QCOMPARE(int(ihdr.at(8)), 8);   // bits per channel
        QCOMPARE(int(ihdr.at(9)), 6);   // RGB with alpha
        QCOMPARE(int(ihdr.at(12)), 0);  // not interlaced
        QStringList texts;
        for (const auto& [type, body] : chunks) {
            // No compressed or international text chunks are allowed.
            QVERIFY(type != "zTXt" && type != "iTXt");
            if (type == "tEXt") texts << QString::fromLatin1(body);
        }
        // A tEXt body is the keyword, a NUL and the text; exactly one such chunk is expected.
        QCOMPARE(texts, QStringList{"Software" + QString(QChar(0)) + pngSoftwareName()});

        // Reading the file back through Qt checks the pixels as any PNG reader would see them.
        const QImage back(path);
        QCOMPARE(back.size(), strip.size());
        QVERIFY(back.hasAlphaChannel());
        const QImage argb = back.convertToFormat(QImage::Format_ARGB32);
        int keyed = 0;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x) {
                const QRgb src = strip.pixel(x, y) & 0xffffffu;
                const QRgb got = argb.pixel(x, y);
                // Exact black becomes fully transparent and every other pixel fully opaque.
                QCOMPARE(qAlpha(got), src == 0 ? 0 : 255);
                // Opaque pixels keep their RGB unchanged; transparent ones are not compared.
                if (src != 0) QCOMPARE(got & 0xffffffu, src);
                keyed += src == 0;
            }
        QVERIFY(keyed > 0);
        // The black line drawn over a panel is keyed out like the background.
        QCOMPARE(qAlpha(argb.pixel(210, 60)), 0);
        QCOMPARE(qAlpha(argb.pixel(230, 60)), 255);
    }

    // An empty content still renders a strip to write.
    void pngFailures() {
        const QImage strip = renderStrip({});
        QTemporaryDir dir;
        const QString missing = dir.filePath("no/such/folder/x.png");
        // The writer does not create missing folders; the message names the path it tried.
        QCOMPARE(writeOverlayPng(strip, missing), "Error Opening File " + missing + "!");
        // On Linux /dev/full opens but fails every write for lack of space, which exercises the
        // write error; the check is skipped where it does not exist.
        if (QFile::exists("/dev/full"))
            QCOMPARE(writeOverlayPng(strip, "/dev/full"), QString("Error Writing PNG File!"));
    }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TstTimeImages)
#include "tst_timeimages.moc"
