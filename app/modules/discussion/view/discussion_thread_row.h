#pragma once
#include <QDateTime>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/modules/discussion/store/discussion_thread_card.h"
#include "app/widgets/tappable.h"

// One thread of a community list as a card: the author header, the question's first lines, the
// counts with the answer badge, the status chips and, on the student's own waiting doubt, the
// hint that peers can still answer. A press outside the card menu opens the thread.
class DiscussionThreadRow : public Tappable {
    Q_OBJECT
public:
    DiscussionThreadRow(Json summary, QWidget* parent = nullptr, QString currentUserId = QString(), QDateTime now = Clock::now());
    const Json& summary() const { return summary_; }
    const discussion_thread_card::Card& card() const { return card_; }
    // The route arguments that open this thread.
    QVariantMap openArguments() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header(const QDateTime& now);
    QWidget* countsRow();
    QWidget* chipsRow();
    QWidget* stuckHint();

    Json summary_;
    discussion_thread_card::Card card_;
};
