#pragma once
#include <QWidget>

#include "app/modules/discussion/store/discussion_home_headers.h"

class DiscussionLeaderboard;
class QVBoxLayout;

// The "Top" tab of the community home: the top contributors by score. It loads once when made
// and keeps its rows while the student switches tabs; "Retry" and F5 load again.
class DiscussionLeaderboardTab : public QWidget {
    Q_OBJECT
public:
    DiscussionLeaderboardTab(DiscussionHomeHeaders headers, HttpTransport* client = nullptr, QWidget* parent = nullptr);
    DiscussionLeaderboard* board() const { return board_; }

private:
    void rebuild();

    DiscussionLeaderboard* board_;
    QVBoxLayout* column_ = nullptr;
};
