/*
 * Holds the text scale in memory and keeps it in step with the preferences. load() reads the
 * stored value once, set() changes and stores it, and keepStored() restores the key after a
 * removal.
 */
#include "app/services/engagement/app_text_scale_pref.h"

#include <cmath>

#include "app/services/storage/preferences.h"

AppTextScalePref::AppTextScalePref(Preferences* preferences, QObject* parent) : QObject(parent), preferences_(preferences) {
    connect(&store(), &Preferences::changed, this, &AppTextScalePref::keepStored);
}

Preferences& AppTextScalePref::store() const { return preferences_ ? *preferences_ : Preferences::instance(); }

// The scale in force outlives the removal of its key: it is written back (the default needs no key).
void AppTextScalePref::keepStored(const QString& key) {
    // Once the key is back, contains() ends any further round that the write below sets off.
    if (!loaded_ || key != QLatin1String(kKey) || scale_ == 1.0 || store().contains(key)) return;
    store().setDouble(key, scale_);
}

void AppTextScalePref::load() {
    if (loaded_) return;
    Preferences& prefs = store();
    if (const auto stored = prefs.getDouble(QLatin1String(kKey))) {
        scale_ = std::clamp(*stored, kMin, kMax);
    } else if (const auto legacy = prefs.getDouble(QLatin1String(kLegacyKey))) {
        scale_ = std::clamp(*legacy, kMin, kMax);
        // Copied to the new key, so later loads no longer depend on the older one.
        prefs.setDouble(QLatin1String(kKey), scale_);
    }
    loaded_ = true;
    // Sent even when nothing was stored, so listeners learn that loading is done.
    emit scaleChanged(scale_);
}

void AppTextScalePref::set(double scale) {
    const double clamped = std::clamp(scale, kMin, kMax);
    // Compared after clamping: asking for 3.0 at 2.0 changes nothing.
    if (clamped == scale_) return;
    scale_ = clamped;
    emit scaleChanged(scale_);
    store().setDouble(QLatin1String(kKey), scale_);
}

QString AppTextScalePref::label() const { return QString::number(qint64(std::round(scale_ * 100))) + QLatin1Char('%'); }
