#pragma once
// The shared attempt screen and its input: the one header other modules include.
//
// A host builds an AttemptBundle (AttemptBundleBuilder) with its hooks and shows the screen with
// it; every user action comes back through a hook and the host answers with a new bundle.
#include <QCoroTask>
#include <functional>
#include <QHash>
#include <QSet>

#include "app/modules/shared_attempt/store/attempt_bundle.h"
#include "app/modules/shared_attempt/store/attempt_engine_mirror.h"
#include "app/modules/shared_attempt/store/attempt_screen_state.h"
#include "app/modules/shared_attempt/store/attempt_session_record.h"
#include "app/modules/shared_attempt/store/distribution_wording.h"
#include "app/modules/shared_attempt/store/q_palette_model.h"
#include "app/services/question_insights/distribution_insight_service.h"
#include "app/services/question_insights/question_stats_service.h"
#include "app/widgets/attempt/section_plan.h"

class QWidget;

// Where a sectioned attempt stands, as its host saves it for resuming: the position and time,
// and the answers, review marks and guesses given so far (absolute question indices).
struct SectionedProgress {
    int sectionIndex = 0;
    int questionIndex = 0;  // absolute
    int sectionRemainingSeconds = 0;
    int usedSeconds = 0;  // the time the attempt's sections have used, the current one's so far
    QHash<int, QString> answers;
    QSet<int> marked;
    QSet<int> guessed;
};

namespace shared_attempt {

// The attempt screen showing `bundle` (made by a function, so that a store of another module can
// include this header without widgets).
QWidget* createAttemptScreen(AttemptBundle bundle, QWidget* parent = nullptr);
// Hands a screen made by createAttemptScreen the host's new bundle.
void showBundle(QWidget* screen, AttemptBundle bundle);
// The time left that a screen made by createAttemptScreen shows, as its host's clock ticks
// (none hides the chip), without building the page again.
void setClock(QWidget* screen, std::optional<int> remainingSeconds);
// Whether the host's countdown stands still now: while the screen's tour is offered or walked,
// the seconds are the student's own, not the exam's.
bool clockHeld(const QWidget* screen);
// The time on the question a screen made by createAttemptScreen shows (0 for another widget).
qint64 questionElapsedMs(QWidget* screen);

// What the shared question palette shows: the cells of `items` in `context`, the current one
// highlighted, and, as asked, the counts line, the context's own filter chips (when it offers
// more than one; `filter` chosen, `onFilter` told of a new pick) and one scrolling row in place
// of the wrapping grid.
struct PaletteProps {
    QPaletteContext context = QPaletteContext::practice;
    QList<QPaletteItem> items;
    std::function<void(int)> onTap;  // the tapped cell's position in `items`
    std::optional<int> currentIndex;
    bool showSummary = false;
    bool showFilters = false;
    bool scrollable = false;
    QPaletteFilter filter = QPaletteFilter::all;
    std::function<void(QPaletteFilter)> onFilter;
};
QWidget* createQuestionPalette(PaletteProps props, QWidget* parent = nullptr);

// A test played section by section, each section with its own countdown.
struct SectionedLaunch {
    AttemptMode mode = AttemptMode::test;
    QString examId;
    QString userExamId;
    QString title;
    QList<AttemptQuestion> questions;
    QList<SectionPlan> sections;  // non-empty
    // Every answer: the absolute question index, the option key and the attempt's clock then
    // (the time its sections have used).
    std::function<void(int index, const QString& key, qint64 elapsedMs)> onAnswer;
    // After the last section ends (confirmed, or its time ran out).
    std::function<void()> onFinish;
    std::function<void()> onExit;
    // Where the attempt stands, after every change (for resuming), and its end (forget it).
    std::function<void(const SectionedProgress&)> saveProgress;
    std::function<void()> clearProgress;
    // Where a resumed attempt continues; absent for a fresh start.
    std::optional<SectionedProgress> resume;
};
QWidget* createSectionedAttempt(SectionedLaunch launch, QWidget* parent = nullptr);

// The confirmation before a timed test is submitted, over `context`: true when the student
// pressed "Submit"; false after "Cancel" or when the sheet was dismissed.
QCoro::Task<bool> confirmTestSubmission(QWidget* context, TestSubmissionSummary summary);

}  // namespace shared_attempt
