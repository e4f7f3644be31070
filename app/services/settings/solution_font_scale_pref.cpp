#include "app/services/settings/solution_font_scale_pref.h"

#include <algorithm>

#include "app/services/storage/preferences.h"

SolutionFontScalePref::SolutionFontScalePref(Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {}

void SolutionFontScalePref::load() {
    // Storage is read once per instance: later calls would only undo a change made through set.
    if (loaded_) return;
    const auto stored = preferences_.getDouble(QString::fromLatin1(kKey));
    // An out-of-range value is replaced, not clamped: it was never a choice the sheet offered.
    value_ = stored && *stored >= kMin && *stored <= kMax ? *stored : kMin;
    loaded_ = true;
    // Announced even when unchanged, so a listener waiting for the first value hears it.
    emit valueChanged(value_);
}

void SolutionFontScalePref::set(double value) {
    const double clamped = std::clamp(value, kMin, kMax);
    if (clamped == value_) return;
    value_ = clamped;
    emit valueChanged(value_);
    preferences_.setDouble(QString::fromLatin1(kKey), value_);
}
