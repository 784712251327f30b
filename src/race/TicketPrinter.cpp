/*
 * Builds and sends race tickets. collect() takes a snapshot of what a ticket prints: the open
 * organizer, championship, event and configuration queries, the vehicle row of each loaded lane,
 * and the texts the screen model shows at that moment. A ticket layout function turns the snapshot
 * into a report. laidOut() stamps that report with the current clock time, and the report output
 * previews or prints it. Ticket settings are reloaded from the station folder on every call, so
 * each ticket uses the settings stored at that time.
 */
#include "race/TicketPrinter.h"

#include "app/uDM.h"
#include "db/Query.h"
#include "platform/Clock.h"
#include "platform/report/ReportOutput.h"
#include "race/DialInDesk.h"
#include "race/RacePair.h"
#include "race/ScreenModel.h"

namespace report = platform::report;

namespace {

// A null, closed or empty query gives an empty string instead of a read, so a missing record
// leaves its ticket field blank.
QString field(const db::Query* q, const char* name) {
    return q && q->isOpen() && !q->isEmpty() ? q->text(QLatin1String(name)) : QString();
}

/// "Pacote 0,012" as the slip prints it beside its own caption: "0,012".
QString withoutCaption(const QString& shown) {
    // Only the first space splits the text: "Vantagem de 0,050" gives "de 0,050", and a text
    // without a space comes back whole.
    const qsizetype space = shown.indexOf(u' ');
    return space < 0 ? shown : shown.mid(space + 1);
}

report::LaidOutDocument laidOut(const TicketReport& t) {
    return report::layOut(t.definition, t.data, platform::Clock::now());
}

}  // namespace

TicketPrinter::TicketPrinter(DM& dm, const RacePair& pair, const ScreenModel& screen, VehicleRow vehicleRow,
                             QString stationFolder)
    : m_dm(dm), m_pair(pair), m_screen(screen), m_vehicleRow(std::move(vehicleRow)), m_stationFolder(std::move(stationFolder)) {}

TicketValues TicketPrinter::collect() const {
    TicketValues t;
    t.organizer = field(m_dm.qryOrganizador, "ORGANIZADOR");
    t.championship = field(m_dm.qryCampeonato, "CAMPEONATO");
    t.sponsor = field(m_dm.qryCampeonato, "PATROCINADOR");
    // Only an exact "S" means a rolling start; any other value, including a blank field, prints as
    // a standing start.
    t.rollingStart = field(m_dm.qryCampeonato, "LARG_LANCADA") == QLatin1String("S");
    t.event = field(m_dm.qryEvento, "EVENTO");
    t.place = field(m_dm.qryEvento, "LOCAL");
    t.trackLength = field(m_dm.qryEvento, "COMPRIMENTO_PISTA");
    t.split1Caption = field(m_dm.qryConfiguracao, "S_50M");
    t.split2Caption = field(m_dm.qryConfiguracao, "S_100M");
    for (Lane lane : {Lane::A, Lane::B}) {
        const QString x = laneLetter(lane);
        const auto shown = [&](const char* stem) {
            // The screen name is the stem with the lane's letter appended; a name the screen model
            // lacks prints blank.
            const QString name = QLatin1String(stem) + x;
            return m_screen.has(name) ? m_screen.text(name) : QString();
        };
        TicketValues::LaneValues& v = lane == Lane::A ? t.a : t.b;
        // The lane's pilot list stays open on some row after a new race; only
        // a loaded vehicle may put a name on the slip.
        const bool loaded = (lane == Lane::A ? m_pair.a : m_pair.b).vehicleCode > 0;
        const db::Query* row = loaded ? m_vehicleRow(lane) : nullptr;
        v.pilot = field(row, "PILOTO");
        v.plate = field(row, "PLACA");
        v.vehicle = field(row, "VEICULO");
        v.number = shown("edtPlaca");
        v.categoryCode = shown("DBLBoxCat");
        v.categoryName = shown("lblCateg");
        v.heat = shown("cbBateria");
        v.reaction = shown("lblR");
        v.sixtyFoot = shown("lblP");
        v.split1 = shown("lbl50");
        v.split2 = shown("lbl100");
        v.track = shown("lblPista");
        v.speed = shown("lblV");
        v.final = shown("lblF");
        v.status = shown("lblStatus");
        const LaneState& state = m_pair.lane(lane);
        // Dial-in values are filled only for a loaded lane whose category breakout flag is "S" and
        // whose dial-in is positive. A single such lane is enough to mark the whole ticket as a
        // dial-in race.
        if (loaded && state.categoryBreakout == QLatin1String("S") && state.dialIn > 0) {
            t.dialInRace = true;
            v.dialIn = dialin::secondsText(state.dialIn);
            v.package = withoutCaption(shown("lblPacote"));
            // The breakout figure is the dial-in minus the track time: a dial-in of 7.500 against
            // a track time of 7.450 appends the text of 0.050.
            if (!shown("lblQuebra").isEmpty())
                v.breakout = shown("lblQuebra") + u' ' + dialin::secondsText(state.dialIn - state.trackTime);
        }
    }
    // The margin prints only on dial-in tickets, and only when the screen model has the margin
    // label.
    if (t.dialInRace && m_screen.has(QStringLiteral("lblVantagem")))
        t.margin = withoutCaption(m_screen.text(QStringLiteral("lblVantagem")));
    return t;
}

void TicketPrinter::preview80(QWidget* parent) {
    report::output().preview(laidOut(ticket80(collect(), TicketSettings::load(m_stationFolder))), parent);
}

void TicketPrinter::print80() {
    report::output().print(laidOut(ticket80(collect(), TicketSettings::load(m_stationFolder))), 1);
}

// One copy of the one lane's 57 mm slip; the caller picks the lane.
void TicketPrinter::print57(Lane lane) {
    report::output().print(laidOut(ticket57(collect(), lane, TicketSettings::load(m_stationFolder))), 1);
}
