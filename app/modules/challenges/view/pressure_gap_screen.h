#pragma once
#include <QWidget>
#include <optional>

#include "app/models/json_kit.h"

class QVBoxLayout;

// Every topic's pressure gap as the server reports it (timed beside untimed accuracy), what the
// measure means, and a challenge when a topic is critical. A failed load offers a retry.
class PressureGapScreen : public QWidget {
    Q_OBJECT
public:
    explicit PressureGapScreen(QWidget* parent = nullptr);
    enum class View { loading, empty, rows, error };
    View view() const { return view_; }
    // "+12%", "0%", "-5%".
    static QString gapText(qint64 gap);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();

    QList<Json> topics_;
    View view_ = View::loading;
    bool started_ = false;
    QVBoxLayout* body_ = nullptr;
    QWidget* holder_ = nullptr;
};

// A small card that names the first topic in trouble (critical or needing practice) and opens
// the pressure gap screen; draws nothing while loading, on failure or with no problem.
class PressureGapTeaserCard : public QWidget {
    Q_OBJECT
public:
    explicit PressureGapTeaserCard(QWidget* parent = nullptr);
    // The topic the teaser names: the first in the server's order that is critical or needs
    // practice; none without either.
    static std::optional<Json> chooseTopic(const QList<Json>& topics);
    // "<name> drops 19% under time (untimed 81% vs timed 62%)": the accuracies rounded first.
    static QString teaserLine(const Json& topic);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    bool started_ = false;
};

// The server's recommended challenge outside the hub; draws nothing until it has one.
class ChallengeRecommendationCard : public QWidget {
    Q_OBJECT
public:
    explicit ChallengeRecommendationCard(bool compact, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    bool compact_;
    bool started_ = false;
};
