/*
 * Default bodies: dialogs come from the global platform dialogs, reopenData reloads this context's
 * data module, and status widgets are reparented to windowParent.
 */
#include "app/StationContext.h"

#include "app/StationBackups.h"
#include "platform/Dialogs.h"

#include <QWidget>

platform::Dialogs& StationContext::dialogs() const { return platform::dialogs(); }

void StationContext::reopenData() { stationbackups::reopenData(*dm()); }

void StationContext::addStatusWidget(QWidget* widget) { widget->setParent(windowParent()); }
