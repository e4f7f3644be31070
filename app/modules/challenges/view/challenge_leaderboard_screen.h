#pragma once
#include <QColor>
#include <QWidget>
#include <functional>

#include "app/modules/challenges/store/challenge_models.h"

class ChallengeBoardChip;
class QVBoxLayout;

// The challenge boards: one mode over one period ("daily", "weekly", "all"), reloaded on every
// chip. Only the reply for the chips chosen last is shown; a failed load offers a retry.
class ChallengeLeaderboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChallengeLeaderboardScreen(QWidget* parent = nullptr);

    enum class View { loading, rows, empty, error };
    View view() const { return view_; }
    // "🥇", "🥈", "🥉" below rank 4, else "#<rank>".
    static QString placeFor(qint64 rank);
    // The colour of a medal row (a rank below 4): its tint at 10 % and its border.
    static QColor medalColour(qint64 rank, const QObject* context);
    // "87% · 🔥 6".
    static QString subtitleFor(const Json& entry);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(ChallengeType type, const QString& period);
    void buildChips();
    ChallengeBoardChip* chip(const QString& label, bool selected, bool small, std::function<void()> onTap, const QString& name);
    QCoro::Task<void> load();
    void rebuild();

    ChallengeType type_ = ChallengeType::rapidFire;
    QString period_ = QStringLiteral("weekly");
    QList<Json> rows_;
    View view_ = View::loading;
    quint64 generation_ = 0;
    bool started_ = false;
    QWidget* chips_ = nullptr;
    QVBoxLayout* chipColumn_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* bodyHolder_ = nullptr;
};
