#pragma once

#include <QString>

namespace db {
class Connection;
}

/// Loads the demo championship: `mainFile`, then each subsystem's rows kept
/// beside it (demo-*.sql), in name order.
void loadDemoFiles(db::Connection& connection, const QString& mainFile);
