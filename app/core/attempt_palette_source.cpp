#include "app/core/attempt_palette_source.h"

AttemptPaletteSource::AttemptPaletteSource(Opener open, QObject* parent) : QObject(parent), open_(std::move(open)) {}

AttemptPaletteSource::~AttemptPaletteSource() = default;

void AttemptPaletteSource::open(QWidget* host, const QVariantMap& launchArguments) const {
    if (open_ && host) open_(host, launchArguments);
}
