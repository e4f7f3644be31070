#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/shared_attempt/store/attempt_bundle.h"
#include "app/widgets/insight_cards/question_metadata_strip.h"
#include "app/widgets/smart_content/content_env.h"
#include "app/widgets/tappable.h"

class ExtractedTableService;
class KitText;
class PrevNextRow;

// The question itself as the attempt screen draws it while it is being answered: the number
// pill, the metadata chips, the stem with its images and one card per option; below it the
// action bar, and beside it (wide windows) the panel waiting for an answer.

// "Q 3" in an accent pill, "of 20", and the question's display id when it has one.
class AttemptQuestionHeader : public QWidget {
    Q_OBJECT
public:
    explicit AttemptQuestionHeader(const AttemptBundle& bundle, QWidget* parent = nullptr);
    QString pillText() const { return pill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString pill_;
};

// The chips of the question's metadata strip, from the host's question record (the calibrated
// difficulty label when there is one, else the plain difficulty).
QuestionMetadataStrip::Inputs attemptMetadata(const AttemptQuestion& question);

// The stem (rich content at 15) and its images, 8 apart; an image that shows a table is drawn as
// the table when `tables` knows it.
QWidget* buildQuestionStem(const AttemptQuestion& question, ContentEnv env, double fontSize, QWidget* parent,
                           ExtractedTableService* tables = nullptr);

// One answer choice: its letter in a circle, its text and image. Selected: accent outline and
// tint. A click, Enter or Space chooses it.
class AttemptOptionCard : public Tappable {
    Q_OBJECT
public:
    AttemptOptionCard(const AttemptOption& option, bool selected, ContentEnv env, std::function<void()> onChoose,
                      QWidget* parent = nullptr);
    bool isSelected() const { return selected_; }
    QString key() const { return key_; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString key_;
    bool selected_;
    std::function<void()> onChoose_;
};

// The bar under the question: Mark and Guess outside practice (when the host has them), the
// bookmark chip, and Previous/Next (or Submit on the last question when the host can submit).
class AttemptBottomBar : public QWidget {
    Q_OBJECT
public:
    AttemptBottomBar(const AttemptBundle& bundle, std::function<void()> onSubmit, QWidget* parent = nullptr);
    // Whether the bar is shown for this bundle (practice hides it once the question is answered).
    static bool shownFor(const AttemptBundle& bundle);
    PrevNextRow* prevNext() const { return prevNext_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PrevNextRow* prevNext_ = nullptr;
};

// The right pane of wide windows while no practice answer is shown. In practice it says the
// explanation comes with the answer; a test shows none before it is scored, so there it says
// when the explanations come instead.
class AttemptEmptyRightPanel : public QWidget {
    Q_OBJECT
public:
    explicit AttemptEmptyRightPanel(bool practice = true, QWidget* parent = nullptr);
};

// The floating offer to move on from a question that has held the student a while: a light
// bulb, the offer, "Skip" (not on the last question) and a close button.
class AttemptSkipNudge : public QWidget {
    Q_OBJECT
public:
    static QString message() {
        return QStringLiteral("You've been on this question a while. Skip and come back to it via the palette?");
    }
    AttemptSkipNudge(std::function<void()> onSkip, QWidget* parent = nullptr);
    bool offersSkip() const { return offersSkip_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool offersSkip_;
};
