#pragma once

#include "TimeImageRules.h"

#include <QImage>
#include <optional>

namespace media {

/// What one video strip shows: the run of each lane (none when the lane had
/// no run), their badges and the moment of the race.
struct StripContent {
    std::optional<StripRun> a, b;
    LaneBadges badges;
    QString moment;
};

inline constexpr int kStripWidth = 1680;
inline constexpr int kStripHeight = 149;

/// The strip content of a race from the lane runs found for it.
StripContent stripContent(const StripRun* a, const StripRun* b, const QDate& date, const QTime& time);

/// The 1680x149 strip on its black key background (opaque RGB).
QImage renderStrip(const StripContent& strip);

}  // namespace media
