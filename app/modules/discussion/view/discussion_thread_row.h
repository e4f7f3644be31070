#pragma once
#include "app/models/json_kit.h"
#include "app/widgets/tappable.h"

// One thread of a community list: display id, topic, the question's first lines and its counts
// and badges; a press opens the thread.
class DiscussionThreadRow : public Tappable {
    Q_OBJECT
public:
    DiscussionThreadRow(Json summary, QWidget* parent = nullptr);
    const Json& summary() const { return summary_; }
    // The route arguments that open this thread.
    QVariantMap openArguments() const;
    // The counts line ("5 posts · 12 upvotes · Faculty answered").
    static QString countsLine(const Json& summary);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Json summary_;
};
