#pragma once
#include <QWidget>

#include "app/models/test_data.h"
#include "app/modules/timed_exam/view/question_look.h"
#include "app/widgets/smart_content/content_env.h"

// The stem of the current question in a timed exam: the text split at its image markers, each
// shown piece followed by the question's images (a tap enlarges one) and a hint, then the
// question's tables once at the end.
class QVBoxLayout;
class SmartQuestionContent;

class QuestionWidget : public QWidget {
    Q_OBJECT
public:
    QuestionWidget(const test_data::TestData& question, ContentEnv env, QWidget* parent = nullptr);
    // The same view in another screen's look (see QuestionLook).
    QuestionWidget(const test_data::TestData& question, ContentEnv env, QuestionLook look, QWidget* parent = nullptr);
    // Shows another question in the same widget: a stem of text alone (most are) keeps its
    // views and only changes their text; pictures and tables are built again.
    void setQuestion(const test_data::TestData& question);
    // The stem pieces shown, in order (tests).
    const QStringList& segments() const { return segments_; }
    int imageViews() const { return imageViews_; }
    bool showsTables() const { return showsTables_; }
    // The stem's font size now (it follows the window's width).
    double stemFontSize() const;

    static QString displayText(const test_data::TestData& question);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build(const test_data::TestData& question);
    void clear();
    bool wide() const;

    ContentEnv env_;
    QuestionLook look_;
    test_data::TestData question_;
    bool builtWide_ = false;
    QList<SmartQuestionContent*> texts_;
    QStringList segments_;
    int imageViews_ = 0;
    bool showsTables_ = false;
};
