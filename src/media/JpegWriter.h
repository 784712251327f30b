#pragma once

#include <QImage>
#include <QString>

namespace media {

/// Writes `image` as a baseline JPEG of the given quality through libjpeg.
/// Returns an empty text on success, otherwise the message for the operator.
QString writeJpeg(const QImage& image, const QString& path, int quality);

}  // namespace media
