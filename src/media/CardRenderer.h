#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QVariant>

namespace media {

/// What one vehicle card shows. Times are the entry's best valid run; a
/// missing run leaves them invalid and the time texts empty.
struct CardContent {
    QString championship, event, date;
    QString pilot, number, vehicle, sigla, category;
    QVariant reacao, tpes, t100, velFinal, tpista, tfinal;
    QImage photo;
};

inline constexpr int kCardWidth = 1053;
inline constexpr int kCardHeight = 600;
/// The photo area: a photo is scaled into it keeping its proportions, centred.
inline constexpr QSize kPhotoArea{509, 379};

/// The 1053x600 card.
QImage renderCard(const CardContent& card);

}  // namespace media
