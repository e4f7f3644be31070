#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/modules/timed_exam/store/sectioned_attempt_keep.h"

class QWidget;

// The host of a section-wise attempt (an MCQ bank test's or a custom module's) on the sectioned
// attempt page. Every answer goes to the server as it is given; where the attempt stands is kept
// on this device after every change, so that leaving it (or the program stopping) leaves it to
// be continued from the page it was started from; and its end, confirmed or on the last
// section's clock, submits it: the answers delivered first, then the submission, and its result
// in the page's place. A submission that cannot be made now is handed to what sends it later, or
// kept here and made when the attempt is continued.
class SectionedAttemptHost : public QObject {
    Q_OBJECT
public:
    // The page that shows a submitted attempt's result.
    struct ResultPage {
        QString route;
        QVariantMap arguments;
    };
    // What differs between the kinds of attempt.
    struct Backend {
        // Sends one answer; done when the server has it, the offline queue holds it, or it failed.
        std::function<QCoro::Task<void>(ApiService::AnswerWrite)> postAnswer;
        // Submits the attempt, whose answers have all reached the server; its result page, or
        // none when the server does not have the submission.
        std::function<QCoro::Task<std::optional<ResultPage>>(QString userExamId)> submit;
        // A submission that did not reach the server: true when it was handed to what sends it
        // later (then it is no longer kept here); absent or false: it stays kept, ended.
        std::function<bool(QString userExamId)> handOver;
        // Another record that follows the attempt (a continue card): told after every keep and
        // once the attempt is no longer kept. Both may be absent.
        std::function<void(const SectionedAttemptKeep::Saved&)> kept;
        std::function<void()> forgotten;
    };
    // No marks per correct or wrong answer: nothing here adds up a score. The server scores the
    // submitted attempt with the paper's own marks, and its result page shows them.
    struct Setup {
        QString ownerId;  // the test or module: the attempt's key in the keep
        QString title;
        AttemptMode mode = AttemptMode::test;
        SectionedAttemptKeep::Saved attempt;  // a fresh one has no answers and starts at section 0
        bool resumed = false;
        QList<AttemptQuestion> questions;     // in the order of attempt.questionIds
        // The Back question's word on where the attempt continues from.
        QString leaveMessage;
        // Said over the page beneath when the submission did not reach the server.
        QString unsentNotice;
    };

    ~SectionedAttemptHost() override;

    // The attempt's page, with its host inside it.
    static QWidget* createPage(Setup setup, SectionedAttemptKeep keep, Backend backend);

    // The second word before a paused attempt is thrown away: true only on "Discard".
    static QCoro::Task<bool> confirmDiscard(QWidget* context);

    // What is left to deliver before the submission (tests).
    int answersInFlight() const { return inFlight_; }

signals:
    void answersSettled();

private:
    SectionedAttemptHost(Setup setup, SectionedAttemptKeep keep, Backend backend);
    void answer(int index, const QString& key, qint64 elapsedMs);
    QString clockText(qint64 usedSeconds) const;
    void stampTimeUsed();
    QCoro::Task<void> post(ApiService::AnswerWrite write);
    void keep(const SectionedProgress& progress);
    void forget();
    QCoro::Task<void> confirmLeave();
    QCoro::Task<void> finish();
    void showResult(const ResultPage& result);
    void leaveUnsent();

    Setup setup_;
    SectionedAttemptKeep keep_;
    Backend backend_;
    QPointer<QWidget> page_;
    int inFlight_ = 0;
    bool finishing_ = false;
};
