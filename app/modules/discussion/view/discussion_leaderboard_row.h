#pragma once
#include <QWidget>

#include "app/models/json_kit.h"

// One contributor of the leaderboard: the rank, the tier glyph in a round badge, the name, the
// tier word and post count, and the score. The first three are highlighted. Not tappable.
class DiscussionLeaderboardRow : public QWidget {
    Q_OBJECT
public:
    DiscussionLeaderboardRow(int rank, const Json& entry, QWidget* parent = nullptr);
    int rank() const { return rank_; }
    bool highlighted() const { return rank_ <= 3; }
    QString name() const { return name_; }
    // "Scholar · 12 posts".
    static QString detailLine(const Json& entry);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int rank_;
    QString name_;
};
