#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/bookmarks/store/bookmark_rules.h"

class QVBoxLayout;
class DailyReviewService;

// The revision's review mode: the questions one at a time as flashcards, the stem on the front
// and the answer with its explanation on the back. "Need practice" files the card in the daily
// review's pool of incorrect questions; the tallies live only while the deck is shown.
class BookmarkFlashcardDeck : public QWidget {
    Q_OBJECT
public:
    using Row = bookmark_rules::Row;
    static constexpr int kFaceFadeMs = 220;
    BookmarkFlashcardDeck(QList<Row> cards, std::function<void()> onComplete, DailyReviewService* dailyReview, QWidget* parent = nullptr);

    int index() const { return index_; }
    bool revealed() const { return revealed_; }
    int gotIt() const { return gotIt_; }
    int review() const { return review_; }
    void flip();
    void reveal();
    // Grades the card shown and moves on (after the last card: the completion, then the first).
    void grade(bool gotIt);

private:
    void redraw();
    QWidget* face();
    QWidget* fadeIn(QWidget* face);

    QList<Row> cards_;
    std::function<void()> onComplete_;
    DailyReviewService* dailyReview_;
    int index_ = 0;
    bool revealed_ = false;
    int gotIt_ = 0;
    int review_ = 0;
    QVBoxLayout* root_ = nullptr;
    QWidget* body_ = nullptr;
    QString shownFace_;  // "index_revealed" of the face on screen
    QPointer<QWidget> faceShown_;  // the face on screen, pictured when the next one replaces it
};
