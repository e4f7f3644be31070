#pragma once
#include <QWidget>

#include "app/models/json_kit.h"

// What one related thread's card shows, read from its summary.
struct DiscussionRelatedCardModel {
    enum class Mark { none, verified, ai };  // faculty answer wins over an AI answer
    QString displayId;
    QString questionText;
    qint64 posts = 0;
    qint64 upvotes = 0;
    Mark mark = Mark::none;
    QString questionId;  // empty: the card opens nothing

    static DiscussionRelatedCardModel from(const Json& summary);
};

// "Related discussions": a heading and a horizontal row of cards, one per summary in list order.
// A card opens its thread by question id (and display id when it has one).
class DiscussionRelatedStrip : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionRelatedStrip(const QList<Json>& related, QWidget* parent = nullptr);
};
