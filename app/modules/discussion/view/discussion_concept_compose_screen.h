#pragma once
#include <QWidget>

class KitText;
class KitTextField;
class QHBoxLayout;
namespace sheet_parts {
class CtaButton;
class NoteField;
}

// "Ask a concept doubt": a title, an optional topic, the doubt in Markdown and an optional
// label. Posting creates a concept thread, whose screen then takes this one's place.
class DiscussionConceptComposeScreen : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionConceptComposeScreen(QWidget* parent = nullptr);

    KitTextField* titleField() const { return title_; }
    KitTextField* topicField() const { return topic_; }
    sheet_parts::NoteField* bodyField() const { return body_; }
    sheet_parts::CtaButton* postButton() const { return post_; }
    QString chosenLabel() const { return label_; }
    bool posting() const { return posting_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drawLabels();
    void setPosting(bool posting);
    QCoro::Task<void> submit();

    KitTextField* title_ = nullptr;
    KitTextField* topic_ = nullptr;
    sheet_parts::NoteField* body_ = nullptr;
    sheet_parts::CtaButton* post_ = nullptr;
    QWidget* labelBox_ = nullptr;
    QString label_;
    bool posting_ = false;
};
