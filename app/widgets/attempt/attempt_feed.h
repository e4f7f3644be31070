#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// What the attempt views read of the running timed attempt. The attempt engine provides it; the
// views (section progress, save indicator, skip nudge, section overlay) only read and listen.

// One question's record as the views see it.
struct APP_EXPORT AttemptQuestionView {
    bool answered = false;        // an option is chosen
    bool markedForReview = false;
    int timeSpentSeconds = 0;     // booked when the student leaves the question
};

struct APP_EXPORT AttemptSectionView {
    QString name;
    int totalQuestions = 0;
    QList<AttemptQuestionView> answers;

    int answeredCount() const;
    int markedCount() const;
};

struct APP_EXPORT AttemptView {
    QList<AttemptSectionView> sections;
    int currentSection = 0;
    int currentQuestion = 0;
    std::optional<QDateTime> lastSavedAt;
};

// A section boundary: the section left, the one entered, and how many ran out unseen between.
struct APP_EXPORT SectionChangeEvent {
    int from = 0;
    int to = 0;
    int skipped = 0;
};

class APP_EXPORT AttemptFeed : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The running attempt, or none when no attempt is loaded.
    virtual std::optional<AttemptView> attempt() const = 0;

signals:
    // After every persisted change of the attempt.
    void stateChanged();
    // Once a second while the attempt runs.
    void timerTick();
    void sectionChanged(const SectionChangeEvent& event);
};
