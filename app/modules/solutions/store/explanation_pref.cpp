/*
 * Keeps the chosen explanation mode in memory, reads it from the preferences once and writes each
 * change back.
 */
#include "app/modules/solutions/store/explanation_pref.h"

#include "app/services/storage/preferences.h"

ExplanationPref::ExplanationPref(Preferences& preferences, QObject* parent) : QObject(parent), preferences_(preferences) {}

void ExplanationPref::load() {
    if (loaded_) return;
    const auto stored = preferences_.getString(QString::fromLatin1(kKey));
    mode_ = stored && *stored == QLatin1String("concise") ? ExplanationMode::concise : ExplanationMode::original;
    // Set before the signal, so a slot that calls load again returns at once.
    loaded_ = true;
    emit modeChanged(mode_);
}

void ExplanationPref::set(ExplanationMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    emit modeChanged(mode_);
    preferences_.setString(QString::fromLatin1(kKey), mode == ExplanationMode::concise ? QStringLiteral("concise") : QStringLiteral("original"));
}
