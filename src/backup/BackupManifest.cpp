/*
 * Turns a backup's summary into indented JSON and back, and writes it to or reads it from a file
 * beside the backup. write goes through toJson and read goes through fromJson, so the key names in
 * both must stay the same. Row counts and the byte size travel as JSON numbers, which are doubles,
 * and are cast back to qint64 on reading.
 */
#include "BackupManifest.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace backup {

QByteArray BackupManifest::toJson() const {
    QJsonObject tables;
    // JSON has one number type, so each count is stored as a double.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) tables.insert(it.key(), double(it.value()));
    QJsonObject event;
    event.insert(QStringLiteral("code"), eventCode);
    event.insert(QStringLiteral("name"), eventName);
    QJsonObject root;
    // Written in ISO format so that fromJson parses it back with the same format.
    root.insert(QStringLiteral("taken"), taken.toString(Qt::ISODate));
    root.insert(QStringLiteral("database"), database);
    root.insert(QStringLiteral("schemaVersion"), schemaVersion);
    root.insert(QStringLiteral("event"), event);
    root.insert(QStringLiteral("bytes"), double(bytes));
    root.insert(QStringLiteral("rows"), tables);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool BackupManifest::fromJson(const QByteArray& json, BackupManifest* out) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // A parse error or a top-level array both mean the text is not one of our summaries.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject root = doc.object();
    const QJsonValue tables = root.value(QStringLiteral("rows"));
    // Only "rows" is required; a missing "event" or other key falls back to zero or empty, e.g.
    // eventCode 0 and an empty name.
    if (!tables.isObject()) return false;
    // Filled in a local and copied to *out only at the end, so the caller's value is left
    // untouched whenever false is returned.
    BackupManifest m;
    m.taken = QDateTime::fromString(root.value(QStringLiteral("taken")).toString(), Qt::ISODate);
    m.database = root.value(QStringLiteral("database")).toString();
    m.schemaVersion = root.value(QStringLiteral("schemaVersion")).toInt();
    const QJsonObject event = root.value(QStringLiteral("event")).toObject();
    m.eventCode = event.value(QStringLiteral("code")).toInt();
    m.eventName = event.value(QStringLiteral("name")).toString();
    m.bytes = qint64(root.value(QStringLiteral("bytes")).toDouble());
    const QJsonObject t = tables.toObject();
    for (auto it = t.begin(); it != t.end(); ++it) m.rows.insert(it.key(), qint64(it.value().toDouble()));
    *out = m;
    return true;
}

bool BackupManifest::write(const QString& path, QString* error) const {
    QSaveFile file(path);
    // QSaveFile only replaces `path` on commit(), so a failed open or write leaves any earlier
    // manifest in place; the short-circuit stops at the first failing step.
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson()) < 0 || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool BackupManifest::read(const QString& path, BackupManifest* out) {
    QFile file(path);
    // A missing or unreadable file gives false, just like malformed text.
    if (!file.open(QIODevice::ReadOnly)) return false;
    return fromJson(file.readAll(), out);
}

}  // namespace backup
