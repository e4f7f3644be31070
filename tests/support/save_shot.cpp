#include "tests/support/save_shot.h"

#include <QFile>
#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace testing_support {

namespace {

// libpng reports an error by a long jump back to its caller; nothing with a destructor may live
// between the setjmp and the calls that can jump, hence this plain function.
bool writeRows(FILE* file, const QImage& image, bool alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) png_write_row(png, image.constScanLine(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool saveShot(const QImage& image, const QString& path) {
    if (image.isNull()) return false;
    const bool alpha = image.hasAlphaChannel();
    const QImage rows = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    const bool written = writeRows(file, rows, alpha);
    return std::fclose(file) == 0 && written;
}

bool saveShot(const QPixmap& pixmap, const QString& path) {
    return saveShot(pixmap.toImage(), path);
}

}  // namespace testing_support
