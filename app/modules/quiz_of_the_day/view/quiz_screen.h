#pragma once
#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "app/modules/quiz_of_the_day/store/quiz_home_state.h"

class QVBoxLayout;
class QuizCountdown;
class TestCategoryStore;

// The quiz of the day's home: today's quiz loaded once on opening, shown in one of five states
// (loading, no quiz, upcoming with the countdown to its start, live with the countdown to the end
// of its window and "Let’s Go", completed with its counts and "View Solutions"). Back always leads
// to the main screen: the quiz home is where the attempt's cancel dialog returns to.
class QuizScreen : public QWidget {
    Q_OBJECT
public:
    explicit QuizScreen(TestCategoryStore* store = nullptr, QWidget* parent = nullptr);

    QuizHomeState state() const { return state_; }
    // The countdown's three parts as drawn ("hh", "mm", "ss"), for tests.
    QString countdownText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> getQuizData();
    QCoro::Task<void> getSolutionReport(QString userExamId);
    void setupTimer();
    void openStartSheet();
    void goHome();
    void rebuild();
    void updateCountdown();
    QWidget* stateBlock(QWidget* parent);
    QWidget* hero(QWidget* parent);
    QWidget* liveUntilHeader(QWidget* parent);
    QWidget* statsStrip(QWidget* parent);

    QPointer<TestCategoryStore> store_;
    QuizCountdown* countdown_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
    QList<QPointer<QWidget>> timeParts_;  // the texts the countdown redraws
    QuizHomeState state_ = QuizHomeState::loading;
    bool started_ = false;
    QImage background_;  // the background picture, read on the first paint
};
