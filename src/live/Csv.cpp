/*
 * Writes semicolon-separated spreadsheet text: numbers with a decimal comma, fields quoted when
 * needed, and a whole document with a byte-order mark and CRLF line endings.
 */
#include "Csv.h"

namespace csv {

QString number(double value, int decimals) {
    // For example, 6.5123 with 3 places gives "6.512", then "6,512".
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

QString field(const QString& text) {
    // Text without ';', '"' or a line break passes unchanged. Otherwise quotes are doubled and the
    // whole field is wrapped, so a"b becomes "a""b".
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray document(const QStringList& header, const QList<QStringList>& rows) {
    // The UTF-8 byte-order mark comes first, then each line ends with CRLF. With no rows the
    // document is the header alone.
    QByteArray out("\xEF\xBB\xBF");
    const auto line = [&out](const QStringList& fields) {
        QStringList written;
        written.reserve(fields.size());
        for (const QString& f : fields) written << field(f);
        out += written.join(u';').toUtf8() + "\r\n";
    };
    line(header);
    for (const QStringList& r : rows) line(r);
    return out;
}

}  // namespace csv
