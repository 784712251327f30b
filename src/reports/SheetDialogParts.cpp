/*
 * Builds the pieces that the category sheet windows share: the "Imprimir"/"Sair" row, the copies
 * box, option check boxes, the look of the category grid, and the frame printed around a sheet.
 * The widget builders only create, name and set up a widget, and the caller places it in its own
 * layout. eventSheetFrame reads the data module's championship, event and organizer queries when
 * it is called, so the frame shows whatever row those queries are on at print time.
 */
#include "reports/SheetDialogParts.h"

#include "app/uDM.h"
#include "core/StationInfo.h"
#include "db/Query.h"
#include "platform/report/TicketSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace reports {

// A null, closed or empty query gives an empty string, so callers can read optional queries
// without checking them first.
QString fieldText(const db::Query* query, const char* column) {
    return query && query->isOpen() && !query->isEmpty() ? query->text(QLatin1String(column)) : QString();
}

PrintBar printBar(QWidget* parent) {
    PrintBar bar;
    bar.print = new QPushButton(QStringLiteral("Imprimir"), parent);
    bar.print->setObjectName(QStringLiteral("btnImprimir"));
    bar.quit = new QPushButton(QStringLiteral("Sair"), parent);
    bar.quit->setObjectName(QStringLiteral("btnSair"));
    // The layout is created without a parent; the caller adds it to its own layout, which then
    // owns it.
    bar.layout = new QHBoxLayout;
    for (QPushButton* b : {bar.print, bar.quit}) {
        // With auto-default off, pressing Enter in the window's fields does not press "Imprimir".
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        bar.layout->addWidget(b);
    }
    // The stretch after the buttons keeps both of them at the left end of the row.
    bar.layout->addStretch(1);
    return bar;
}

QSpinBox* copiesBox(QWidget* parent) {
    auto* copies = new QSpinBox(parent);
    copies->setObjectName(QStringLiteral("edtCopias"));
    copies->setRange(1, 99);
    copies->setValue(1);
    return copies;
}

QCheckBox* optionBox(const char* name, QWidget* parent, bool checked) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

void styleCategoryGrid(QTableView* grid) {
    grid->setObjectName(QStringLiteral("gridCategorias"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // The acronym column is fixed at 80 px, and the stretched last section gives the name column
    // the rest of the width.
    grid->setColumnWidth(0, 80);
}

SheetFrame eventSheetFrame(const DM& dm, const QString& appDir, const QString& heading) {
    SheetFrame f;
    const db::Query* evento = dm.qryEvento;
    const bool hasEvent = evento && evento->isOpen() && !evento->isEmpty();
    f.championship = fieldText(dm.qryCampeonato, "CAMPEONATO");
    f.event = fieldText(evento, "EVENTO");
    f.place = fieldText(evento, "LOCAL");
    // With no event row, the date is a null QDate.
    f.date = hasEvent ? evento->date(QStringLiteral("DATA")) : QDate();
    f.heading = heading;
    // The organizer logo is always the first picture, even when the file is missing and the image
    // is null; the event logo follows only when the event has a row and the field exists.
    f.organizerLogo = QImage(appDir + QStringLiteral("logotipo.bmp"));
    f.pictures << f.organizerLogo;
    if (hasEvent && evento->hasField(QStringLiteral("IMG_LOGO_EVENTO")))
        f.pictures << QImage::fromData(evento->value(QStringLiteral("IMG_LOGO_EVENTO")).toByteArray());
    f.site = fieldText(evento, "LINK_TEMPOS_SITE");
    // The event's own results link takes precedence, and the organizer's site is used only when
    // that link is empty.
    if (f.site.isEmpty())
        f.site = fieldText(dm.qryOrganizador, "SITE");
    // The credit line from the ticket settings and the application title always appear;
    // "Resultados: <site>" is added only when a site was found, and the parts are joined with
    // bullets.
    QStringList credits{platform::report::TicketSettings::load(appDir).creditLine, station::applicationTitle()};
    if (!f.site.isEmpty())
        credits << QStringLiteral("Resultados: ") + f.site;
    f.credits = credits.join(QStringLiteral("   •   "));
    return f;
}

}  // namespace reports
