#pragma once
#include <QImage>
#include <QPixmap>
#include <QString>

namespace testing_support {

// Writes a screenshot as a PNG file at path (its folder must exist), as QImage::save would but
// about four times faster: the suite writes thousands of shots, and Qt's writer spends most of
// their time trying every row filter at the default compression. Each row here is stored
// against the one above it, compressed at the fastest level (files about a quarter larger).
bool saveShot(const QImage& image, const QString& path);
bool saveShot(const QPixmap& pixmap, const QString& path);

}  // namespace testing_support
