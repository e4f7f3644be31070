#pragma once
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"

// A post's poll: its question, one row per lettered option and a footer. Before the student has
// voted a row's tap votes (nothing while a vote is on its way); after it every row shows its
// share as a bar and a percentage, the student's choice and the correct option. Drawn again
// from the post's record, so a live vote of another student shows at once.
class DiscussionPollView : public QWidget {
    Q_OBJECT
public:
    DiscussionPollView(const Json& poll, bool voting, std::function<void(int index)> onVote, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
