/*
 * Runs the main demo script, then every demo-*.sql beside it in name order, so demo-a.sql runs
 * before demo-b.sql.
 */
#include "DemoData.h"

#include "db/SqlScript.h"

#include <QDir>
#include <QFileInfo>

void loadDemoFiles(db::Connection& connection, const QString& mainFile) {
    db::runScriptFile(connection, mainFile);
    const QFileInfo main(mainFile);
    const QStringList extras =
        main.dir().entryList({QStringLiteral("demo-*.sql")}, QDir::Files, QDir::Name);
    for (const QString& extra : extras) db::runScriptFile(connection, main.dir().filePath(extra));
}
