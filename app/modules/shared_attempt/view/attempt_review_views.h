#pragma once
#include <QWidget>

#include "app/modules/shared_attempt/store/attempt_bundle.h"
#include "app/modules/shared_attempt/store/distribution_wording.h"
#include "app/modules/shared_attempt/store/time_insight.h"
#include "app/widgets/smart_content/content_env.h"

// What a practice question shows once it is answered (instant feedback): the options with the
// right one and the student's wrong one marked and how others chose, the verdict, how others
// answered in words, and the explanation.

// The options of an answered question: the correct one in the success colour, a wrong choice in
// the danger colour, each with the share of students who chose it when known.
class AttemptReviewOptions : public QWidget {
    Q_OBJECT
public:
    AttemptReviewOptions(const AttemptQuestion& question, ContentEnv env, QWidget* parent = nullptr);
    enum class Verdict { none, correct, wrongChoice };
    static Verdict verdictOf(const AttemptQuestion& question, const AttemptOption& option);
};

// "Correct", "Incorrect — the answer is B" or "Answer saved" when the key is not known.
class AttemptResultStrip : public QWidget {
    Q_OBJECT
public:
    explicit AttemptResultStrip(const AttemptQuestion& question, QWidget* parent = nullptr);
    static QString textFor(const AttemptQuestion& question);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<bool> verdict_;
};

// How the others answered, worded from the option shares; nothing when no share is known.
class AttemptDistributionCard : public QWidget {
    Q_OBJECT
public:
    AttemptDistributionCard(const DistributionWording& wording, QWidget* parent = nullptr);
    // Replaces the wording (a note from the server arrived).
    void setWording(const DistributionWording& wording);
    QString headline() const { return wording_.headline; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    DistributionWording wording_;
};

// How the answer's time compares: the verdict and the time taken; with the cohort's timing, a bar
// of you against the fastest, the average and the ideal, their values, and the cohort's accuracy.
class AttemptTimeInsightTag : public QWidget {
    Q_OBJECT
public:
    explicit AttemptTimeInsightTag(const TimeInsight& insight, QWidget* parent = nullptr);
    const TimeInsight& insight() const { return insight_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TimeInsight insight_;
};

// The explanation: the concise one first when there is one, then the full text and its images.
// Nothing is built when the question has neither text nor images.
QWidget* buildExplanationCard(const AttemptQuestion& question, ContentEnv env, double fontSize, QWidget* parent);
