/*
 * Builds the print definitions of the run tickets. The 80 mm slip shows both lanes side by side
 * around a caption column. The 57 mm slip shows one lane, closed either by logo, credit, phone and
 * site lines or by a site notice. Layout texts hold `{NAME}` or `{NAME_A}`/`{NAME_B}`
 * placeholders, and `dataOf` fills a value map under exactly those keys. So renaming a key on one
 * side alone leaves that field unfilled. Every line is its own band, stacked in list order.
 */
#include "race/TicketLayouts.h"

namespace report = platform::report;
using report::Align;
using report::Band;
using report::BandKind;
using report::Font;
using report::font;

namespace {

// All row heights derive from this: a taller font adds 1 to 1.5 mm, and the 57 mm value rows add
// 0.6 mm.
constexpr double kRow = 4.2;  // mm, one line of 8-point text

/// Every ticket row is a band of its own, so a long name that wraps pushes
/// the rows below it down instead of printing over them.
Band row(double height = kRow) {
    Band b;
    b.kind = BandKind::PageHeader;
    b.heightMm = height;
    return b;
}

Band centred(double width, const QString& text, Font f = font(8)) {
    // A 9-point heading line gets a 5.2 mm band; 8 points or less keep 4.2 mm.
    Band b = row(f.pointSize > 8 ? kRow + 1 : kRow);
    auto item = report::text({0, 0, width, b.heightMm}, text, f, Align::Center);
    item.wordWrap = true;
    b.items << item;
    return b;
}

void putLane(QVariantMap& v, const QString& suffix, const TicketValues::LaneValues& lane) {
    const QList<std::pair<const char*, QString>> fields{
        {"PILOTO", lane.pilot},        {"PLACA", lane.plate},      {"VEICULO", lane.vehicle},
        {"NUM", lane.number},          {"SIGLA", lane.categoryCode}, {"CATEGORIA", lane.categoryName},
        {"BATERIA", lane.heat},        {"REACAO", lane.reaction},  {"PES60", lane.sixtyFoot},
        {"T50", lane.split1},          {"T100", lane.split2},      {"PISTA", lane.track},
        {"VEL", lane.speed},           {"FINAL", lane.final},      {"STATUS", lane.status},
        {"DIAL", lane.dialIn},         {"PACOTE", lane.package},   {"QUEBRA", lane.breakout},
    };
    // The key is the field name plus the lane suffix, e.g. "PILOTO" + "_A" gives "PILOTO_A", which
    // `laneRow` and `lane57Rows` reference as "{PILOTO_A}".
    for (const auto& [name, value] : fields) v.insert(QLatin1String(name) + suffix, value);
}

/// Values go to the engine as report values, never into the layout text, so
/// a brace in a pilot's name prints as it is.
report::ReportData dataOf(const TicketValues& t, const TicketSettings& s) {
    report::ReportData d;
    QVariantMap& v = d.values;
    v.insert(QStringLiteral("ORGANIZADOR"), t.organizer);
    v.insert(QStringLiteral("CAMPEONATO"), t.championship);
    v.insert(QStringLiteral("PATROCINADOR"), t.sponsor);
    v.insert(QStringLiteral("EVENTO"), t.event);
    v.insert(QStringLiteral("LOCAL"), t.place);
    v.insert(QStringLiteral("COMPRIMENTO_PISTA"), t.trackLength);
    v.insert(QStringLiteral("S_50M"), t.split1Caption);
    v.insert(QStringLiteral("S_100M"), t.split2Caption);
    v.insert(QStringLiteral("CREDITO"), s.creditLine);
    v.insert(QStringLiteral("TELEFONE"), s.phoneLine);
    v.insert(QStringLiteral("SITE"), s.site);
    // The margin is one value for the pair, not per lane, so it carries no suffix.
    v.insert(QStringLiteral("VANTAGEM"), t.margin);
    putLane(v, QStringLiteral("_A"), t.a);
    putLane(v, QStringLiteral("_B"), t.b);
    return d;
}

/// The four lines that open both tickets: who, which championship, which
/// event, where.
QList<Band> heading(double width) {
    // Only the organizer and championship lines are bold, at 9 and 8 points.
    return {centred(width, QStringLiteral("{ORGANIZADOR}"), font(9, true)),
            centred(width, QStringLiteral("{CAMPEONATO}"), font(8, true)),
            centred(width, QStringLiteral("{EVENTO}")), centred(width, QStringLiteral("{LOCAL}"))};
}

// ---- 80 mm: lane A | caption | lane B ----

constexpr double kSide = 27;     // mm of each lane's column
// Together the columns make 27 + 18 + 27 = 72 mm, the width `ticket80` uses for full-width lines.
constexpr double kMiddle = 18;   // mm of the caption column

Band laneRow(const QString& caption, const QString& field, Font f = font(8)) {
    // At 8 points the row is 4.2 mm; a larger value font makes it 5.7 mm.
    Band b = row(f.pointSize > 8 ? kRow + 1.5 : kRow);
    // Lane A is right-aligned and lane B left-aligned, so both values sit against the caption
    // column between them.
    auto a = report::text({0, 0, kSide, b.heightMm}, QStringLiteral("{%1_A}").arg(field), f, Align::Right);
    // Top-aligned like the values beside it, which wrap when a name is long.
    auto c = report::text({kSide, 0.3, kMiddle, b.heightMm}, caption, font(7.5), Align::Center);
    c.wordWrap = true;
    auto bb = report::text({kSide + kMiddle, 0, kSide, b.heightMm}, QStringLiteral("{%1_B}").arg(field), f,
                           Align::Left);
    a.wordWrap = bb.wordWrap = true;
    b.items << a << c << bb;
    return b;
}

// ---- 57 mm: caption | value ----

constexpr double kNarrow = 48;

Band valueRow(const QString& caption, const QString& value, Font f = font(8)) {
    // Rows are 4.8 mm at 8 points or less, 5.7 mm above.
    Band b = row(f.pointSize > 8 ? kRow + 1.5 : kRow + 0.6);
    // The caption takes 55 % of 48 mm (26.4 mm) and the value the remaining 21.6 mm. The caption
    // is bold whenever the value font is. A 0.1 mm rule along the band's bottom edge separates the
    // rows.
    b.items << report::text({0, 0, kNarrow * 0.55, b.heightMm}, caption, font(8, f.bold), Align::Left)
            << report::text({kNarrow * 0.55, 0, kNarrow * 0.45, b.heightMm}, value, f, Align::Right)
            << report::line({0, b.heightMm}, {kNarrow, b.heightMm}, 0.1);
    return b;
}

QList<Band> lane57Rows(Lane lane, const TicketValues& values) {
    const QString x = lane == Lane::A ? QStringLiteral("_A") : QStringLiteral("_B");
    const QString side = lane == Lane::A ? QStringLiteral("Pista Esquerda   Bateria: ")
                                         : QStringLiteral("Pista Direita   Bateria: ");
    // For lane B, `f("PILOTO")` gives "{PILOTO_B}".
    const auto f = [&x](const char* name) { return QStringLiteral("{%1%2}").arg(QLatin1String(name), x); };
    QList<Band> rows = heading(kNarrow);
    // "#now" placeholders are filled when the slip is printed, not from the value map.
    rows << centred(kNarrow, QStringLiteral("Impresso: {#now:dd/MM/yyyy hh:mm:ss}"), font(7));
    Band pilot = row(kRow + 1);
    auto name = report::text({0, 0, kNarrow, pilot.heightMm}, f("PILOTO"), font(9, true), Align::Left);
    name.wordWrap = true;
    pilot.items << name;
    Band vehicle = row();
    // Reads like "#{PLACA_A} - {VEICULO_A}", wrapping when the vehicle name is long.
    auto car = report::text({0, 0, kNarrow, kRow}, u'#' + f("PLACA") + QStringLiteral(" - ") + f("VEICULO"),
                            font(8));
    car.wordWrap = true;
    vehicle.items << car;
    Band category = row();
    auto cat = report::text({0, 0, kNarrow, kRow}, QStringLiteral("Cat.: ") + f("CATEGORIA"), font(8));
    cat.wordWrap = true;
    category.items << cat;
    Band heat = row();
    heat.items << report::text({0, 0, kNarrow, kRow}, side + f("BATERIA"), font(8));
    // The 50 m and 100 m captions are themselves placeholders, so the split labels follow the
    // values given in `TicketValues`.
    rows << pilot << vehicle << category << heat
         << valueRow(QStringLiteral("Reação"), f("REACAO"), font(8, true))
         << valueRow(QStringLiteral("60 pés"), f("PES60"))
         << valueRow(QStringLiteral("{S_50M}"), f("T50"))
         << valueRow(QStringLiteral("{S_100M}"), f("T100"))
         << valueRow(QStringLiteral("{COMPRIMENTO_PISTA} m"), f("PISTA"), font(8, true))
         << valueRow(QStringLiteral("Vel.Final (km/h)"), f("VEL"))
         << valueRow(QStringLiteral("Total (R+P)"), f("FINAL"), font(11, true))
         << valueRow(QStringLiteral("Status"), f("STATUS"), font(11, true));
    // Dial, package and breakout rows exist only for a dial-in race. The margin row is added only
    // when a margin was given.
    if (values.dialInRace) {
        rows << valueRow(QStringLiteral("Dial"), f("DIAL")) << valueRow(QStringLiteral("Pacote"), f("PACOTE"), font(9, true))
             << valueRow(QStringLiteral("Quebra"), f("QUEBRA"), font(8, true));
        if (!values.margin.isEmpty()) rows << valueRow(QStringLiteral("Vantagem"), QStringLiteral("{VANTAGEM}"));
    }
    return rows;
}

/// The 57 mm slip of one lane, closed by the installation's own lines.
TicketReport narrowTicket(const TicketValues& values, Lane lane, const TicketSettings& settings,
                          const QList<Band>& closing) {
    TicketReport t;
    // The title names the lane, e.g. "Ticket A".
    t.definition.title = QStringLiteral("Ticket %1").arg(laneLetter(lane));
    t.definition.page = report::PageSetup::roll57();
    // The closing lines come after the lane body, so the installation lines always end the slip.
    t.definition.bands = lane57Rows(lane, values) + closing;
    t.data = dataOf(values, settings);
    return t;
}

}  // namespace

