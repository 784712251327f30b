#include "RaceDoubles.h"
#include "core/NumberText.h"
#include "race/ControllerProtocol.h"

#include <QRandomGenerator>
#include <QtTest>

/// Ten million random bytes from the serial line: a noisy cable or a
/// controller talking at another baud rate must never crash or hang the
/// desk, nor leave it unable to read the next good line.
class TestProtocolFuzz : public QObject {
    Q_OBJECT
private slots:
    void randomBytesNeverBreakTheDecoder() {
        constexpr qint64 kTotal = 10'000'000;
        QRandomGenerator random(20261212);
        RaceRig rig;
        ControllerProtocol protocol(rig.ctx);

        qint64 fed = 0;
        qsizetype longestLine = 0;
        int errors = 0;
        int planted = 0;
        QByteArray chunk;
        while (fed < kTotal) {
            // Reads of 1 to 64 bytes, as the serial port hands them over;
            // about one byte in twenty is a line feed.
            chunk.resize(1 + random.bounded(64));
            for (char& c : chunk)
                c = random.bounded(20) == 0 ? '\n' : char(random.bounded(256));
            fed += chunk.size();
            try {
                protocol.receive(chunk);
            } catch (const ConversionError&) {
                ++errors;  // what the application's handler gets
            }
            longestLine = std::max(longestLine, protocol.lineBuffer().size());
            // Every so often a read with a payload that cannot be a number:
            // it must reach the handler, whatever the noise before it left.
            if (fed / 100'000 != (fed - chunk.size()) / 100'000) {
                ++planted;
                bool reported = false;
                try {
                    protocol.receive("\nRAx1\n");
                } catch (const ConversionError&) {
                    reported = true;
                }
                QVERIFY2(reported, qPrintable(QStringLiteral("planted bad payload %1 not reported").arg(planted)));
            }
        }
        QVERIFY(planted >= 99);
        QVERIFY(errors > 0);
        QVERIFY(rig.runLog.lines().size() <= RunLog::kMaxLines);
        QVERIFY(rig.runLog.dropped() > 0);
        QVERIFY2(longestLine < 4096, qPrintable(QString::number(longestLine)));
        qInfo("%d reads refused, longest line %lld, run log %lld lines", errors, qlonglong(longestLine),
              qlonglong(rig.runLog.lines().size()));

        // The line after the noise is read as if nothing had happened.
        try {
            protocol.receive("\n");
        } catch (const ConversionError&) {
        }
        protocol.receive("RB0.512\n");
        QCOMPARE(rig.pair.b.reactionTime, 0.512);
    }
};

QTEST_MAIN(TestProtocolFuzz)
#include "tst_protocol_fuzz.moc"
