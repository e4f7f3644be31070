#pragma once
#include <QWidget>

#include "app/modules/discussion/store/discussion_question_card_model.h"

class FoldBox;
class FoldChevron;
class HoverTapArea;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The question at the top of a thread: its id, label, topic and "attempted" tags; the stem,
// pictures and lettered options (the correct one marked); "Attempt this MCQ", which starts a
// one-question practice; and behind a toggle the answer, explanation, its pictures and tables,
// the AI insight and the source. A concept doubt shows its title and topic. The toggle's last
// choice is kept for every thread.
class DiscussionQuestionCard : public QWidget {
    Q_OBJECT
public:
    DiscussionQuestionCard(DiscussionQuestionCardModel model, bool expanded = true, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    bool revealed() const { return revealed_; }
    void setExpanded(bool on);
    void setRevealed(bool on);
    const DiscussionQuestionCardModel& model() const { return model_; }

    static constexpr const char* kRevealPreference = "discussion_explanation_expanded_v1";
    // The question's body and its answer section grow and shrink over this long, and the
    // header's chevron turns over it.
    static constexpr int kFoldMs = 220;

signals:
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addHeader();
    void addTags();
    void addBody();
    void addAnswerSection(QWidget* section);
    void showRevealState(bool animate);
    QCoro::Task<void> launchPractice();

    DiscussionQuestionCardModel model_;
    bool expanded_ = true;
    bool revealed_ = false;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* answerColumn_ = nullptr;
    HoverTapArea* header_ = nullptr;
    sheet_parts::CtaButton* revealToggle_ = nullptr;
    FoldChevron* chevron_ = nullptr;
    FoldBox* bodyFold_ = nullptr;
    FoldBox* answerFold_ = nullptr;
};
