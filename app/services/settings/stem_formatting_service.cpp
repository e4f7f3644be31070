/*
 * Holds the stem formatting level, applies a change at once and stores it by name. A change made
 * before the load is flagged, so that a late load only announces it and does not read the store.
 */
#include "app/services/settings/stem_formatting_service.h"

#include "app/services/storage/preferences.h"

QString stemFormattingLevelName(StemFormattingLevel level) {
    switch (level) {
    case StemFormattingLevel::full: return QStringLiteral("full");
    case StemFormattingLevel::simplified: return QStringLiteral("simplified");
    case StemFormattingLevel::minimal: return QStringLiteral("minimal");
    case StemFormattingLevel::off: return QStringLiteral("off");
    }
    return {};
}

// Compares with the names the function above gives, so both directions agree; the match is exact,
// and "Full" gives nothing. A new level must be added to this list too, or its stored name is not
// recognised.
std::optional<StemFormattingLevel> stemFormattingLevelFromName(const QString& name) {
    for (StemFormattingLevel level : {StemFormattingLevel::full, StemFormattingLevel::simplified,
                                      StemFormattingLevel::minimal, StemFormattingLevel::off}) {
        if (stemFormattingLevelName(level) == name) return level;
    }
    return std::nullopt;
}

StemFormattingService::StemFormattingService(Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {}

void StemFormattingService::load() {
    if (loaded_) return;
    // A level the student chose in this run wins over whatever the store held before it.
    if (chosenThisRun_) {
        loaded_ = true;
        emit levelChanged();
        return;
    }
    if (const auto stored = preferences_.getString(QString::fromLatin1(kKey))) {
        if (const auto level = stemFormattingLevelFromName(*stored)) level_ = *level;
    }
    loaded_ = true;
    emit levelChanged();
}

void StemFormattingService::setLevel(StemFormattingLevel level) {
    if (level == level_) return;
    level_ = level;
    // Set before the signal, so a listener that calls load() in reply cannot bring the older
    // stored level back.
    chosenThisRun_ = true;
    emit levelChanged();
    preferences_.setString(QString::fromLatin1(kKey), stemFormattingLevelName(level));
}
