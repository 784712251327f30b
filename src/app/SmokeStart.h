#pragma once

#include "platform/Dialogs.h"

#include <QObject>

class QTimer;

/// `vud --smoke-test`: an unattended start that shows an installation works.
/// It answers Yes to the main-computer question, writes every message to
/// the error output (so a failed start says why and ends with code 1) and,
/// once the championship selection is up, prints its title and how many
/// championships it lists, then cancels it: the program ends with code 0.
class SmokeStart : public QObject, public platform::Dialogs {
    Q_OBJECT
public:
    SmokeStart();
    ~SmokeStart() override;

    void showMessage(const QString& text, QWidget* parent) override;
    Button ask(const QString& caption, const QString& text, Icon icon, int buttons,
               Button defaultButton, QWidget* parent) override;
    QString openFileName(const QString& caption, const QString& filter, QWidget* parent) override;
    QString saveFileName(const QString& caption, const QString& filter, QWidget* parent) override;

private:
    void lookForSelection();

    QTimer* m_timer;
};
