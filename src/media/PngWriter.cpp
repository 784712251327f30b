#include "PngWriter.h"

#include <QFile>
#include <QFileInfo>
#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <vector>

namespace media {

namespace {

void pngFailed(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void pngWarned(png_structp, png_const_charp) {}

/// The rows as RGBA, black keyed out. Built before libpng starts so nothing
/// that needs unwinding lives across its long jumps.
std::vector<png_byte> keyedRows(const QImage& source) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    std::vector<png_byte> out(size_t(w) * size_t(h) * 4);
    png_byte* o = out.data();
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x];
            o[0] = png_byte(qRed(c));
            o[1] = png_byte(qGreen(c));
            o[2] = png_byte(qBlue(c));
            o[3] = (c & 0xffffffu) == 0 ? 0 : 255;
            o += 4;
        }
    }
    return out;
}

/// The libpng part alone: false when encoding failed.
bool encode(FILE* file, int w, int h, png_byte* pixels, png_bytep* rows, const char* software) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<png_charp>("Software");
    text.text = const_cast<png_charp>(software);
    png_set_text(png, info, &text, 1);
    // Fast deflate with one row filter: the strips are mostly flat colour and
    // black, so this costs a few percent in size and saves most of the time.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    for (int y = 0; y < h; ++y) rows[y] = pixels + size_t(y) * size_t(w) * 4;
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

QString pngSoftwareName() { return QStringLiteral("VUD - Imagem Tempo Videos"); }

QString writeOverlayPng(const QImage& image, const QString& path) {
    const QString failedOpen = QStringLiteral("Error Opening File ") + path + u'!';
    const QString failedWrite = QStringLiteral("Error Writing PNG File!");
    if (image.isNull()) return failedWrite;
    std::vector<png_byte> pixels = keyedRows(image);
    std::vector<png_bytep> rows(size_t(image.height()));
    const QByteArray software = pngSoftwareName().toLatin1();

    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return failedOpen;
    const bool encoded =
        encode(file, image.width(), image.height(), pixels.data(), rows.data(), software.constData());
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        // A half-written picture must not pass for a finished one; only a
        // plain file is removed, never a device the path may name.
        if (QFileInfo(path).isFile()) QFile::remove(path);
        return failedWrite;
    }
    return {};
}

}  // namespace media
