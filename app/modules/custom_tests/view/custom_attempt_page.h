#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_tests/store/custom_exam_session.h"
#include "app/modules/custom_tests/view/custom_test_question_pallet.h"
#include "app/modules/shared_attempt/shared_attempt.h"

class QVBoxLayout;
class TestCategoryStore;

// What the timed and the practice custom test have in common: the shared attempt screen beside
// the palette rail, drawn from the test's record and the module's meta settings; each answer
// saved as it is given (and counted for the daily streak); moves, from the attempt or from the
// palette panel, staying inside this attempt. Each screen adds what its mode makes different
// (the countdown and submission, or the practice bookmarks and summary) and what it shows
// while it has no questions.
class CustomAttemptPage : public QWidget {
    Q_OBJECT
public:
    const custom_exam_session::Launch& launch() const { return launch_; }
    int currentIndex() const { return index_; }
    QWidget* attemptScreen() const { return attempt_; }
    // Opens the palette panel over the screen; a cell moves this attempt. The panel while open.
    virtual void openPallet();
    CustomTestQuestionPallet* pallet() const;

protected:
    // The names the page's tasks are logged under, by mode.
    struct TaskNames {
        QString meta;
        QString answer;
    };
    CustomAttemptPage(custom_exam_session::Launch launch, TaskNames names, QWidget* parent);
    // Lets go of the session record the attempt took (each screen keeps its time in it first).
    ~CustomAttemptPage() override;

    // Draws the attempt for the current state.
    virtual void refresh() = 0;
    // Loads the module's meta settings (a module test only); the attempt is redrawn with them.
    void loadMeta();
    // The hooks every custom attempt answers: an answer is saved, a move stays in this attempt.
    AttemptCallbacks baseHooks();
    // The attempt at `index_`, made on the first call (beside the palette rail) and updated after.
    // `confirmsSubmit`: the page asks its own question before a submission, so the attempt's
    // submit goes straight to the hook.
    void showAttempt(const AttemptCallbacks& hooks, bool practice, std::optional<int> remainingSeconds, bool confirmsSubmit = false);
    void moveTo(int index);
    // The store of the session record this page holds (null when it holds none).
    McqSessionPersistence* heldSessions() const { return session_.sessions(); }
    void paintEvent(QPaintEvent* event) override;

    custom_exam_session::Launch launch_;
    int index_ = 0;
    QVBoxLayout* column_;
    QPointer<TestCategoryStore> store_;

private:
    void saveAnswer(int index, const QString& key, qint64 elapsedMs);
    static QCoro::Task<void> fetchMeta(QPointer<CustomAttemptPage> self, QString id);

    TaskNames names_;
    std::optional<Json> meta_;
    QPointer<QWidget> attempt_;
    QPointer<CustomTestQuestionPallet> pallet_;
    SessionHold session_;
};
