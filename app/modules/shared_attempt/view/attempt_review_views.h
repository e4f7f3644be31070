#pragma once
#include <QWidget>

#include "app/modules/shared_attempt/store/attempt_bundle.h"
#include "app/modules/shared_attempt/store/distribution_wording.h"
#include "app/modules/shared_attempt/store/time_insight.h"
#include "app/widgets/smart_content/content_env.h"

// What a practice question shows once it is answered (instant feedback), beside the solution
// review's options card and result strip: how others answered in words, and how the answer's time
// compares.

// How the others answered, worded from the option shares; nothing when no share is known.
class AttemptDistributionCard : public QWidget {
    Q_OBJECT
public:
    AttemptDistributionCard(const DistributionWording& wording, QWidget* parent = nullptr);
    // Replaces the wording (a note from the server arrived): the tone's colour moves over 220 ms,
    // the headline and the body cross-fade.
    void setWording(const DistributionWording& wording);
    QString headline() const { return wording_.headline; }
    const DistributionWording& wording() const { return wording_; }
    // The tone's colour as drawn now (between the old and the new one while it moves).
    QColor shownTone() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    QColor toneNow() const;

    DistributionWording wording_;
    class KitIconView* icon_ = nullptr;
    class KitText* caption_ = nullptr;
    KitIconView* noteMark_ = nullptr;
    KitText* headline_ = nullptr;
    KitText* body_ = nullptr;
    QColor fromTone_;
    double blend_ = 1.0;
    class QVariantAnimation* toneMove_ = nullptr;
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