TicketReport ticket80(const TicketValues& values, const TicketSettings& settings) {
    TicketReport t;
    t.definition.title = QStringLiteral("Ticket");
    t.definition.page = report::PageSetup::roll80();
    // 72 mm of the 80 mm roll.
    const double width = 2 * kSide + kMiddle;
    QList<Band>& rows = t.definition.bands;
    rows << heading(width)
         // The slip's own short form of the time: 10/12/2026 as 9:5.
         << centred(width, QStringLiteral("{#now:dd/MM/yyyy} as {#now:H:m}"), font(7));
    // The side titles sit over the lane columns, leaving the caption column blank, with a rule
    // under them.
    Band titles = row(kRow + 1);
    titles.items << report::text({0, 0, kSide, titles.heightMm}, QStringLiteral("ESQUERDA"), font(8, true),
                                 Align::Right)
                 << report::text({kSide + kMiddle, 0, kSide, titles.heightMm}, QStringLiteral("DIREITA"),
                                 font(8, true), Align::Left)
                 << report::line({0, titles.heightMm}, {width, titles.heightMm}, 0.1);
    rows << titles << laneRow(QStringLiteral("Nome"), QStringLiteral("PILOTO"))
         << laneRow(QStringLiteral("Veic."), QStringLiteral("VEICULO"))
         << laneRow(QStringLiteral("Num."), QStringLiteral("NUM"), font(11, true))
         << laneRow(QStringLiteral("Categ."), QStringLiteral("SIGLA"));
    // A rolling start has no reaction; the 60-foot label then carries the
    // speed the car crossed the start with.
    if (!values.rollingStart) rows << laneRow(QStringLiteral("Reação"), QStringLiteral("REACAO"));
    // Only the caption changes; the value stays the PES60 field either way.
    rows << laneRow(values.rollingStart ? QStringLiteral("Vel Ini.") : QStringLiteral("60 Pés"),
                    QStringLiteral("PES60"))
         << laneRow(QStringLiteral("100m"), QStringLiteral("T100"))
         << laneRow(QStringLiteral("Pista"), QStringLiteral("PISTA"))
         << laneRow(QStringLiteral("Km/h"), QStringLiteral("VEL"))
         << laneRow(QStringLiteral("T. Final"), QStringLiteral("FINAL"), font(9, true))
         << laneRow(QStringLiteral("Status"), QStringLiteral("STATUS"), font(9, true));
    // The racers of a dial-in pair read who won from these, not from the final times.
    if (values.dialInRace) {
        rows << laneRow(QStringLiteral("Dial"), QStringLiteral("DIAL"))
             << laneRow(QStringLiteral("Pacote"), QStringLiteral("PACOTE"), font(9, true))
             << laneRow(QStringLiteral("Quebra"), QStringLiteral("QUEBRA"), font(8, true));
        if (!values.margin.isEmpty())
            rows << centred(width, QStringLiteral("Vantagem {VANTAGEM}"), font(8, true));
    }
    // Credit and sponsors close the 80 mm slip after any dial-in rows.
    rows << centred(width, QStringLiteral("{CREDITO}"), font(7))
         << centred(width, QStringLiteral("Patrocinadores: {PATROCINADOR}"), font(7));
    t.data = dataOf(values, settings);
    return t;
}

TicketReport ticket57(const TicketValues& values, Lane lane, const TicketSettings& settings) {
    QList<Band> closing;
    // No logo set means no logo band at all rather than an empty 14 mm gap; the picture sits 1 mm
    // down and is 12 mm tall inside that band.
    if (!settings.logo.isNull()) {
        Band logo = row(14);
        logo.items << report::picture({0, 1, kNarrow, 12}, settings.logo);
        closing << logo;
    }
    closing << centred(kNarrow, QStringLiteral("{CREDITO}"), font(7))
            << centred(kNarrow, QStringLiteral("{TELEFONE}"), font(7))
            << centred(kNarrow, QStringLiteral("{SITE}"), font(7));
    return narrowTicket(values, lane, settings, closing);
}

// This variant has no logo and no phone line, and points the racer to the site, printed in bold.
TicketReport ticket57Site(const TicketValues& values, Lane lane, const TicketSettings& settings) {
    return narrowTicket(values, lane, settings,
                        {centred(kNarrow, QStringLiteral("{CREDITO}"), font(7)),
                         centred(kNarrow, QStringLiteral("Tempos disponivel no site: "), font(7)),
                         centred(kNarrow, QStringLiteral("{SITE}"), font(7, true))});
}
