#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/modules/attempt_engine/attempt_engine.h"

class DailyReviewService;
class QStackedLayout;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}
namespace review_view_parts {
class LinearBar;
}

// One daily review deck, a question at a time: pick and Submit, or Skip; the answer is then shown
// with the explanation and the deck moves on. Each submitted or skipped question is stamped as
// seen; "Finish session" records the session (streak and count), opens the celebration of a new
// milestone and shows the summary in place of the deck. Leaving early asks first and records no
// session. Escape asks to leave.
class DailyReviewSessionScreen : public QWidget {
    Q_OBJECT
public:
    // `service`: the daily review's store (the app's when null).
    DailyReviewSessionScreen(QList<ReviewQuestion> deck, DailyReviewService* service = nullptr, QWidget* parent = nullptr);
    ~DailyReviewSessionScreen() override;

    int index() const { return index_; }
    int correctCount() const { return correct_; }
    int wrongCount() const { return wrong_; }
    bool revealed() const { return revealed_; }
    std::optional<QString> picked() const { return picked_; }
    bool summaryShown() const { return summaryShown_; }

    // The student's moves (the controls call them; tests too).
    void pick(const QString& value);
    void submit();
    void skip();
    void next();
    void confirmExit();

signals:
    // The view was redrawn for another state (tests).
    void redrawn();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DailyReviewService* service();
    void redraw();
    QWidget* buildBar(QWidget* parent);
    QWidget* buildQuestion(QWidget* parent);
    QWidget* buildExplanation(QWidget* parent);
    QWidget* buildBottom(QWidget* parent);
    QWidget* buildEmpty();
    void markSeen();
    void share();
    void showSummary(int streakDays);
    static QCoro::Task<void> finishTask(QPointer<DailyReviewSessionScreen> self);
    static QCoro::Task<void> exitTask(QPointer<DailyReviewSessionScreen> self);

    QList<ReviewQuestion> deck_;
    DailyReviewService* service_;
    std::unique_ptr<DailyReviewService> own_;
    int index_ = 0;
    int correct_ = 0;
    int wrong_ = 0;
    std::optional<QString> picked_;
    bool revealed_ = false;
    bool finishing_ = false;
    bool summaryShown_ = false;
    QVBoxLayout* root_;
    QPointer<QWidget> body_;
};

// The end of a deck: the headline, "<n> correct out of <total>. Streak: <d> days.", the three
// counts, the streak share (from two days) and "Done".
class DailyReviewSummary : public QWidget {
    Q_OBJECT
public:
    DailyReviewSummary(int correct, int wrong, int total, int streakDays, QWidget* parent = nullptr);
};
