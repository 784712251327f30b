#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace backup {

/// Counts the rows of each table in a dump's text as it streams by, so the
/// counts written beside a backup are those of the file itself, not of a
/// database that went on changing while it was dumped.
class DumpRowCounter {
public:
    void feed(const QByteArray& text);
    /// Ends the text: a last line without its line end is counted too.
    void finish();

    /// Every table the dump creates, with its row count.
    const QMap<QString, qint64>& rows() const { return m_rows; }
    /// The dump's own closing line was seen: the text is whole.
    bool complete() const { return m_complete; }

private:
    void line(const QByteArray& text);
    void values(const QByteArray& text, qsizetype from);

    QByteArray m_pending;
    QMap<QString, qint64> m_rows;
    bool m_complete = false;
    // Inside an INSERT: its table, and where in its values the text is.
    QString m_table;
    int m_depth = 0;
    bool m_quoted = false;
    bool m_inCode = false;
};

/// A backup file read back whole: whether the compressed stream is intact,
/// whether the dump inside it ran to its end, and the rows it holds.
struct BackupScan {
    bool ok = false;
    QString error;
    QMap<QString, qint64> rows;
};

/// Reads the gzip file at `path` to its end through a row counter.
BackupScan scanBackup(const QString& path);

}  // namespace backup
