#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/attempt_engine/store/iso_instant.h"

// The record of one timed attempt: its sections with one answer per question, where the student
// stands and its status. The engine owns the live record and changes it in place; the local exam
// store saves it as JSON text after every change; views read it through the engine.

// Stored by value name ("inProgress", …).
enum class ExamStatus { inProgress, completed, submitting, abandoned };
enum class SectionStatus { notStarted, inProgress, completed };

APP_EXPORT QString examStatusName(ExamStatus status);
APP_EXPORT QString sectionStatusName(SectionStatus status);

// One question's answer within its section.
struct APP_EXPORT QuestionAnswer {
    QString questionId;
    int questionIndex = 0;  // position within the section, from 0
    std::optional<QString> selectedOptionId;
    bool markedForReview = false;
    bool guessed = false;
    qint64 timeSpentSeconds = 0;
    std::optional<IsoInstant> answeredAt;
    // The option chosen before the last change of mind.
    std::optional<QString> previousOptionId;

    Json toJson() const;
    // Throws json_kit::ModelReadError on a missing or mistyped required key.
    static QuestionAnswer fromJson(const Json& json);
    bool operator==(const QuestionAnswer&) const = default;
};

// What a screen hands the engine to describe one section when an attempt starts (never stored).
struct APP_EXPORT SectionSeed {
    QString sectionId;
    QString name;
    QStringList questionIds;
    qint64 timeLimitSeconds = 0;
};

struct APP_EXPORT SectionState {
    QString sectionId;
    QString name;
    int totalQuestions = 0;
    qint64 timeLimitSeconds = 0;
    QList<QuestionAnswer> answers;
    SectionStatus status = SectionStatus::notStarted;
    std::optional<IsoInstant> startedAt;
    std::optional<IsoInstant> completedAt;

    // A fresh section: one unanswered entry per question id, not started.
    static SectionState fromSeed(const SectionSeed& seed);
    // Answers whose option is set (an empty text counts as set).
    int answeredCount() const;

    Json toJson() const;
    static SectionState fromJson(const Json& json);
    bool operator==(const SectionState&) const = default;
};

class APP_EXPORT ExamState {
public:
    ExamState() = default;
    ExamState(QString examId, QString attemptId, QString examName, IsoInstant startedAt, qint64 totalSeconds,
              QList<SectionState> sections, QString deviceId, bool isSectionBased);

    QString examId;  // the key of the stored row
    QString attemptId;
    QString examName;
    IsoInstant startedAt;
    qint64 totalSeconds = 0;  // the sum of the section limits
    QList<SectionState> sections;
    QString deviceId;
    int currentSectionIndex = 0;
    int currentQuestionIndex = 0;
    ExamStatus status = ExamStatus::inProgress;
    IsoInstant lastSavedAt = IsoInstant::now();
    qint64 saveCount = 0;
    bool isSectionBased = false;

    // ---- running time ----
    // While the engine runs an attempt, its elapsed time is measured on the monotonic clock
    // from an anchor, so a wall clock set back (or forward) does not move the attempt. Without
    // an anchor (a record read back from storage) it is the wall-clock time since `startedAt`.
    void anchorElapsed(qint64 elapsedMs);
    void dropAnchor() { anchor_.reset(); }
    bool isAnchored() const { return anchor_.has_value(); }
    // Milliseconds since the start, clamped into 0 … totalSeconds × 1000.
    qint64 elapsedMs() const;
    // Whole seconds of elapsedMs.
    qint64 elapsedSeconds() const { return elapsedMs() / 1000; }
    // Running sums of the section limits, in section order.
    QList<qint64> sectionEndTimes() const;
    // The first section whose end time is greater than `seconds`; the last one when none is
    // (−1 without sections). A section's end time belongs to the next section.
    int sectionIndexForElapsed(qint64 seconds) const;
    // Seconds left in the current section (0 when the index lies past the last section).
    qint64 currentSectionRemainingSeconds() const;
    qint64 totalRemainingSeconds() const { return totalSeconds - elapsedSeconds(); }
    // The sum of the limits of the sections before `index`, in seconds.
    qint64 sectionStartSeconds(int index) const;

    Json toJson() const;
    QString toJsonString() const;
    // Throws json_kit::ModelReadError on a missing or mistyped required key or a start time that
    // is no ISO-8601 date-time.
    static ExamState fromJson(const Json& json);
    // Throws as fromJson, and when the text is not a JSON object.
    static ExamState fromJsonString(const QString& text);

    // The stored fields (the running anchor is not part of the record).
    bool sameRecord(const ExamState& other) const;

private:
    struct Anchor {
        qint64 monotonicMs;
        qint64 elapsedMs;
    };
    std::optional<Anchor> anchor_;
};
