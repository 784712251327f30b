#include "UiTest.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

/// The helpers every window test leans on: a window test must see the focus
/// the operator would see, and a failed check must end the test in seconds.
class TestUiTest : public QObject {
    Q_OBJECT

    static bool inScenario() { return !qEnvironmentVariableIsEmpty("VUD_UITEST_SCENARIO"); }

    /// A dialog with a search box holding the focus and a button that opens a
    /// second dialog of the same kind, as the pickers do.
    static QDialog* picker(QWidget* parent) {
        auto* d = new QDialog(parent);
        d->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(d);
        auto* search = new QLineEdit(d);
        search->setObjectName(QStringLiteral("edtPesquisa"));
        auto* more = new QPushButton(QStringLiteral("..."), d);
        more->setObjectName(QStringLiteral("btnMais"));
        connect(more, &QPushButton::clicked, d, [d] { picker(d)->exec(); });
        layout->addWidget(search);
        layout->addWidget(more);
        search->setFocus();
        return d;
    }

private slots:
    void modalActionStartsWithTheFocusInPlace() {
        QDialog* d = picker(nullptr);
        QWidget* focusAtStart = nullptr;
        uitest::whenModal([&](QWidget* modal) {
            focusAtStart = QApplication::focusWidget();
            static_cast<QDialog*>(modal)->accept();
        });
        d->exec();
        QVERIFY(focusAtStart);
        QCOMPARE(focusAtStart->objectName(), QStringLiteral("edtPesquisa"));
    }

    // The scenarios below fail on purpose; they run only in the child process
    // that failedChecksEndTheTestAtOnce starts.
    void failingCheckInAModal() {
        if (!inScenario()) QSKIP("a deliberate failure, run in a child process");
        QDialog* d = picker(nullptr);
        uitest::whenModal([](QWidget*) { QVERIFY(false); });
        d->exec();
    }
    void failingCheckInANestedModal() {
        if (!inScenario()) QSKIP("a deliberate failure, run in a child process");
        QDialog* d = picker(nullptr);
        uitest::whenModal([](QWidget* outer) {
            uitest::whenModal([](QWidget*) { QVERIFY(false); });
            uitest::click(outer, "btnMais");
        });
        d->exec();
    }

    void failedChecksEndTheTestAtOnce_data() {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("modal") << "failingCheckInAModal";
        QTest::newRow("modal opened from a modal") << "failingCheckInANestedModal";
    }
    void failedChecksEndTheTestAtOnce() {
        QFETCH(QString, scenario);
        QProcess child;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VUD_UITEST_SCENARIO"), QStringLiteral("1"));
        // Far longer than the wait below: a child that hangs is caught by it.
        env.insert(QStringLiteral("QTEST_FUNCTION_TIMEOUT"), QStringLiteral("300000"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {scenario});
        const bool finished = child.waitForFinished(60000);
        if (!finished) {
            child.kill();
            child.waitForFinished();
        }
        const QString out = QString::fromUtf8(child.readAll());
        QVERIFY2(finished, qPrintable(out));
        QVERIFY2(child.exitCode() != 0, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("FAIL!  : TestUiTest::%1()").arg(scenario)),
                 qPrintable(out));
    }
};

QTEST_MAIN(TestUiTest)
#include "tst_uitest.moc"
