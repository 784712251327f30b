/*
 * Counts the rows per table in a dump's text as chunks arrive. scanBackup reads a gzip backup
 * through it to check that the stream is intact and that the dump ran to its end. feed splits the
 * chunks into lines and carries a partial line in m_pending. line recognizes statements, and
 * values counts row tuples across lines, keeping the table, depth and quote state between calls.
 * finish must follow the last feed before rows or complete are read.
 */
#include "DumpRowCounter.h"

#include <QFile>
#include <zlib.h>

namespace backup {

namespace {

const QByteArray kInsert = QByteArrayLiteral("INSERT INTO `");
const QByteArray kCreate = QByteArrayLiteral("CREATE TABLE `");
const QByteArray kCompleted = QByteArrayLiteral("-- Dump completed");
const QByteArray kDelimiter = QByteArrayLiteral("DELIMITER ");

QString tableAfter(const QByteArray& text, qsizetype start, qsizetype* end) {
    const qsizetype close = text.indexOf('`', start);
    if (close < 0) return {};
    *end = close + 1;
    // The name runs up to the next backquote and is lowercased. Without a closing backquote the
    // result is empty and *end is left as it was.
    return QString::fromUtf8(text.mid(start, close - start)).toLower();
}

}  // namespace

void DumpRowCounter::feed(const QByteArray& text) {
    qsizetype start = 0;
    // Each whole line goes to line(); a partial line carried from the last chunk is joined with
    // this chunk's start first.
    for (qsizetype nl = text.indexOf('\n'); nl >= 0; nl = text.indexOf('\n', start)) {
        if (m_pending.isEmpty()) {
            line(text.mid(start, nl - start));
        } else {
            m_pending += text.mid(start, nl - start);
            line(m_pending);
            m_pending.clear();
        }
        start = nl + 1;
    }
    // Text after the last line end waits for the next chunk or for finish().
    m_pending += text.mid(start);
}

void DumpRowCounter::finish() {
    if (!m_pending.isEmpty()) line(m_pending);
    m_pending.clear();
}

/// The value lists of an extended INSERT, which may run over many lines:
/// each top-level "(" outside a quoted value opens a row, and a ";" there
/// ends the statement. Quoted values escape with a backslash.
void DumpRowCounter::values(const QByteArray& text, qsizetype from) {
    // operator[] creates the table's entry even when no CREATE TABLE line was seen for it.
    qint64& count = m_rows[m_table];
    for (qsizetype i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (m_quoted) {
            // Skipping the next character keeps an escaped quote from ending the value.
            if (c == '\\') ++i;
            else if (c == '\'') m_quoted = false;
            continue;
        }
        if (c == '\'') m_quoted = true;
        else if (c == '(') {
            // Only outermost parentheses count: "(1,'a'),(2,'b');" gives two rows, while
            // parentheses nested inside only change the depth.
            if (m_depth++ == 0) ++count;
        } else if (c == ')') --m_depth;
        else if (c == ';' && m_depth == 0) {
            // Clearing the table ends the statement, so the next line is read as a new one.
            m_table.clear();
            return;
        }
    }
}

void DumpRowCounter::line(const QByteArray& text) {
    qsizetype end = 0;
    if (!m_table.isEmpty()) {
        // While an INSERT is open, every following line continues its values.
        values(text, 0);
    } else if (text.startsWith(kDelimiter)) {
        // Triggers, routines and events are written between "DELIMITER ;;"
        // and "DELIMITER ;": an INSERT in their bodies is code, not rows.
        m_inCode = text.trimmed() != "DELIMITER ;";
    } else if (m_inCode) {
        return;
    } else if (text.startsWith(kInsert)) {
        m_table = tableAfter(text, kInsert.size(), &end);
        m_depth = 0;
        m_quoted = false;
        // Values start right after the name's closing backquote.
        if (!m_table.isEmpty()) values(text, end);
    } else if (text.startsWith(kCreate)) {
        const QString table = tableAfter(text, kCreate.size(), &end);
        // A table created but never filled counts zero; a count already made by an INSERT is not
        // reset.
        if (!table.isEmpty() && !m_rows.contains(table)) m_rows.insert(table, 0);
    } else if (text.startsWith(kCompleted)) {
        // Set only when the closing line is seen, which a truncated file never reaches.
        m_complete = true;
    }
}

BackupScan scanBackup(const QString& path) {
    BackupScan scan;
    gzFile in = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!in) {
        scan.error = QStringLiteral("não foi possível abrir %1").arg(path);
        return scan;
    }
    gzbuffer(in, 256 * 1024);
    DumpRowCounter counter;
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    int got = 0;
    // The loop runs until gzread returns 0 at the end or a negative value on error. fromRawData
    // wraps the buffer without copying, and feed copies out whatever it keeps.
    while ((got = gzread(in, chunk.data(), unsigned(chunk.size()))) > 0)
        counter.feed(QByteArray::fromRawData(chunk.constData(), got));
    int code = Z_OK;
    const char* message = gzerror(in, &code);
    // Checked after the loop, so corruption anywhere in the stream fails the scan.
    if (got < 0 || code != Z_OK) {
        scan.error = QStringLiteral("arquivo compactado danificado (%1)").arg(QString::fromUtf8(message));
        gzclose_r(in);
        return scan;
    }
    gzclose_r(in);
    // Run only after the whole stream is read, so a last line without a line end, such as the
    // closing line, is still seen.
    counter.finish();
    if (!counter.complete()) {
        scan.error = QStringLiteral("o arquivo termina antes do fim da cópia");
        return scan;
    }
    scan.rows = counter.rows();
    scan.ok = true;
    return scan;
}

}  // namespace backup
