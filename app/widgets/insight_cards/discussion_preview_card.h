#pragma once
#include "app/core/app_export.h"
#include <functional>

#include "app/services/question_insights/question_insight_models.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// "Discussion": the question's thread in brief (post count, whether an AI or a faculty answer
// exists, the top posts) and "View all", which the host wires to the thread.
class APP_EXPORT DiscussionPreviewCard : public InsightCardFrame {
    Q_OBJECT
public:
    using ViewAll = std::function<void(const QString& questionId)>;
    static DiscussionPreviewCard* make(const std::optional<question_insights::DiscussionPreview>& preview, QString questionId, ViewAll viewAll,
                                       QWidget* parent = nullptr);
    // "1 post", "0 posts".
    static QString postsText(qint64 count);
    // "🤖", "👨‍⚕️" or "👤", and the name to show (the empty name replaced).
    static QString glyphOf(const question_insights::DiscussionTopPost& post);
    static QString nameOf(const question_insights::DiscussionTopPost& post);
    // The preview as the words its Markdown shows (no marks), with "…" when the preview has 140
    // characters or more.
    static QString bodyText(const QString& preview);

private:
    DiscussionPreviewCard(const question_insights::DiscussionPreview& preview, QString questionId, ViewAll viewAll, QWidget* parent);
    void addPost(const question_insights::DiscussionTopPost& post);
};
