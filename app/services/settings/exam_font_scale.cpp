/*
 * Keeps the exam text scale on one of four exact steps. Loading and setting check against the same
 * list, so the held value never leaves it.
 */
#include "app/services/settings/exam_font_scale.h"

#include "app/services/storage/preferences.h"

const QList<double>& ExamFontScale::allowedValues() {
    static const QList<double> values{0.85, 1.0, 1.15, 1.3};
    return values;
}

ExamFontScale::ExamFontScale(Preferences& preferences, QObject* parent) : QObject(parent), preferences_(preferences) {}

void ExamFontScale::load() {
    const auto stored = preferences_.getDouble(QString::fromLatin1(kKey));
    if (stored && allowedValues().contains(*stored) && *stored != scale_) {
        scale_ = *stored;
        emit scaleChanged(scale_);
    }
}

void ExamFontScale::setScale(double value) {
    if (!allowedValues().contains(value)) return;
    // Compared before the assignment: choosing the current step again sends no signal, but is
    // still stored.
    const bool changed = value != scale_;
    scale_ = value;
    if (changed) emit scaleChanged(scale_);
    preferences_.setDouble(QString::fromLatin1(kKey), value);
}
