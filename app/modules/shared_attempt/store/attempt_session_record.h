#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/store/attempt_bundle.h"

// The local session record of one attempt screen: the saved copy of the attempt that lets the
// student pause and come back to it. The screen boots it once, forwards every answer, move and
// flag change, and completes it on submit.
//
// The record is kept by the session store, which holds one current record for the whole app. Two
// things keep this screen from damaging a record it does not own: a write goes through only
// while the current record carries this screen's key, and the boot never starts a fresh record
// over a stored one of the same key (a fresh one has no answers, so starting it would throw the
// student's answers away).
class AttemptSessionRecord : public QObject {
    Q_OBJECT
public:
    enum class State {
        none,      // no key: this attempt keeps no record
        attached,  // continues a stored or resumed record
        started,   // a new record was admitted
        refused,   // the paused-session limit: see pausedCount()/pausedMax()
        failed,    // the store could not start it: see failure(); retry() tries again
    };

    // How a new record is handed to the session store; tests replace it to make the start fail.
    using Starter = std::function<void(const McqSessionState&)>;

    AttemptSessionRecord(McqSessionPersistence& sessions, SessionResumeService& resume, QObject* parent = nullptr);
    // Lets go of the record it started or took up (its screen closes with it).
    ~AttemptSessionRecord() override;
    void setStarter(Starter starter) { starter_ = std::move(starter); }

    // Makes or resumes the record for `bundle` (once per screen). The paper is asked of the
    // bundle's paperJsonProvider only when a new record is made.
    void boot(const AttemptBundle& bundle);
    // After a failed start: tries once more with what the first boot had.
    void retry();

    State state() const { return state_; }
    QString key() const { return key_; }
    int pausedCount() const { return pausedCount_; }
    int pausedMax() const { return pausedMax_; }
    QString failure() const { return failure_; }
    // Whether the session store's current record is this screen's.
    bool isCurrent() const;

    // An accepted choice of option, with the time on the question.
    void recordAnswer(const QString& questionId, int index, const QString& optionKey, qint64 elapsedMs);
    // A new bundle from the host: writes the new position and the flags that changed.
    void bundleChanged(const AttemptBundle& previous, const AttemptBundle& next);
    // The attempt was submitted: the record is no longer resumable.
    void complete();

    // The record's key: the attempt id, else the exam id; empty when the attempt has neither.
    static QString keyOf(const AttemptBundle& bundle);
    static McqSessionType sessionTypeFor(AttemptMode mode);
    // A new record for the bundle, made at `now` with the paper the host gave.
    static McqSessionState newRecord(const AttemptBundle& bundle, const std::optional<QString>& paperJson, const QDateTime& now);

    struct PaperTopics {
        std::optional<QString> categoryId;
        std::optional<QString> subcategoryId;
        std::optional<QString> topicId;
    };
    // The topic ids a paper names, in this order; a value that is not text ends the reading.
    static PaperTopics topicsOfPaper(const std::optional<QString>& paperJson);

signals:
    void stateChanged();

private:
    void start();
    // Runs a write now when the record is this screen's; keeps it for after a successful retry
    // while the start is failing; drops it otherwise.
    void write(std::function<void()> change);
    void setState(State state);

    McqSessionPersistence& sessions_;
    SessionResumeService& resume_;
    Starter starter_;
    State state_ = State::none;
    SessionHold held_;
    bool booted_ = false;
    QString key_;
    std::optional<McqSessionState> pending_;  // the record a failed start will retry
    QList<std::function<void()>> heldWrites_;
    int pausedCount_ = 0;
    int pausedMax_ = 0;
    QString failure_;
};
