#pragma once
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

#include "sandbox/src/account_book.h"
#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"
#include "sandbox/src/exam_calendar.h"
#include "sandbox/src/large_account.h"
#include "sandbox/src/own_flashcards.h"
#include "sandbox/src/question_card_schedules.h"
#include "sandbox/src/sandbox_json.h"
#include "sandbox/src/seed_store.h"
#include "sandbox/src/study_time.h"

namespace sandbox {

// Everything the routes share: the seed documents, the signed-in sessions and the writes the
// server applied. Route groups keep their own runtime data and register a reset hook, so
// POST /__sandbox/reset puts the whole platform back to its seeded state.
class SandboxState {
public:
    explicit SandboxState(QString dataDir);

    // Loads the seed files; the names of files that failed.
    QStringList load();
    // Reloads the seed and runs every reset hook.
    void reset();
    void onReset(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }
    // A route group that keeps a student's lists fills its part of a large account in its seeder.
    using LargeAccountSeeder = std::function<void(const QString& userId, const LargeAccount& sizes)>;
    void onLargeAccount(LargeAccountSeeder seeder) { largeAccountSeeders_.push_back(std::move(seeder)); }
    // A route group that keeps a book of its own (the notes review deck, …) adds its part of the
    // student's record that /__sandbox/figures serves, under its own key.
    using FiguresPart = std::function<Json(const QString& userId)>;
    void addFigures(std::string key, FiguresPart part) { figureParts_.emplace_back(std::move(key), std::move(part)); }
    const std::vector<std::pair<std::string, FiguresPart>>& figureParts() const { return figureParts_; }
    // A route group whose state a remote-config value follows (a class on air) writes its keys
    // into the document each time it is served.
    using RemoteConfigPart = std::function<void(Json& document)>;
    void addRemoteConfig(RemoteConfigPart part) { remoteConfigParts_.push_back(std::move(part)); }
    const std::vector<RemoteConfigPart>& remoteConfigParts() const { return remoteConfigParts_; }
    // Gives the student a large account (the attempts first, then every group's seeder); kept
    // until the next reset.
    void seedLargeAccount(const QString& userId, const LargeAccount& sizes);

    const SeedStore& seed() const { return seed_; }
    const ContentBank& content() const { return content_; }
    // The short-sections test switch (see ContentBank::shortenSections).
    int shortenSections(int seconds) { return content_.shortenSections(seconds); }
    // The test-duration switch (see ContentBank::setTestDuration).
    bool setTestDuration(const QString& examId, int seconds) { return content_.setTestDuration(examId, seconds); }
    // The long-series switch (see ContentBank::addSeriesMocks).
    int addSeriesMocks(const QString& fromExamId, const QString& categoryId, int count) { return content_.addSeriesMocks(fromExamId, categoryId, count); }
    // The mock-window switch (see ContentBank::placeMockWindow).
    bool placeMockWindow(const QString& examId, int opensInDays, int closesInDays) { return content_.placeMockWindow(examId, opensInDays, closesInDays); }
    AccountBook& accounts() { return accounts_; }
    AttemptBook& attempts() { return attempts_; }
    ExamCalendar& examCalendar() { return examCalendar_; }
    StudyTime& studyTime() { return studyTime_; }
    OwnFlashcards& ownFlashcards() { return ownFlashcards_; }
    QuestionCardSchedules& questionCards() { return questionCards_; }
    const QString& dataDir() const { return dataDir_; }
    // "http://127.0.0.1:<port>", known once the server listens.
    void setOrigin(const QString& origin);
    const QString& origin() const { return origin_; }

    // Sessions: the sign-in token sent back as "Authorization" names the user.
    QString startSession(const QString& userId);
    QString userIdForToken(const QString& token) const { return sessions_.value(token); }
    void endSession(const QString& token) { sessions_.remove(token); }
    // Ends every sign-in of the account (all its tokens); how many there were.
    int endSessionsOf(const QString& userId);

    // Writes (POST, PUT, PATCH, DELETE) the routes applied, oldest first, for tests that count them.
    void recordWrite(const QString& method, const QString& path, const QByteArray& idempotencyKey, int status);
    Json writes(const QString& pathPrefix) const;
    // How many writes were applied to exactly this path (kept as they are recorded: the echo asks
    // on every write, and a scan of the whole list would slow each one down with the list's size).
    int writeCount(const QString& path) const { return writeCounts_.value(path); }

    // The time the server spent answering API requests (the test switches left out), for a
    // client benchmark that sets its own time against the server's.
    void recordHandling(qint64 nanoseconds) {
        handlingNs_ += nanoseconds;
        ++handled_;
    }
    Json handling() const { return Json{{"requests", handled_}, {"handling_us", handlingNs_ / 1000}}; }

    // A count that moves on after every request that may have changed something, for a route
    // group that keeps a reply worked out from many books until any of them may have changed.
    // A GET handler that only reads says so (`onlyRead`); every other request, including the
    // test switches, moves the count on once it has been answered.
    quint64 changeCount() const { return changes_; }
    void beginRequest(bool isRead) {
        isRead_ = isRead;
        onlyRead_ = false;
    }
    // True when this request is a GET, so what it reads cannot change before it is answered.
    bool onlyRead() {
        onlyRead_ = isRead_;
        return isRead_;
    }
    // A write that changes nothing a kept reply is worked out from (a device's heartbeat, a card's
    // impression) says so: the kept replies stay, as they would across a read.
    void leaveKeptRepliesAlone() { onlyRead_ = true; }
    void endRequest() {
        if (!onlyRead_) ++changes_;
    }

private:
    qint64 handlingNs_ = 0;
    qint64 handled_ = 0;
    quint64 changes_ = 0;
    bool isRead_ = false;
    bool onlyRead_ = false;
    QString dataDir_;
    QString origin_;
    SeedStore seed_;
    ContentBank content_;
    AccountBook accounts_;
    AttemptBook attempts_;
    ExamCalendar examCalendar_;
    StudyTime studyTime_;
    OwnFlashcards ownFlashcards_;
    QuestionCardSchedules questionCards_;
    QHash<QString, QString> sessions_;
    Json writes_ = Json::array();
    QHash<QString, int> writeCounts_;
    std::vector<std::function<void()>> resetHooks_;
    std::vector<RemoteConfigPart> remoteConfigParts_;
    std::vector<LargeAccountSeeder> largeAccountSeeders_;
    std::vector<std::pair<std::string, FiguresPart>> figureParts_;
};

}  // namespace sandbox
