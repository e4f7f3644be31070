#pragma once
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/shared_attempt/store/attempt_bundle.h"
#include "app/widgets/attempt/section_plan.h"


// Plays a test as consecutive sections, each with its own countdown, on the shared attempt
// screen: builds the bundle of the current section, takes the screen's hooks, runs the
// countdown and the pause between sections, and hands back to the host after the last one.
// Every section ends exactly once, whichever of its time-out and a confirmed submission comes
// first; a finished section is never entered again.
class SectionedAttemptState : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTransitionMs = 3000;

    struct Inputs {
        AttemptMode mode = AttemptMode::test;
        QString examId;
        QString sessionId;
        QString title;
        QList<AttemptQuestion> questions;  // every section's, in order
        QList<SectionPlan> sections;       // non-empty
        // Every answer, with the attempt's clock then: the time its sections have used.
        std::function<void(int absoluteIndex, const QString& key, qint64 elapsedMs)> onAnswer;
        std::function<void(int absoluteIndex)> onQuestionChanged;
        std::function<void()> onExit;  // may be empty
        std::function<void()> onFinalSubmit;
        // Saves where the attempt stands (after a section starts, every answer, move, mark and
        // guess, and every fifth second of a countdown). One call carries the whole state, so a
        // writer stores it in one write.
        std::function<void(const SectionedProgress&)> saveProgress;
        // Forgets the saved progress once the last section has ended.
        std::function<void()> clearProgress;
        // Where to continue; all absent for a fresh start.
        std::optional<int> resumeSectionIndex;
        std::optional<int> resumeQuestionIndex;
        std::optional<int> resumeRemainingSeconds;
        std::optional<int> resumeUsedSeconds;  // the time used before, this section's part included
        QHash<int, QString> resumeAnswers;
        QSet<int> resumeMarked;
        QSet<int> resumeGuessed;
    };

    // The confirmation the screen shows before a section (or the exam) is submitted.
    struct SubmitConfirmation {
        int sectionIndex = 0;
        bool isFinal = false;
        QString title;
        QString body;
        QString confirmLabel;
    };

    struct Transition {
        int from = 0;
        int to = 0;
    };

    explicit SectionedAttemptState(Inputs inputs, QObject* parent = nullptr);

    // Closed with its page (the window closing, the program quitting) while a section runs: the

    // section's clock is kept as it stands, not at its last five-second save.

    ~SectionedAttemptState() override;

    // Starts the first (or the resumed) section.
    void start();
    // While `held` answers true the section's clock stands still (the screen's tour is up).
    void setHeld(std::function<bool()> held) { held_ = std::move(held); }

    AttemptBundle bundle() const;
    SectionedProgress progress() const;
    int sectionIndex() const { return section_; }
    int questionIndex() const { return question_; }
    int remainingSeconds() const { return remaining_; }
    // The time the sections have used: each ended one's and the current one's so far. A timed
    // section counts what its clock ran; one without a limit the time it was open.
    int usedSeconds() const;
    bool hasCountdown() const { return ticking_; }
    std::optional<Transition> transition() const { return transition_; }
    bool isFinished() const { return finished_; }

    // The bundle's submit: what to ask before ending the current section.
    SubmitConfirmation submitConfirmation() const;
    // The student confirmed the question asked for `sectionIndex`; ignored when that section has
    // already ended (its time ran out while the dialog was open).
    void confirmSubmit(int sectionIndex);

    // "45s", "25m", "1h", "1h 30m".
    static QString formatDuration(int seconds);
    // The section dot to highlight for the section about to start: the one whose letter ends the
    // label; none when the label ends in no section letter.
    static std::optional<int> highlightedDot(const QString& nextLabel, int sectionCount);

signals:
    // The bundle or the transition changed: draw again.
    void changed();
    // A second of the section's countdown passed; nothing else changed.
    void clockChanged();
    // A confirmation is due (the bundle's submit was called).
    void confirmationRequested(const SubmitConfirmation& confirmation);

private:
    void initSection(int index);
    void startTicker();
    void tick();
    void endSection();
    void save() const;
    int totalRemainingSeconds() const;
    int usedInSection() const;
    const SectionPlan& current() const { return in_.sections.at(section_); }

    Inputs in_;
    int section_ = 0;
    int question_ = 0;
    int remaining_ = 0;
    bool ticking_ = false;
    bool ending_ = false;  // the current section is ending (transition or hand-back under way)
    bool finished_ = false;
    int usedBefore_ = 0;            // seconds used by the sections that have ended
    qint64 sectionOpenedMs_ = 0;    // monotonic time the current section started (or resumed)
    int sectionUsedAtOpen_ = 0;     // what an untimed resumed section had used before
    std::optional<Transition> transition_;
    QHash<int, QString> answers_;
    QSet<int> marked_;
    QSet<int> guessed_;
    ClockTicker ticker_;
    std::function<bool()> held_;
};
