#include "app/StationContext.h"

#include "platform/Dialogs.h"

platform::Dialogs& StationContext::dialogs() const { return platform::dialogs(); }
