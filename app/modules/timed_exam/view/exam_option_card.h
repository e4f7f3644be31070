#pragma once
#include "app/widgets/kit_color.h"
#include <functional>

#include "app/models/answer_option.h"
#include "app/modules/timed_exam/view/question_look.h"
#include "app/widgets/smart_content/content_env.h"
#include "app/widgets/tappable.h"

class KitText;

// One option of the current question: "b." and the option's text, and its picture when it has
// one. The chosen option is drawn on the accent-soft fill with an accent border and a bold
// accent label; the others on the surface with a thin border.
class ExamOptionCard : public Tappable {
    Q_OBJECT
public:
    ExamOptionCard(const AnswerOptionWithShare& option, bool chosen, std::function<void()> onTap, ContentEnv env,
                   QWidget* parent = nullptr);
    // Shows another option in the same card (the next question's): the card is reused.
    void setOption(const AnswerOptionWithShare& option, bool chosen);
    bool chosen() const { return chosen_; }
    void setChosen(bool chosen);
    QString value() const { return value_; }
    // The chosen card in another feature's colours (the quiz of the day fills it); empty roles
    // keep the exam's own look.
    struct ChosenLook {
        ColorRole fill;
        ColorRole border;
        ColorRole text;
    };
    void setChosenLook(ChosenLook look);
    // Another screen's look of the option's text and picture (its zoom and its share of the
    // window's width); the defaults are the exam's own.
    void setQuestionLook(const QuestionLook& look);
    QWidget* picture() const { return picture_; }
    // The tag the option's picture goes by (its address unless set): a screen that reuses the
    // card for the next question's option sets it again.
    void setHeroTag(const QString& tag);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setPicture(const QString& url);
    void applyWidthShares();

    ContentEnv env_;
    QWidget* picture_ = nullptr;
    QString pictureUrl_;
    QString heroTag_;
    QString value_;
    bool chosen_;
    std::function<void()> onTap_;
    KitText* label_;
    ChosenLook look_;
    QuestionLook questionLook_;
};
