/*
 * Decides, from stored runs alone, what a strip or card shows: which runs race together on each
 * lane, which badge each lane gets, and the texts for names, numbers, times, moments and file
 * names. No function here has side effects; each works on its arguments and a few constants.
 * laneRuns and badgesFor carry the race logic. The text helpers share withComma and missing, so
 * every figure uses a decimal comma and shows empty for a null value.
 */
#include "TimeImageRules.h"

#include <QRegularExpression>
#include <cmath>

namespace media {

namespace {

constexpr int kPairingSeconds = 10;
constexpr double kShownAbove = 3.0;

bool onLane(const StripRun& run, Lane lane) {
    // Lane A is the side starting with E and lane B the side starting with D, in either case. An
    // empty side gives a null QChar, which matches neither lane.
    const QChar first = run.side.isEmpty() ? QChar() : run.side.at(0).toUpper();
    return first == (lane == Lane::A ? u'E' : u'D');
}

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    return digits;
}

QString withComma(QString text) { return text.replace(u'.', u','); }

bool missing(const QVariant& v) { return !v.isValid() || v.isNull(); }

}  // namespace

QList<StripRun> laneRuns(const QList<StripRun>& runs, const QDate& date, const QTime& time,
                         Lane lane) {
    QList<StripRun> found;
    for (const StripRun& run : runs) {
        // Writing !(tfinal > 3) also drops a NaN total, which a plain tfinal <= 3 test would keep.
        if (run.date != date || !onLane(run, lane) || run.sharkTank || !(run.tfinal > kShownAbove))
            continue;
        // secsTo ignores the date, and abs makes the window symmetric: runs at 14:00:00 and
        // 14:00:09 pair, but 14:00:10 does not.
        if (std::abs(run.time.secsTo(time)) >= kPairingSeconds) continue;
        found << run;
    }
    // stable_sort keeps the input order of runs with equal codes.
    std::stable_sort(found.begin(), found.end(),
                     [](const StripRun& x, const StripRun& y) { return x.code < y.code; });
    return found;
}

LaneBadges badgesFor(const StripRun* a, const StripRun* b) {
    static const QString valid = QStringLiteral("Valido");
    static const QString foul = QStringLiteral("Queimou");
    static const QString out = QStringLiteral("Desclass");
    LaneBadges badges;
    // A win by time needs both lanes valid; equal totals give no winner.
    if (a && b && a->status == valid && b->status == valid) {
        if (a->tfinal < b->tfinal) badges.a = Badge::Won;
        else if (b->tfinal < a->tfinal) badges.b = Badge::Won;
    }
    // One badge per lane: a later rule replaces what an earlier one set.
    const auto own = [&](const StripRun* run, Badge& badge) {
        if (!run) return;
        // A foul or a disqualification replaces any time win set just above.
        if (run->status == foul) badge = Badge::Foul;
        else if (run->status == out) badge = Badge::Disqualified;
    };
    own(a, badges.a);
    own(b, badges.b);
    const auto beaten = [&](const StripRun* run) {
        return run && (run->status == foul || run->status == out);
    };
    // A valid lane whose opponent fouled or was disqualified wins even when slower. A valid at 9,8
    // s against B Queimou at 9,1 s gives A Won and B Foul.
    if (a && a->status == valid && beaten(b)) badges.a = Badge::Won;
    if (b && b->status == valid && beaten(a)) badges.b = Badge::Won;
    return badges;
}

QString pilotDisplayName(const QString& piloto) {
    const QStringList words = piloto.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return {};
    // A single word, or a name whose first and last words match, is shown once. "Ana Maria Souza"
    // gives "Ana Souza".
    if (words.first() == words.last()) return words.first();
    return words.first() + u' ' + words.last();
}

QString numberLine(const StripRun& run) {
    return u'#' + run.placa + QStringLiteral(" | ") + run.categoria;
}

QString stripBaseName(const QDate& date, const QTime& time, const StripRun* a, const StripRun* b) {
    // Keeps only the digits of each part, so the slashes and colons drop out and the name starts
    // ddMMyyyy-hhmmss.
    QString name = digitsOf(date.toString(QStringLiteral("dd/MM/yyyy"))) + u'-' +
                   digitsOf(time.toString(QStringLiteral("hh:mm:ss")));
    if (a) name += QStringLiteral(" #") + a->placa + QStringLiteral(" - ") + a->sigla;
    if (b) name += QStringLiteral(" x #") + b->placa + QStringLiteral(" - ") + b->sigla;
    // fileSafe runs on the whole name, so a slash in a plate or sigla becomes '-'.
    return fileSafe(name);
}

QString stripMomentText(const QDate& date, const QTime& time) {
    return date.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" - ") +
           time.toString(QStringLiteral("hh:mm"));
}

QString timeText(const QVariant& seconds) {
    // 'f' with three decimals rounds, so 12.3456 gives 12,346.
    return missing(seconds) ? QString() : withComma(QString::number(seconds.toDouble(), 'f', 3));
}

QString speedText(const QVariant& kmh) {
    return missing(kmh) ? QString() : withComma(QString::number(kmh.toDouble(), 'f', 1));
}

QString storedNumberText(const QVariant& value) {
    // 'g' with 15 significant digits drops trailing zeros: 5.1 gives 5,1 and 123.45 gives 123,45.
    return missing(value) ? QString() : withComma(QString::number(value.toDouble(), 'g', 15));
}

QString fileSafe(const QString& text) {
    // Both slashes, the characters : * ? " < > | and control codes below 32 each become '-'.
    static const QRegularExpression refused(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString safe = text;
    safe.replace(refused, QStringLiteral("-"));
    // A lone . or .. would name the current or the parent folder, so it becomes '-'.
    if (safe == QStringLiteral(".") || safe == QStringLiteral("..")) safe = QStringLiteral("-");
    return safe;
}

}  // namespace media
