#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

/// Spreadsheet files as a Brazilian spreadsheet opens them at once: UTF-8
/// with a byte-order mark, fields separated by ';', numbers with a decimal
/// comma, fields quoted when they hold a separator, a quote or a line break.
namespace csv {

/// A number with `decimals` places and a decimal comma ("6,512").
QString number(double value, int decimals = 3);

/// One field as written in the file.
QString field(const QString& text);

QByteArray document(const QStringList& header, const QList<QStringList>& rows);

}  // namespace csv
