#pragma once

#include <QImage>
#include <QString>

namespace media {

/// Writes `image` as an 8-bit RGBA PNG for video overlays: pure black
/// (0, 0, 0) becomes fully transparent, every other pixel fully opaque, and
/// one uncompressed "Software" text names the writer. Returns an empty text
/// on success, otherwise the message for the operator.
QString writeOverlayPng(const QImage& image, const QString& path);

/// The name the PNG files carry in their "Software" text.
QString pngSoftwareName();

}  // namespace media
