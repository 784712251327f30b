#include "PairSnapshot.h"

#include "race/DialInDesk.h"
#include "race/RacePair.h"
#include "race/ScreenModel.h"

#include <QJsonArray>

namespace live {
namespace {

// Screen items of a lane, by the stem before the lane letter, and the key
// each has on the page.
const struct {
    const char* item;
    const char* key;
} kLaneItems[] = {
    {"edtPlaca", "numero"},   {"lblPiloto", "piloto"},  {"lblVeiculo", "veiculo"},
    {"lblCateg", "categoria"}, {"lblR", "reacao"},       {"lblP", "t60"},
    {"lbl50", "parcial1"},    {"lbl100", "parcial2"},   {"lblPista", "tempoPista"},
    {"lblF", "total"},        {"lblV", "velocidade"},   {"lblStatus", "status"},
    {"lblPos", "posicao"},    {"lblPacote", "pacote"},  {"lblQuebra", "quebra"},
};

QString textOf(const ScreenModel& screen, const QString& name) {
    return screen.has(name) ? screen.text(name) : QString();
}

/// The lane that won: the saved position first; before the save, the
/// smaller final time once both lanes finished, never a lane that fouled.
QString winner(const ScreenModel& screen, const RacePair& pair) {
    // A dial-in pair is won on package and breakout, not by a position in the category.
    if (decision::dialInRace(pair)) {
        // A lane still running may yet reach the line first.
        for (const LaneState* l : {&pair.a, &pair.b})
            if (l->finalTime <= 0 && l->foulFlag != u"S") return {};
        const auto lane = dialin::finishWinner(pair, textOf(screen, QStringLiteral("lblStatusA")),
                                               textOf(screen, QStringLiteral("lblStatusB")));
        return lane ? laneLetter(*lane) : QString();
    }
    for (const Lane lane : {Lane::A, Lane::B})
        if (textOf(screen, QStringLiteral("lblPos") + laneLetter(lane)).startsWith(u'1'))
            return laneLetter(lane);
    const LaneState& a = pair.a;
    const LaneState& b = pair.b;
    const bool foulA = a.foulFlag == u"S";
    const bool foulB = b.foulFlag == u"S";
    if (foulA != foulB && (a.finalTime > 0 || b.finalTime > 0))
        return foulA ? QStringLiteral("B") : QStringLiteral("A");
    if (a.finalTime > 0 && b.finalTime > 0 && a.finalTime != b.finalTime)
        return a.finalTime < b.finalTime ? QStringLiteral("A") : QStringLiteral("B");
    return {};
}

}  // namespace

QJsonObject pairSnapshot(const ScreenModel& screen, const RacePair& pair) {
    QJsonArray lanes;
    for (const Lane lane : {Lane::A, Lane::B}) {
        const QString x = laneLetter(lane);
        QJsonObject l;
        l.insert(QStringLiteral("pista"), x);
        for (const auto& i : kLaneItems)
            l.insert(QLatin1String(i.key), textOf(screen, QLatin1String(i.item) + x));
        lanes.append(l);
    }
    return {{QStringLiteral("tipo"), QStringLiteral("agora")},
            {QStringLiteral("parcial1"), textOf(screen, QStringLiteral("lbl50m"))},
            {QStringLiteral("parcial2"), textOf(screen, QStringLiteral("lbl100m"))},
            {QStringLiteral("pistas"), lanes},
            {QStringLiteral("vantagem"), textOf(screen, QStringLiteral("lblVantagem"))},
            {QStringLiteral("vencedor"), winner(screen, pair)}};
}

bool affectsSnapshot(const QString& name) {
    if (name == u"lbl50m" || name == u"lbl100m" || name == u"lblVantagem")
        return true;
    if (!name.endsWith(u'A') && !name.endsWith(u'B'))
        return false;
    const QStringView stem = QStringView(name).chopped(1);
    for (const auto& i : kLaneItems)
        if (stem == QLatin1String(i.item))
            return true;
    return false;
}

}  // namespace live
