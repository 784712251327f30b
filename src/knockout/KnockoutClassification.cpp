/*
 * Builds the knockout classification report of a championship. lines() lists the knockout
 * categories with categoryListSql and then runs classificationSql for each one in the given event,
 * flattening the results into Line records. definition() lays out the frame header, a group header
 * on CD_CATEGORIA, a detail band and the frame footer. data() turns the lines into rows whose keys
 * are the fields those bands print, so the lines must be passed to data() in the order lines()
 * produces them for the grouping to follow the categories.
 */
#include "knockout/KnockoutClassification.h"

#include "db/Connection.h"
#include "platform/report/ReportFrame.h"

namespace report = platform::report;
using report::font;

namespace knockoutclass {

// The inner join leaves out a category whose parent row is gone, and the CODIGO key keeps the
// order fixed even between equal names.
QString categoryListSql() {
    // The category's own name breaks a tie between two of one parent.
    return QStringLiteral(
        "SELECT\n"
        "  tbl_cat_pai.CATEGORIA AS ds_categ_pai,\n"
        "  categoria.*\n"
        "FROM categoria\n"
        "  INNER JOIN categoria tbl_cat_pai\n"
        "    ON categoria.CATEG_PAI = tbl_cat_pai.CODIGO\n"
        "WHERE categoria.COD_CAMPEONATO =:COD_CAMPEONATO\n"
        "AND categoria.MATA_MATA = 'S'\n"
        "ORDER BY ds_categ_pai, categoria.CATEGORIA, categoria.CODIGO");
}

// Twin rows of one position both appear, in CODIGO order.
QString classificationSql() {
    return QStringLiteral(
        "select mata_mata_class.*, veiculo.PLACA, veiculo.PILOTO, veiculo.VEICULO, veiculo.CELULAR\n"
        "from mata_mata_class\n"
        "inner join veiculo on veiculo.CODIGO = mata_mata_class.CD_VEICULO\n"
        "where mata_mata_class.CD_EVENTO=:cd_evento and mata_mata_class.CD_CATEGORIA=:cd_categoria\n"
        "order by mata_mata_class.POSICAO, mata_mata_class.CODIGO");
}

// One classification query runs per category.
QList<Line> lines(db::Connection& connection, int championship, int event) {
    QList<Line> out;
    const db::ResultSet categories =
        connection.execute(categoryListSql(), {{QStringLiteral("COD_CAMPEONATO"), championship}});
    const int parentColumn = categories.columnIndex(QStringLiteral("ds_categ_pai"));
    const int codeColumn = categories.columnIndex(QStringLiteral("CODIGO"));
    const int nameColumn = categories.columnIndex(QStringLiteral("CATEGORIA"));
    for (int c = 0; c < categories.rowCount(); ++c) {
        Line heading;
        heading.categoryCode = categories.row(c).at(codeColumn).toInt();
        heading.parentName = categories.row(c).at(parentColumn).toString();
        heading.categoryName = categories.row(c).at(nameColumn).toString();
        const db::ResultSet rows = connection.execute(
            classificationSql(),
            {{QStringLiteral("cd_evento"), event}, {QStringLiteral("cd_categoria"), heading.categoryCode}});
        // A category without rows still yields one Line with a null position, so its group heading
        // prints.
        if (rows.rowCount() == 0) {
            out.append(heading);
            continue;
        }
        const auto at = [&rows](int r, const char* column) {
            return rows.row(r).at(rows.columnIndex(QLatin1String(column)));
        };
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Each row copies the category's code and names, which the group header needs.
            Line line = heading;
            line.position = at(r, "POSICAO");
            line.pilot = at(r, "PILOTO").toString();
            line.plate = at(r, "PLACA").toString();
            line.vehicle = at(r, "VEICULO").toString();
            out.append(line);
        }
    }
    return out;
}

report::ReportDefinition definition(const Heading& heading) {
    report::ReportDefinition def;
    def.title = QStringLiteral("CLASSIFICAÇÃO DO MATA-MATA");
    def.page = report::PageSetup::a4();
    const double width = def.page.printableWidthMm();

    report::Band group;
    group.kind = report::BandKind::GroupHeader;
    group.groupField = QStringLiteral("CD_CATEGORIA");
    group.heightMm = 10;
    // The group heading prints the parent category's name, underlined at 9 mm.
    group.items << report::text({0, 2.5, width, 6}, QStringLiteral("{DS_CATEG_PAI}"), font(11, true))
                << report::line({0, 9}, {width, 9}, 0.2);

    report::Band detail;
    detail.kind = report::BandKind::Detail;
    detail.heightMm = 5.5;
    // The detail columns start at 2, 20, 107 and 129 mm, and the vehicle column takes the rest of
    // the printable width.
    detail.items << report::text({2, 0.5, 14, 5}, QStringLiteral("{POSICAO_TXT}"), font(10, true), report::Align::Right)
                 << report::text({20, 0.5, 85, 5}, QStringLiteral("{PILOTO}"), font(10))
                 << report::text({107, 0.5, 20, 5}, QStringLiteral("{PLACA}"), font(10))
                 << report::text({129, 0.5, width - 129, 5}, QStringLiteral("{VEICULO}"), font(10));

    // Bands print in this order: frame header, group header, detail, frame footer.
    def.bands << report::frameHeader(def.page, def.title, heading.organizerPictures) << group << detail
              << report::frameFooter(def.page);
    return def;
}

report::ReportData data(const QList<Line>& lines, const Heading& heading) {
    report::ReportData d;
    d.values.insert(QStringLiteral("CAMPEONATO"), heading.championship);
    d.values.insert(QStringLiteral("EVENTO"), heading.event);
    d.values.insert(QStringLiteral("DATA"), heading.date);
    d.values.insert(QStringLiteral("LOCAL"), heading.place);
    for (const Line& line : lines) {
        QVariantMap row;
        row.insert(QStringLiteral("CD_CATEGORIA"), line.categoryCode);
        row.insert(QStringLiteral("DS_CATEG_PAI"), line.parentName);
        row.insert(QStringLiteral("CATEGORIA"), line.categoryName);
        // Position 1 prints as "1º". A heading-only line gets an empty text, so its detail line
        // shows no position.
        row.insert(QStringLiteral("POSICAO_TXT"),
                   line.position.isNull() ? QString() : line.position.toString() + QStringLiteral("º"));
        row.insert(QStringLiteral("PILOTO"), line.pilot);
        row.insert(QStringLiteral("PLACA"), line.plate);
        row.insert(QStringLiteral("VEICULO"), line.vehicle);
        d.rows.append(row);
    }
    return d;
}

}  // namespace knockoutclass
