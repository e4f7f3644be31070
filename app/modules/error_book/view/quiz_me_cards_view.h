#pragma once
#include <QWidget>

#include "app/modules/error_book/store/quiz_me_cards.h"

// After a pick: how long this retry took against the cohort's first try, average and ideal
// times, on a track and in words; green when the pick was right, amber otherwise.
class InstantRecallCard : public QWidget {
    Q_OBJECT
public:
    explicit InstantRecallCard(quiz_me_cards::Recall recall, QWidget* parent = nullptr);
};

// The time track of the recall card (its own widget so that it paints beneath the labels).
class RecallTrack : public QWidget {
    Q_OBJECT
public:
    explicit RecallTrack(quiz_me_cards::Recall recall, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, 14}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quiz_me_cards::Recall recall_;
};

// "AI read": which wrong option most students fall for, how many, and the hint against it.
class AiReadBanner : public QWidget {
    Q_OBJECT
public:
    AiReadBanner(const QString& trapOption, qint64 percent, const QString& hint, QWidget* parent = nullptr);
};

// Where the player stands: a "Q n" pill and the list's length with the question's id or topic.
class QuizIdBadge : public QWidget {
    Q_OBJECT
public:
    QuizIdBadge(int position, int total, const QString& mcqDisplayId, const QString& topicName, QWidget* parent = nullptr);
};

// Answered, marked and pending counts side by side; the player marks nothing, so "Marked" is 0.
class QuizCounterRow : public QWidget {
    Q_OBJECT
public:
    QuizCounterRow(int answered, int pending, QWidget* parent = nullptr);
};
