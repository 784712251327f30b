/*
 * Implements the window-driving helpers declared in UiTest.h. whenModal starts a heap-allocated
 * timer that polls every 5 ms for a visible modal widget. When it finds one, it waits for
 * activation, runs the action and, if the test has failed by then, closes the modal stack. Once a
 * modal is handled or the timeout passes, the timer is deleted later and the clock at once. The
 * other helpers are thin wrappers over QTest and QApplication that return false or empty values
 * when nothing is found.
 */
#include "UiTest.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace uitest {

namespace {

/// Waits long enough for a loaded machine, short enough to report well before
/// the function timeout.
constexpr int kActivationTimeoutMs = 10000;

void closeModal(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

/// After a failed check: closes `modal` and every modal window opened above it.
void closeAfterFailure(const QPointer<QWidget>& modal) {
    // Each pass closes the topmost modal, so nested pickers unwind from the top down until `modal`
    // is hidden or deleted. The cap of 16 passes stops a window that refuses to close from looping
    // forever.
    for (int i = 0; i < 16 && modal && modal->isVisible(); ++i) {
        QWidget* top = QApplication::activeModalWidget();
        closeModal(top ? top : modal.data());
    }
}

}  // namespace

void whenModal(std::function<void(QWidget*)> action, int timeoutMs) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            // Waiting for activation runs the event loop, and the action may close or delete the
            // window, so the guarded pointer is checked before each use.
            const QPointer<QWidget> guarded(modal);
            if (!QTest::qWaitForWindowActive(modal, kActivationTimeoutMs))
                qWarning("modal window %s never became active", qPrintable(modal->objectName()));
            if (guarded) action(guarded.data());
            if (QTest::currentTestFailed()) closeAfterFailure(guarded);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start();
}

void pressEnter(QWidget* w) {
    QWidget* target = w ? w : QApplication::focusWidget();
    if (target) QTest::keyClick(target, Qt::Key_Return);
}

void click(QWidget* parent, const char* name) {
    QTest::mouseClick(required<QPushButton>(parent, QString::fromLatin1(name)), Qt::LeftButton);
}

bool showAndWait(QWidget& w) {
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return false;
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w, kActivationTimeoutMs);
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace uitest
