#pragma once
#include <QPointer>
#include <QWidget>

#include "app/modules/shared_attempt/view/sectioned_attempt_state.h"

class SharedAttemptScreen;

// The card that covers a sectioned attempt between two sections: the section just completed,
// the one coming with its size and time, the row of section letters, and a note that the clock
// runs. It takes every click, so the attempt beneath cannot be used while it shows.
class SectionTransitionCard : public QWidget {
    Q_OBJECT
public:
    SectionTransitionCard(const SectionPlan& finished, const SectionPlan& next, int sectionCount, QWidget* parent = nullptr);
    QStringList lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QStringList lines_;
};

// A test played section by section on the shared attempt screen: the section's bundle, its
// countdown, the confirmation before a section (or the exam) is submitted, and the transition
// card between sections. What happens after the last section is the host's (onFinalSubmit).
class SectionedAttemptPage : public QWidget {
    Q_OBJECT
public:
    explicit SectionedAttemptPage(SectionedAttemptState::Inputs inputs, QWidget* parent = nullptr);

    SectionedAttemptState& state() { return *state_; }
    SharedAttemptScreen* screen() const { return screen_; }
    SectionTransitionCard* transitionCard() const { return card_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void ask(const SectionedAttemptState::SubmitConfirmation& confirmation);

    QList<SectionPlan> sections_;
    SectionedAttemptState* state_;
    SharedAttemptScreen* screen_;
    QPointer<SectionTransitionCard> card_;
    bool started_ = false;
};
