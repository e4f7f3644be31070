#include "app/services/settings/solution_font_scale_pref.h"

#include <algorithm>

#include "app/services/storage/preferences.h"

SolutionFontScalePref::SolutionFontScalePref(Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {}

void SolutionFontScalePref::load() {
    const auto stored = preferences_.getDouble(QString::fromLatin1(kKey));
    const double loaded = stored && *stored >= kMin && *stored <= kMax ? *stored : kMin;
    if (loaded == value_) return;
    value_ = loaded;
    emit valueChanged(value_);
}

void SolutionFontScalePref::set(double value) {
    const double clamped = std::clamp(value, kMin, kMax);
    if (clamped == value_) return;
    value_ = clamped;
    emit valueChanged(value_);
    preferences_.setDouble(QString::fromLatin1(kKey), value_);
}
