#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

#include "app/widgets/attempt/attempt_view_makers.h"

class AttemptAnswerBar;
class AttemptFeed;
class AttemptQuestionHeading;
class AttemptQuestionPane;
class ExamFontScale;
class MiniPaletteStrip;
class QVBoxLayout;
class SmartSkipNudge;

// The answering column of a timed attempt, top to bottom: what the attempt itself puts first
// (a section's clocks and counts), the question's number and place, the strip of question
// numbers, the offer to skip a question held too long, the question with its options, and Mark,
// Guess, Previous and Next. The attempt decides what each part shows; the column is the same in
// every timed attempt.
class APP_EXPORT AttemptAnswerBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSkipNudgeSeconds = 75;

    struct Actions {
        std::function<void(int)> choose;  // an option card of the question on screen
        std::function<void(int)> jump;    // a number of the strip
        std::function<void()> skip;       // the nudge's "Skip"
    };
    AttemptAnswerBody(AttemptViewMakers makers, AttemptFeed* feed, ExamFontScale* scale, Actions actions, QWidget* parent = nullptr);

    // Places `part` above the question's number, after the parts placed before it.
    void addAbove(QWidget* part);
    // Places `part` right under the strip of question numbers (its legend, say).
    void addBelowStrip(QWidget* part);
    // The exam's shortcuts: they take the keys of the question and of the answer bar.
    void setKeys(QWidget* keys);

    // Puts the column's Tab stops in reading order: the strip of numbers, the exam's keys (the
    // question itself), its options, then the buttons under them; top to bottom and left to
    // right within each part. The parts' controls are made as their content comes (a question's options, the
    // strip's numbers), after the buttons under them, and Tab would follow that making instead.
    // Called once the parts show what they were given.
    void orderFocus();

    AttemptQuestionHeading* heading() const { return heading_; }
    MiniPaletteStrip* strip() const { return strip_; }
    SmartSkipNudge* nudge() const { return nudge_; }
    AttemptQuestionPane* pane() const { return pane_; }
    AttemptAnswerBar* answerBar() const { return bar_; }

private:
    QVBoxLayout* column_;
    QWidget* keys_ = nullptr;  // the exam's shortcuts, where the keys wait on a question
    int above_ = 0;
    AttemptQuestionHeading* heading_;
    MiniPaletteStrip* strip_;
    SmartSkipNudge* nudge_;
    AttemptQuestionPane* pane_;
    AttemptAnswerBar* bar_;
};
