#pragma once
#include <QWidget>

#include "app/modules/solutions/store/solution_review_bundle.h"
#include "app/widgets/smart_content/content_env.h"

class QVBoxLayout;

// "AI Insights": the enrichment of one question — TL;DR, memory aid, key concepts and, when many
// students fell for one wrong option, the trap analysis. It starts collapsed; its header opens and
// closes it. `make` gives none when the enrichment has nothing to show.
class AiInsightsCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHintWidth = 340;
    static AiInsightsCard* make(const SolutionQuestion& question, ContentEnv env, QWidget* parent = nullptr);
    // The question whose highlights the summary and the trap paragraphs keep (none: plain text).
    void setAnnotationTarget(QString collection, QString questionId);
    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);
    QWidget* header() const { return header_; }
    // The question-type pill of the header (none without a type).
    QWidget* typePill() const { return pill_; }
    // The pill's widest: 40 % of the card, kept between 80 and 220.
    static int typePillMaxWidth(int cardWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AiInsightsCard(SolutionEnrichment enrichment, ContentEnv env, QWidget* parent);
    QWidget* buildBody();
    QWidget* highlightedProse(const QString& text, double size, const char* surface);

    SolutionEnrichment enrichment_;
    ContentEnv env_;
    QString annotationCollection_;
    QString annotationQuestionId_;
    bool expanded_ = false;
    QWidget* header_ = nullptr;
    QWidget* hint_ = nullptr;
    QWidget* pill_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
