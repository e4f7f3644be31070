#pragma once
#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/models/featured_list_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/user_exam_answer.h"

// One timed attempt at a featured test whose user exam exists on the server: the question shown,
// the chosen option and the review and guess marks, the countdown on the app clock, and the save
// of each answer when the student moves on. A palette jump moves within the same attempt, so one
// countdown and one time-up run however often the student jumps. Next is ignored while its save
// runs; a save the server refused keeps the question on screen and says so, a queued one says it
// will be sent later.
class FeaturedTestSession : public QObject {
    Q_OBJECT
public:
    enum class SaveOutcome { sent, queued, refused };
    // Sends one answer: the API client in the app, a fake in tests.
    using AnswerSender = std::function<QCoro::Task<SaveOutcome>(ApiService::AnswerWrite)>;
    // Reads the stored answer of a question (none when there is none or it cannot be read).
    using AnswerReader = std::function<QCoro::Task<std::optional<UserExamAnswer>>(QString userExamId, QString questionId)>;

    FeaturedTestSession(featured_list_model::TestsPaper test, QString userExamId, std::optional<qint64> queNo, AnswerSender send,
                        AnswerReader read, QObject* parent = nullptr);

    const featured_list_model::TestsPaper& test() const { return test_; }
    const QString& userExamId() const { return userExamId_; }
    int count() const;
    int index() const { return index_; }
    const featured_list_model::FeaturedTestData* question() const;
    int selected() const { return selected_; }
    bool markedForReview() const { return marked_; }
    bool attemptedMarkedForReview() const { return attemptedMarked_; }
    bool guess() const { return guess_; }
    bool isFirst() const { return first_; }
    bool isLast() const { return last_; }
    bool saving() const { return saving_; }
    qint64 totalSeconds() const { return total_; }
    qint64 remainingSeconds() const { return remaining_; }
    // The countdown ticks (from `start` until time-up or `stop`).
    bool running() const { return running_; }
    // "HH:MM:SS".
    static QString hms(qint64 seconds);
    static qint64 parseDuration(const QString& text);

    // What Next sends for the current state (the first rule that matches decides).
    ApiService::AnswerWrite answerToSend() const;

    void start();
    void tapOption(int option);
    void toggleMarkForReview();
    // False (and nothing changes) without a chosen option.
    bool toggleGuess();
    QCoro::Task<void> next();
    void previous();
    // A palette cell: the question at `position` (0-based) in this same attempt.
    void jumpTo(int position);
    void stop();

    // The palette state of each question from the server's palette entries.
    static QList<int> palletStatuses(const QList<featured_list_model::FeaturedTestData>& questions, const QList<QuestionPalleteModel>& palette);

    // The colour of a cell of the palette panel beside the question.
    // `own`: the question's own "statusColor" and "txtColor" (the not-visited tokens where it
    // has none), what a cell shows before the first load and keeps while no load has set it.
    enum class DrawerColour { notVisited, attempted, marked, attemptedMarked, skipped, guess, own };
    // The panel's colours after a palette load: not visited without entries or without the
    // question's entry; else the first state the entry has set, in the order attempted, marked,
    // attempted and marked, skipped, guess; an entry with none set keeps the question's
    // `previous` colour (its own colours when it had none).
    static QList<DrawerColour> drawerColours(const QList<featured_list_model::FeaturedTestData>& questions,
                                             const QList<QuestionPalleteModel>& palette, const QList<DrawerColour>& previous);
    // Recolours the panel from a palette load; kept for this attempt's later loads.
    void recolourDrawer(const QList<QuestionPalleteModel>& palette);
    const QList<DrawerColour>& drawerColoursNow() const { return drawer_; }
    // The colour of question `index`'s cell now (its own colours before any load).
    DrawerColour drawerColour(int index) const { return drawer_.value(index, DrawerColour::own); }

signals:
    void changed();
    void tick(qint64 remaining);
    void timeUp();
    // Next on the last question saved its answer: the submission sheet opens.
    void submitRequested();
    void message(const QString& text, int durationMs);

private:
    void clearFlags();
    void moveTo(int index);
    QCoro::Task<void> loadStored(int index, int generation);
    void scheduleTick();

    featured_list_model::TestsPaper test_;
    QString userExamId_;
    AnswerSender send_;
    AnswerReader read_;
    int index_ = 0;
    int selected_ = -1;
    bool first_ = true;
    bool last_ = false;
    bool marked_ = false;
    bool attemptedMarked_ = false;
    bool guess_ = false;
    bool saving_ = false;
    bool running_ = false;
    qint64 total_ = 0;
    qint64 remaining_ = 0;
    int generation_ = 0;  // bumps on every move: a stored answer that arrives late for another question is dropped
    int tickGeneration_ = 0;
    QList<DrawerColour> drawer_;
};
