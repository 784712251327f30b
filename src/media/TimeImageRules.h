#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

/// What goes on the time pictures, decided without a window or a database:
/// lane pairing, badges, names, number texts and file names.
namespace media {

/// One stored run with the vehicle and category texts the strip shows.
struct StripRun {
    int code = 0;
    QDate date;
    QTime time;
    QString side;    // LADO_PISTA
    QString status;  // STATUS
    double tfinal = 0.0;
    bool sharkTank = false;
    int race = 0;
    QVariant reacao, tpes, t100, tpista, velFinal, tvelFinal;
    QString placa, veiculo, piloto, cidade, equipe, sigla, categoria;
};

enum class Lane { A, B };
enum class Badge { None, Won, Foul, Disqualified };

/// The runs of one lane that race with a run at `date` `time`: same date,
/// less than 10 s apart, on the lane's side, a total above 3 s and not a
/// shark-tank copy, in code order. The first one is the one shown.
QList<StripRun> laneRuns(const QList<StripRun>& runs, const QDate& date, const QTime& time, Lane lane);

struct LaneBadges {
    Badge a = Badge::None;
    Badge b = Badge::None;
};
/// The badge of each lane; a null pointer is a lane without a run.
LaneBadges badgesFor(const StripRun* a, const StripRun* b);

/// First word of the pilot's name, plus its last word when that is another word.
QString pilotDisplayName(const QString& piloto);
/// "#" + number + " | " + category name.
QString numberLine(const StripRun& run);

/// File name of a strip without folder and extension: date and time digits,
/// then " #<number> - <sigla>" for lane A and " x #<number> - <sigla>" for lane B.
QString stripBaseName(const QDate& date, const QTime& time, const StripRun* a, const StripRun* b);
/// "dd/mm/yy - hh:mm", the moment of the race shown under the logo.
QString stripMomentText(const QDate& date, const QTime& time);

/// A time with three decimals and a decimal comma; empty for a missing value.
QString timeText(const QVariant& seconds);
/// A speed with one decimal and a decimal comma; empty for a missing value.
QString speedText(const QVariant& kmh);
/// A number as the database holds it, with a decimal comma (no rounding).
QString storedNumberText(const QVariant& value);

/// `text` made safe as one file or folder name: path separators and the
/// characters file systems refuse become '-'.
QString fileSafe(const QString& text);

}  // namespace media
