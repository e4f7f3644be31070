#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>

#include "app/widgets/exam_palette_colors.h"

// "QuestionStatus.notVisited", … (logs, tests).
APP_EXPORT QString questionStatusName(QuestionStatus status);

// One cell of the compact palettes and the desktop question map.
struct APP_EXPORT MiniPaletteCellState {
    int index = 0;  // the cell shows index + 1
    bool isAnswered = false;
    bool isCurrent = false;
    bool isMarked = false;
    bool isGuess = false;
    bool isSkipped = false;

    // Marked wins over answered, answered over skipped; the guess flag never changes it.
    QuestionStatus toStatus() const;
};

// The counts of one palette.
struct APP_EXPORT PaletteStats {
    int total = 0;
    int answered = 0;
    int marked = 0;
    int skipped = 0;
    int notVisited = 0;
    int guessed = 0;
    int markedWithAnswer = 0;

    struct Entry {
        QuestionStatus status;
        bool isGuess = false;
        bool hasAnswer = false;
    };
    // A marked question counts as marked (and with answer), never as answered; guesses count
    // only on answered and marked entries.
    static PaletteStats from(const QList<Entry>& entries);
    bool operator==(const PaletteStats&) const = default;
};

// Where the compact strip scrolls to bring cell `index` to the middle of a viewport this wide,
// clamped to the scroll range (cells 36 wide, 6 apart).
APP_EXPORT double miniStripScrollTarget(int index, double viewportWidth, double maxExtent);

// The section status overview row of the section-wise exam.
enum class SectionDisplayStatus { locked, inProgress, submitted };
APP_EXPORT QString sectionDisplayStatusName(SectionDisplayStatus status);
struct APP_EXPORT SectionDisplayInfo {
    QString name;
    int questionCount = 0;
    int answeredCount = 0;
    SectionDisplayStatus status = SectionDisplayStatus::locked;
};
