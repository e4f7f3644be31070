#pragma once
#include <QPointer>
#include <QString>
#include <functional>

#include "app/widgets/smart_content/content_env.h"

class AttemptInkLayers;
class InkAnnotationLayer;
class QVBoxLayout;
class SharedAttemptScreen;
class QWidget;

// The question column of the practice player: the header, the metadata strip, the stem and, for
// a question still to answer, the option cards; for an answered practice question the review
// form instead (the options with their result, the time tag, the discussion, how others
// answered) and, in one column, the AI insights, the explanation and the insight cards that the
// wide layout shows in its right pane (`answeredPane`). Cohort figures arrive later and redraw
// their own card. The builder also names the widgets the tour and "show explanation" point at.
class AttemptQuestionBody {
public:
    struct Context {
        SharedAttemptScreen* screen = nullptr;
        ContentEnv env;
        AttemptInkLayers* ink = nullptr;
        // The question with the explanation pane beside it (wide layout).
        bool split = false;
        std::function<void(const QString& key)> onChoose;
    };
    explicit AttemptQuestionBody(Context context) : c_(std::move(context)) {}

    QWidget* question(QWidget* parent);
    // The right pane of the wide layout beside an answered practice question.
    QWidget* answeredPane(QWidget* parent);

    // What the last build put on screen (null where it has none).
    QWidget* stem() const { return stem_; }
    QWidget* firstOption() const { return firstOption_; }
    QWidget* explanation() const { return explanation_; }

private:
    void addReviewForm(QVBoxLayout* col, QWidget* box, InkAnnotationLayer* stemInk);
    QWidget* highlightChip(QWidget* parent);
    QWidget* explanationWithInk(QWidget* parent);
    QWidget* aiInsights(QWidget* parent);
    QWidget* insightCards(QWidget* parent);
    QWidget* actionBar(QWidget* parent);

    Context c_;
    QPointer<QWidget> stem_, firstOption_, explanation_;
};
