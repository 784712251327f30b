#include "app/StationContext.h"

#include "platform/Dialogs.h"

#include <QWidget>

platform::Dialogs& StationContext::dialogs() const { return platform::dialogs(); }

void StationContext::addStatusWidget(QWidget* widget) { widget->setParent(windowParent()); }
