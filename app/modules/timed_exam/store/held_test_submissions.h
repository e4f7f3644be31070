#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/models/custom_test_report_by_category_model.h"

class Preferences;

// Timed tests the student submitted while the server could not be reached. A test is submitted
// on the server only after its answers are there (the submission freezes them), so a submission
// whose answers still wait in the offline queue, or whose own call failed, is kept here, on disk,
// under its student, and sent later: the answers first, then the submission. Until then the
// test's page shows it as waiting instead of losing the attempt. A custom test is handed in the
// same way, by its own call.
class HeldTestSubmissions : public QObject {
    Q_OBJECT
public:
    // How an attempt is handed in on the server: a bank test by its report, a custom test (a
    // test the student made, a custom module's) by the custom report with the time it ran, a
    // test of bookmarks by reading its test's attempts again.
    enum class HandIn { bankTest, customTest, bookmarkTest };
    struct Backend {
        // Sends the writes the offline queue holds; the number of the attempt's answers still
        // waiting afterwards (another feature's write that keeps failing does not hold it up).
        std::function<QCoro::Task<int>(QString)> flushAnswers;
        // Submits the attempt on the server; true when the server has it.
        std::function<QCoro::Task<bool>(QString)> submit;
        // Hands a custom test in with the seconds its clock ran (-1: not known); true when the
        // server has it.
        std::function<QCoro::Task<bool>(QString, qint64)> submitCustom;
        // Hands a test of bookmarks in: its kind ("McqBookmark", "MockBookmark"), its test and
        // whether it is the pool of every bookmark; true when the server has it.
        std::function<QCoro::Task<bool>(QString, QString, QString, bool)> submitBookmark;
        static Backend production();
    };
    // What handing a custom test in came to: its report when the server took it; held when an
    // answer still waited, so that the hand-in follows the answers once the server takes them.
    struct CustomHandIn {
        std::optional<CustomTestReportByCategoryModel> report;
        bool held = false;
        bool handedIn = false;  // the server has the attempt
    };
    static constexpr const char* kPreferenceKey = "held_test_submissions";
    // What the student is told of a submission just held.
    static QString notice();
    // What the student is told of a custom test's hand-in just held (its page lists it once the
    // server has it).
    static QString customNotice();

    HeldTestSubmissions(Preferences& preferences, Backend backend, QObject* parent = nullptr);

    // Keeps the submission of the attempt `userExamId` of the test `testId` for its student.
    void hold(const QString& userExamId, const QString& testId, HandIn handIn = HandIn::bankTest, qint64 timeUsedSeconds = -1);
    // Keeps the hand-in of a test of bookmarks, with what its hand-in reads.
    void holdBookmarkTest(const QString& userExamId, const QString& kind, const QString& testId, bool all);
    // Hands the custom test's attempt in: the answers the offline queue holds of it go first
    // (the hand-in freezes the attempt, and the server refuses them after it); while one still
    // waits nothing is handed in and, given `holder`, the hand-in is held there. Otherwise the
    // report the hand-in answers with, when it is this attempt's.
    static QCoro::Task<CustomHandIn> handInCustomTest(QPointer<HeldTestSubmissions> holder, QString userExamId, QString testId,
                                                      qint64 timeUsedSeconds = -1);
    // The same for a test of bookmarks of the kind `kind` (`all`: the pool of every bookmark),
    // handed in by reading its test's attempts again; it carries no report.
    static QCoro::Task<CustomHandIn> handInBookmarkTest(QPointer<HeldTestSubmissions> holder, QString userExamId, QString kind, QString testId,
                                                        bool all);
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
    // The same at the moment of the hand-in, with the seconds the test's clock ran (not negative),
    // which the report's time taken then is.
    static QCoro::Task<bool> submitOnServerWithClock(QString userExamId, qint64 timeUsedSeconds);
    // Hands a custom test in on the server (the custom report by submission); true when the
    // server has it.
    static QCoro::Task<bool> submitCustomOnServer(QString userExamId, qint64 timeUsedSeconds);
    // Hands a test of bookmarks in on the server: the server judges its attempt when the test's
    // attempts are read; true when it answered.
    static QCoro::Task<bool> submitBookmarkOnServer(QString userExamId, QString kind, QString testId, bool all);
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
        HandIn handIn = HandIn::bankTest;
        qint64 timeUsedSeconds = -1;
        QString kind;  // a test of bookmarks: its kind and whether it is every bookmark's pool
        bool allSolve = false;
    };
    void add(Entry entry);
    std::optional<Entry> entryOf(const QString& userExamId) const;
    QList<Entry> entries() const;
    void write(const QList<Entry>& entries);
    void release(const QString& userExamId);
    QString owner() const;

    Preferences& preferences_;
    Backend backend_;
    QSet<QString> sending_;
};
