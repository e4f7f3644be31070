#pragma once
#include <QWidget>
#include <optional>

#include "app/modules/challenges/store/challenge_models.h"

class QVBoxLayout;

// The home of timed challenges: today's daily challenge, the week of themes (today's tile by the
// UTC date), the server's recommendation and the recent history; leads to the boards and the
// pressure gap. Every start opens the setup sheet. A failed load shows an error with a retry.
class ChallengeHubScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChallengeHubScreen(QWidget* parent = nullptr);

    enum class View { loading, content, error };
    View view() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* dailyCard(QWidget* parent);
    QWidget* weeklyCalendar(QWidget* parent);
    QWidget* recommendationCard(QWidget* parent);
    void addHistory(QWidget* parent);

    std::optional<Json> daily_;
    std::optional<ChallengeRecommendation> recommendation_;
    QList<Json> history_;
    View view_ = View::loading;
    bool started_ = false;
    QVBoxLayout* body_ = nullptr;
    QWidget* bodyHolder_ = nullptr;
};
