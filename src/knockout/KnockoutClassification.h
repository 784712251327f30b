#pragma once

#include "platform/report/ReportDefinition.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

/// The final classification of the knockout categories of a championship,
/// as "CLASSIFICAÇÃO DO MATA-MATA" prints it.
namespace knockoutclass {

/// The knockout categories of a championship with their parent's name
/// (ds_categ_pai), in the parents' name order; a category whose parent is
/// gone is not listed.
QString categoryListSql();
/// The classification of one category in one event, joined to its vehicles,
/// in POSICAO order; a row whose vehicle is gone is not listed.
QString classificationSql();

/// One printed line: a classification row, or a category without rows
/// (only its names, so its heading still prints).
struct Line {
    int categoryCode = 0;
    QString parentName;
    QString categoryName;
    QVariant position;  // null for a category without rows
    QString pilot;
    QString plate;
    QString vehicle;
};

/// Every knockout category of `championship` in parent-name order, each
/// with the rows of `event`.
QList<Line> lines(db::Connection& connection, int championship, int event);

/// The header values of the report frame.
struct Heading {
    QString championship;
    QString event;
    QString date;  // dd/mm/yyyy
    QString place;
    QList<QImage> organizerPictures;
};

platform::report::ReportDefinition definition(const Heading& heading);
platform::report::ReportData data(const QList<Line>& lines, const Heading& heading);

}  // namespace knockoutclass
