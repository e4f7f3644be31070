/*
 * Holds the reading preferences in memory and mirrors them to the preferences store. load fills
 * the fields once, and each setter changes one field and passes through saveAndNotify, which
 * writes the whole set and signals. Because of that, load has to run before the first setter:
 * otherwise the defaults of the other six fields would overwrite their stored values.
 */
#include "app/modules/review_queue/store/reading_prefs.h"

#include <algorithm>

#include "app/services/storage/preferences.h"

namespace {
// These strings are the names under which the values are stored; changing one makes the saved
// setting read as absent, and its default applies.
const QString kReadingFocus = QStringLiteral("mcq_focus_mode");
const QString kReadingAdvance = QStringLiteral("mcq_auto_advance");
const QString kReadingAdvanceSecs = QStringLiteral("mcq_auto_advance_secs");
const QString kReadingSpeed = QStringLiteral("mcq_speed_reading");
const QString kReadingWpm = QStringLiteral("mcq_speed_wpm");
const QString kReadingConfidence = QStringLiteral("mcq_prompt_confidence");
const QString kReadingTts = QStringLiteral("mcq_tts_auto_start");
}  // namespace

ReadingPrefs::ReadingPrefs(Preferences* store, QObject* parent) : QObject(parent), store_(store) {}

Preferences& ReadingPrefs::store() const { return store_ ? *store_ : Preferences::instance(); }

void ReadingPrefs::load() {
    if (loaded_) return;
    const Preferences& p = store();
    focusMode_ = p.getBool(kReadingFocus).value_or(false);
    autoAdvance_ = p.getBool(kReadingAdvance).value_or(false);
    autoAdvanceSeconds_ = int(p.getInt(kReadingAdvanceSecs).value_or(8));
    speedReading_ = p.getBool(kReadingSpeed).value_or(false);
    wpm_ = int(p.getInt(kReadingWpm).value_or(350));
    promptConfidence_ = p.getBool(kReadingConfidence).value_or(true);
    ttsAutoStart_ = p.getBool(kReadingTts).value_or(false);
    // Set before the signal, so a listener that calls load() again returns at once instead of
    // reading and signalling in a loop.
    loaded_ = true;
    emit changed();
}

// All seven keys, whichever changed: the file always holds one consistent set.
void ReadingPrefs::saveAndNotify() {
    Preferences& p = store();
    p.setBool(kReadingFocus, focusMode_);
    p.setBool(kReadingAdvance, autoAdvance_);
    p.setInt(kReadingAdvanceSecs, autoAdvanceSeconds_);
    p.setBool(kReadingSpeed, speedReading_);
    p.setInt(kReadingWpm, wpm_);
    p.setBool(kReadingConfidence, promptConfidence_);
    p.setBool(kReadingTts, ttsAutoStart_);
    // Sent after the writes, so a listener that reads the store finds the new values. It is sent
    // even when a setter was given the value already held.
    emit changed();
}

void ReadingPrefs::setFocusMode(bool on) {
    focusMode_ = on;
    saveAndNotify();
}

void ReadingPrefs::setAutoAdvance(bool on) {
    autoAdvance_ = on;
    saveAndNotify();
}

void ReadingPrefs::setAutoAdvanceSeconds(int seconds) {
    // Out-of-range input is moved to the nearest limit, not refused: 60 is kept as 30 and 1 as 3.
    autoAdvanceSeconds_ = std::clamp(seconds, kMinAdvanceSeconds, kMaxAdvanceSeconds);
    saveAndNotify();
}

void ReadingPrefs::setSpeedReading(bool on) {
    speedReading_ = on;
    saveAndNotify();
}

void ReadingPrefs::setWpm(int wpm) {
    // Likewise, 100 is kept as 150 and 900 as 700.
    wpm_ = std::clamp(wpm, kMinWpm, kMaxWpm);
    saveAndNotify();
}

void ReadingPrefs::setPromptConfidence(bool on) {
    promptConfidence_ = on;
    saveAndNotify();
}

void ReadingPrefs::setTtsAutoStart(bool on) {
    ttsAutoStart_ = on;
    saveAndNotify();
}
