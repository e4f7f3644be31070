#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <optional>

class Preferences;

// How much of the stem marker styling a student wants to see, from everything to nothing.
enum class StemFormattingLevel { full, simplified, minimal, off };

// "full", "simplified", "minimal", "off": the names stored under the preference.
APP_EXPORT QString stemFormattingLevelName(StemFormattingLevel level);
APP_EXPORT std::optional<StemFormattingLevel> stemFormattingLevelFromName(const QString& name);

// The student's stem formatting level, kept under "stem_formatting_level_v1". Starts at `full`
// and not loaded; every stem view on screen follows `levelChanged`.
class APP_EXPORT StemFormattingService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKey = "stem_formatting_level_v1";

    explicit StemFormattingService(Preferences& preferences, QObject* parent = nullptr);

    StemFormattingLevel level() const { return level_; }
    bool isLoaded() const { return loaded_; }
    // Reads the stored level once; an unknown or missing value keeps the current one, and so
    // does a level set before the load (the stored value is older than that choice). Marks the
    // service loaded and tells the listeners either way.
    void load();
    // Changes the level (listeners are told at once) and stores its name; a failed write is
    // ignored (the new level stays in force for this run).
    void setLevel(StemFormattingLevel level);

signals:
    // After every change and after a load.
    void levelChanged();

private:
    Preferences& preferences_;
    StemFormattingLevel level_ = StemFormattingLevel::full;
    bool loaded_ = false;
    bool chosenThisRun_ = false;  // set by setLevel; the stored level no longer replaces it
};
