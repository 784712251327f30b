/*
 * Encodes a QImage as a JPEG file through libjpeg. writeJpeg packs the image into a tight RGB
 * buffer, opens the file and hands both to encode, which runs the compressor under a setjmp guard.
 * Errors inside libjpeg jump back to that guard instead of ending the process. On any failure the
 * partial file is removed and a message is returned.
 */
#include "JpegWriter.h"

#include <QFile>
#include <QFileInfo>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace media {

namespace {

struct ErrorManager {
    // base must stay the first member, because jpegFailed casts the jpeg_error_mgr pointer back to
    // ErrorManager to reach jump.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
void jpegMessage(j_common_ptr) {}

/// The libjpeg part alone, with nothing to unwind across its long jumps.
bool encode(FILE* file, int w, int h, const unsigned char* rgb, int quality) {
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFailed;
    errors.base.output_message = jpegMessage;
    // setjmp returns 0 here; a libjpeg error jumps back with 1, and the compressor is freed.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(info.next_scanline) * size_t(w) * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

QString writeJpeg(const QImage& image, const QString& path, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // QImage pads each scanline to 4 bytes, so the rows are copied into a packed buffer: a
    // 1053-pixel row needs 3159 bytes but is stored in 3160.
    std::vector<unsigned char> pixels(size_t(rgb.width()) * size_t(rgb.height()) * 3);
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), size_t(rgb.width()) * 3,
                    pixels.data() + size_t(y) * size_t(rgb.width()) * 3);

    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return QStringLiteral("Error Opening File ") + path + u'!';
    const bool encoded = encode(file, rgb.width(), rgb.height(), pixels.data(), quality);
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        // A half-written picture must not pass for a finished one; only a
        // plain file is removed, never a device the path may name.
        if (QFileInfo(path).isFile()) QFile::remove(path);
        return QStringLiteral("Error Writing JPEG File!");
    }
    return {};
}

}  // namespace media
