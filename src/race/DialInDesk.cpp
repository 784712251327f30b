/*
 * Fills the desk's dial-in labels and names the lane the end-of-race message declares the winner.
 * deskRunOf turns a lane's state and its status label into a decision::LaneRun whose status
 * reflects a foul or a missing finish. finishWinner and showDialIn both build their runs this way,
 * so the message and the labels agree on which lanes count as valid. showDialIn clears every
 * dial-in label before writing, so a lane that no longer qualifies shows nothing.
 */
#include "DialInDesk.h"

#include "core/NumberText.h"
#include "race/ScreenModel.h"

namespace dialin {

namespace {

const QString kYes = QStringLiteral("S");
const QString kValid = QStringLiteral("Valido");
const QString kFouled = QStringLiteral("Queimou");
// A final time below this is no finish.
constexpr double kNoFinishLimit = 1;

QString item(const char* stem, Lane lane) { return QLatin1String(stem) + laneLetter(lane); }

// A lane races on a dial-in only when its category's breakout flag is "S" and it has both a
// vehicle and a positive dial-in.
bool racesOnDialIn(const LaneState& l) { return l.categoryBreakout == kYes && l.vehicleCode > 0 && l.dialIn > 0; }

}  // namespace

decision::LaneRun deskRunOf(Lane lane, const LaneState& state, const QString& statusLabel) {
    QString status = statusLabel;
    // A foul outranks a missing finish: a fouled lane with final time 0 reads "Queimou", not
    // "ErroFA". The label stands only when neither applies, and an empty label becomes "Valido".
    if (state.foulFlag == kYes)
        status = kFouled;
    else if (state.finalTime < kNoFinishLimit)
        status = QStringLiteral("ErroF") + laneLetter(lane);
    else if (status.isEmpty())
        status = kValid;
    return decision::runOf(state, status);
}

std::optional<Lane> finishWinner(const RacePair& pair, const QString& statusA, const QString& statusB) {
    // Outside a dial-in race the lower final time wins whatever the status labels say; equal times
    // give no winner.
    if (!decision::dialInRace(pair)) {
        if (pair.a.finalTime < pair.b.finalTime) return Lane::A;
        if (pair.b.finalTime < pair.a.finalTime) return Lane::B;
        return std::nullopt;
    }
    const decision::LaneRun a = deskRunOf(Lane::A, pair.a, statusA);
    const decision::LaneRun b = deskRunOf(Lane::B, pair.b, statusB);
    const bool validA = a.status == kValid;
    const bool validB = b.status == kValid;
    // Only two valid runs go to the dial-in rules; if just one is valid it wins, and with neither
    // valid there is no winner.
    if (validA && validB) {
        const auto step = decision::decideDialIn(a, b);
        // An absent step and a step without a winner both end as no winner.
        return step ? step->winner : std::nullopt;
    }
    if (validA) return Lane::A;
    if (validB) return Lane::B;
    return std::nullopt;
}

void showDialIn(ScreenModel& screen, const RacePair& pair) {
    clearDialIn(screen);
    const QString statusA = screen.text(QStringLiteral("lblStatusA"));
    const QString statusB = screen.text(QStringLiteral("lblStatusB"));
    const decision::LaneRun a = deskRunOf(Lane::A, pair.a, statusA);
    const decision::LaneRun b = deskRunOf(Lane::B, pair.b, statusB);
    for (const Lane lane : {Lane::A, Lane::B}) {
        const decision::LaneRun& run = lane == Lane::A ? a : b;
        // Package and breakout appear per lane, only for a valid lane that races on a dial-in.
        if (!racesOnDialIn(pair.lane(lane)) || run.status != kValid) continue;
        screen.setText(item("lblPacote", lane), QStringLiteral("Pacote ") + secondsText(decision::packageOf(run)));
        if (decision::brokeOut(run)) screen.setText(item("lblQuebra", lane), QStringLiteral("QUEBROU"));
    }
    // The margin needs a dial-in race in which both lanes race on a dial-in.
    if (!decision::dialInRace(pair) || !racesOnDialIn(pair.a) || !racesOnDialIn(pair.b)) return;
    if (const auto margin = decision::marginOf(a, b))
        screen.setText(QStringLiteral("lblVantagem"), QStringLiteral("Vantagem ") + secondsText(*margin));
}

void clearDialIn(ScreenModel& screen) {
    for (const Lane lane : {Lane::A, Lane::B}) {
        screen.setText(item("lblPacote", lane), QString());
        screen.setText(item("lblQuebra", lane), QString());
    }
    screen.setText(QStringLiteral("lblVantagem"), QString());
}

QString secondsText(double seconds) { return numtext::commaText(seconds, QStringLiteral("0.000")); }

}  // namespace dialin
