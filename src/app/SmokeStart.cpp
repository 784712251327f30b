/*
 * While it exists, this object serves as the program's dialogs: messages and questions go to
 * stderr, questions get Yes when Yes is offered, and file choosers return empty. A 100 ms timer
 * polls for the modal frmBuscaCampeonato window, prints its title and row count to stdout, and
 * cancels it.
 */
#include "SmokeStart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

SmokeStart::SmokeStart() : m_timer(new QTimer(this)) {
    platform::setDialogs(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &SmokeStart::lookForSelection);
    m_timer->start();
}

SmokeStart::~SmokeStart() {
    platform::setDialogs(nullptr);
}

void SmokeStart::showMessage(const QString& text, QWidget*) {
    QTextStream(stderr) << text << '\n';
}

platform::Dialogs::Button SmokeStart::ask(const QString& caption, const QString& text, Icon,
                                          int buttons, Button defaultButton, QWidget*) {
    QTextStream(stderr) << caption << ": " << text << '\n';
    // Yes when it is among the buttons, otherwise the default button.
    return (buttons & Yes) != 0 ? Yes : defaultButton;
}

QString SmokeStart::openFileName(const QString&, const QString&, QWidget*) {
    return {};
}

QString SmokeStart::saveFileName(const QString&, const QString&, QWidget*) {
    return {};
}

void SmokeStart::lookForSelection() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || window->objectName() != QStringLiteral("frmBuscaCampeonato"))
        return;
    const auto* grid = window->findChild<QTableWidget*>(QStringLiteral("dbgCampeonato"));
    const auto* title = window->findChild<QLabel*>(QStringLiteral("lblTitulo"));
    auto* cancel = window->findChild<QAbstractButton*>(QStringLiteral("btnCancelar"));
    // If the window has not yet built its grid, title or cancel button, polling goes on.
    if (!grid || !title || !cancel)
        return;
    // The timer stops before the click, so the window is handled only once.
    m_timer->stop();
    QTextStream(stdout) << title->text() << ": " << grid->rowCount() << '\n';
    std::fflush(stdout);
    cancel->click();
}
