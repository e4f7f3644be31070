#pragma once
#include <QWidget>

#include "app/models/test_data.h"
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
    // Shows another question in the same widget: a stem of text alone (most are) keeps its
    // views and only changes their text; pictures and tables are built again.
    void setQuestion(const test_data::TestData& question);
    // The stem pieces shown, in order (tests).
    const QStringList& segments() const { return segments_; }
    int imageViews() const { return imageViews_; }
    bool showsTables() const { return showsTables_; }

    static QString displayText(const test_data::TestData& question);

private:
    void build(const test_data::TestData& question);
    void clear();

    ContentEnv env_;
    QList<SmartQuestionContent*> texts_;
    QStringList segments_;
    int imageViews_ = 0;
    bool showsTables_ = false;
};
