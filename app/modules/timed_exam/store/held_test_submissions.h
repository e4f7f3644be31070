#pragma once
#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class Preferences;

// Timed tests the student submitted while the server could not be reached. A test is submitted
// on the server only after its answers are there (the submission freezes them), so a submission
// whose answers still wait in the offline queue, or whose own call failed, is kept here, on disk,
// under its student, and sent later: the answers first, then the submission. Until then the
// test's page shows it as waiting instead of losing the attempt.
class HeldTestSubmissions : public QObject {
    Q_OBJECT
public:
    struct Backend {
        // Sends the writes the offline queue holds; the number of the attempt's answers still
        // waiting afterwards (another feature's write that keeps failing does not hold it up).
        std::function<QCoro::Task<int>(QString)> flushAnswers;
        // Submits the attempt on the server; true when the server has it.
        std::function<QCoro::Task<bool>(QString)> submit;
        static Backend production();
    };
    static constexpr const char* kPreferenceKey = "held_test_submissions";
    // What the student is told of a submission just held.
    static QString notice();

    HeldTestSubmissions(Preferences& preferences, Backend backend, QObject* parent = nullptr);

    // Keeps the submission of the attempt `userExamId` of the test `testId` for its student.
    void hold(const QString& userExamId, const QString& testId);
    // The signed-in student's held attempts of a test.
    QStringList heldFor(const QString& testId) const;
    bool isHeld(const QString& userExamId) const;
    bool isSending(const QString& userExamId) const { return sending_.contains(userExamId); }
    // The answers first, then the submission; true when the server has the submission (the
    // attempt is no longer held). Nothing is submitted while any answer still waits, nor sent
    // at all while the sign-in session holds the writes.
    QCoro::Task<bool> send(QString userExamId);
    // Sends what the offline queue holds when it holds answers of the attempt; the number of
    // them still waiting afterwards.
    static QCoro::Task<int> flushAnswersOf(QString userExamId);
    // Submits the attempt on the server: a test is submitted by asking for its report by
    // submission (the answers went out before). True when the server has it.
    static QCoro::Task<bool> submitOnServer(QString userExamId);
    // Tries every held submission of the signed-in student (the queue has just emptied: the
    // server is back); each that goes is released.
    void sendAll();

signals:
    // A submission was held, sent, or started or stopped sending.
    void changed();

private:
    struct Entry {
        QString userExamId;
        QString testId;
        QString ownerId;
    };
    QList<Entry> entries() const;
    void write(const QList<Entry>& entries);
    void release(const QString& userExamId);
    QString owner() const;

    Preferences& preferences_;
    Backend backend_;
    QSet<QString> sending_;
};
