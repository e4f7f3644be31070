#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/pending_submission_queue.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/attempt_engine/store/session_local_attempts.h"
#include "app/modules/attempt_engine/store/session_resume_service.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;

namespace {

constexpr qint64 kHour = 3'600'000;

McqSessionState session(const QString& id, McqSessionType type = McqSessionType::practice, int questions = 10) {
    McqSessionState s;
    s.sessionId = id;
    s.sessionType = type;
    s.totalQuestions = questions;
    for (int i = 0; i < questions; ++i) s.questionIds << QStringLiteral("%1-q%2").arg(id).arg(i);
    s.examName = QStringLiteral("Paper ") + id;
    s.mockExamId = QStringLiteral("exam-") + id;
    return s;
}

}  // namespace

// The session store: the limit of five, expiry and purging on listing (never the current
// session), commits with their save versions, the three stores per type, the periodic and
// lifecycle saves, and the store health around it (damaged boxes, disk full, mock in progress).
class McqSessionPersistenceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;

    McqSessionPersistence& store() { return world_->services().sessions(); }
    Box& active() { return BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")); }
    Box& backups() { return BoxStore::instance().openBox(QStringLiteral("mcq_session_backups")); }
    void put(const McqSessionState& s) { active().put(s.sessionId, s.toMap()); }
    McqSessionState stored(const QString& id) { return McqSessionState::fromMap(*active().get(id)); }

private slots:
    void init() {
        world_ = std::make_unique<AttemptWorld>();
        store().bootstrap();
        QVERIFY(store().isBootstrapped());
    }
    void cleanup() { world_.reset(); }

    void limitOfFive() {
        const QList<McqSessionType> types{McqSessionType::practice, McqSessionType::mock, McqSessionType::test,
                                          McqSessionType::errorBook, McqSessionType::vozaza};
        for (int i = 0; i < 5; ++i) {
            McqSessionState s = session(QStringLiteral("s%1").arg(i), types.at(i));
            s.lastSaveTimestamp = world_->clock().nowMs() - (i + 1) * 1000;
            put(s);
        }
        active().put(QStringLiteral("broken"), Json{{"elapsed_seconds", "12"}});  // unreadable: not counted
        active().put(QStringLiteral("text"), Json("not a map"));
        try {
            store().startSession(session("s6"));
            QFAIL("a sixth session was allowed");
        } catch (const PausedSessionLimitReachedException& e) {
            QCOMPARE(e.current(), 5);
            QCOMPARE(e.max(), 5);
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("PausedSessionLimitReachedException(current=5, max=5)"));
        }
        QVERIFY(!store().currentSession());
        McqSessionState again = session("s3", McqSessionType::test);
        again.examName = QStringLiteral("Renamed");
        store().startSession(again);
        QCOMPARE(stored("s3").examName, QStringLiteral("Renamed"));
        QVERIFY(active().containsKey("broken") && active().containsKey("text"));
        const QList<McqSessionState> listed = store().listResumable();
        QCOMPARE(listed.size(), 5);
        QCOMPARE(listed.first().sessionId, QStringLiteral("s3"));  // newest save first
    }

    // The hand-off offer learns of this device's own unfinished attempt from the same list.
    void localAttemptsNameTheNewestResumableSession() {
        SessionLocalAttempts local(store());
        QVERIFY(!local.latestResumableExamName());
        McqSessionState older = session("a");
        older.lastSaveTimestamp = world_->clock().nowMs() - 2000;
        put(older);
        McqSessionState newer = session("b");
        newer.lastSaveTimestamp = world_->clock().nowMs() - 1000;
        put(newer);
        QCOMPARE(local.latestResumableExamName(), std::optional<QString>(QStringLiteral("Paper b")));
    }

    // The start-up's question about a paused attempt is due while there is one to offer and the
    // start-up has not asked yet; the hand-off's question waits for it.
    void theStartQuestionIsDueUntilItIsAsked() {
        SessionResumeService resume;
        SessionLocalAttempts local(store(), nullptr, &resume);
        QVERIFY(!local.startQuestionDue());  // nothing to offer
        McqSessionState kept = session("a");
        kept.lastSaveTimestamp = world_->clock().nowMs() - 1000;
        put(kept);
        QVERIFY(local.startQuestionDue());
        QVERIFY(!SessionLocalAttempts(store()).startQuestionDue());  // no start-up question here
        QVERIFY(resume.claimLaunchCheck());
        QVERIFY(!local.startQuestionDue());
    }

    void expiryOnListing_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("savedAgoMs");
        QTest::addColumn<qint64>("startedAgoMs");
        QTest::addColumn<bool>("listed");
        // A timed mock dropped unsubmitted is queued to be handed in, never silently lost.
        QTest::addColumn<bool>("handedIn");
        QTest::newRow("test saved 25 h ago") << int(McqSessionType::test) << qint64(0) << 25 * kHour << 25 * kHour << false << false;
        QTest::newRow("test saved 23 h ago") << int(McqSessionType::test) << qint64(0) << 23 * kHour << 23 * kHour << true << false;
        QTest::newRow("custom test 24 h 59 min") << int(McqSessionType::customTest) << qint64(0) << 25 * kHour - 60'000
                                                 << 25 * kHour << true << false;
        QTest::newRow("practice 169 h") << int(McqSessionType::practice) << qint64(0) << 169 * kHour << 169 * kHour << false << false;
        QTest::newRow("practice 167 h") << int(McqSessionType::practice) << qint64(0) << 167 * kHour << 167 * kHour << true << false;
        QTest::newRow("mock at its limit, saved a minute ago") << int(McqSessionType::mock) << qint64(3600) << qint64(60'000)
                                                               << kHour << false << true;
        QTest::newRow("mock within its limit") << int(McqSessionType::mock) << qint64(3600) << 100 * kHour
                                               << kHour - 1000 << true << false;
        QTest::newRow("mock without limit, 167 h") << int(McqSessionType::mock) << qint64(0) << 167 * kHour << 400 * kHour << true << false;
        QTest::newRow("mock without limit, 169 h") << int(McqSessionType::mock) << qint64(0) << 169 * kHour << 400 * kHour << false << true;
    }
    void expiryOnListing() {
        QFETCH(int, type);
        QFETCH(qint64, limit);
        QFETCH(qint64, savedAgoMs);
        QFETCH(qint64, startedAgoMs);
        QFETCH(bool, listed);
        QFETCH(bool, handedIn);
        McqSessionState s = session("old", McqSessionType(type));
        s.userExamId = QStringLiteral("ue-old");
        s.totalTimeLimitSeconds = limit;
        s.lastSaveTimestamp = world_->clock().nowMs() - savedAgoMs;
        s.startedAt = IsoInstant::fromMs(world_->clock().nowMs() - startedAgoMs);
        put(s);
        world_->prefs().setString("mcq_session_backup_old", "{}");
        QCOMPARE(store().listResumable().size(), listed ? 1 : 0);
        QCOMPARE(active().containsKey("old"), listed);
        QCOMPARE(world_->prefs().contains("mcq_session_backup_old"), listed);
        const auto queued = [this] {
            QStringList out;
            for (const PendingMockSubmission& row : world_->services().pendingSubmissions().rows())
                out << row.mockExamId + QLatin1Char(' ') + row.sessionId + QLatin1Char(' ') +
                           json_kit::textForm(json_kit::valueAt(row.payload, "auto_submit_reason"));
            return out;
        };
        const QStringList expected = handedIn ? QStringList{QStringLiteral("exam-old ue-old timer_expired")} : QStringList{};
        QTRY_COMPARE_WITH_TIMEOUT(queued(), expected, 2000);
        // Listed again, the dropped session is not handed in a second time.
        store().listResumable();
        QTest::qWait(20);
        QCOMPARE(queued(), expected);
    }

    // A session whose every question is answered or skipped leaves the stores, except the one
    // being attempted: that one is only not offered.
    void completedSessionsArePurgedButNotTheCurrentOne() {
        McqSessionState done = session("done", McqSessionType::practice, 2);
        McqQuestionAnswer answered;
        answered.questionId = "done-q0";
        answered.selectedOptionId = QStringLiteral("a");
        McqQuestionAnswer skipped;
        skipped.questionId = "done-q1";
        skipped.questionIndex = 1;
        skipped.isSkipped = true;
        done.answers = {answered, skipped};
        done.lastSaveTimestamp = world_->clock().nowMs();
        put(done);
        QVERIFY(store().listResumable().isEmpty());
        QVERIFY(!active().containsKey("done"));

        store().startSession(session("current", McqSessionType::practice, 1));
        store().updateAnswer("current-q0", 0, QStringLiteral("b"));
        QVERIFY(store().currentSession()->isCompleted());
        QVERIFY(store().listResumable().isEmpty());
        QVERIFY(active().containsKey("current"));
        store().updateCurrentIndex(0);  // the screen carries on: still saved
        QCOMPARE(stored("current").saveVersion, qint64(2));
    }

    void commitsCountVersions() {
        QSignalSpy announced(&store(), &McqSessionPersistence::changed);
        store().startSession(session("s1"));
        QCOMPARE(stored("s1").saveVersion, qint64(0));
        QCOMPARE(stored("s1").lastSaveTimestamp, world_->clock().nowMs());
        AttemptWorld::settle();
        QCOMPARE(announced.count(), 0);
        world_->clock().advance(1000);
        store().updateCurrentIndex(4);
        QCOMPARE(announced.count(), 0);  // delivered later in the event loop
        AttemptWorld::settle();
        QCOMPARE(announced.count(), 1);
        const McqSessionState first = announced.first().first().value<McqSessionState>();
        QCOMPARE(first.saveVersion, qint64(1));
        QCOMPARE(first.currentQuestionIndex, 4);
        QCOMPARE(stored("s1").saveVersion, qint64(1));
        // A mark for a question past the paper adds nothing but is still a commit.
        store().updateMark(true, false, true, 12);
        QVERIFY(store().currentSession()->answers.isEmpty());
        QCOMPARE(store().currentSession()->saveVersion, qint64(2));
        store().updateMark(true, true, false, 2);
        QCOMPARE(store().currentSession()->answers.first().questionId, QStringLiteral("s1-q2"));
        QVERIFY(store().currentSession()->answers.first().isBookmarked);
    }

    void answersKeepWhatAnUpdateLeavesOut() {
        store().startSession(session("s1"));
        store().updateAnswer("s1-q1", 1, QStringLiteral("b"), true, std::nullopt, 30);
        const std::optional<IsoInstant> firstTime = store().currentSession()->answers.first().answeredAt;
        QVERIFY(firstTime);
        world_->clock().advance(5000);
        store().updateAnswer("s1-q1", 1, std::nullopt, std::nullopt, true);
        const McqQuestionAnswer& a = store().currentSession()->answers.first();
        QCOMPARE(a.selectedOptionId, std::optional<QString>("b"));
        QCOMPARE(a.answeredAt, firstTime);
        QVERIFY(a.isGuessed && a.isMarkedForReview);
        QCOMPARE(a.timeSpentSeconds, qint64(30));
        store().updateAnswer("s1-q5", 5, std::nullopt);
        QVERIFY(!store().currentSession()->answers.last().selectedOptionId);
        QVERIFY(!store().currentSession()->answers.last().answeredAt);
        store().markPaused();
        QCOMPARE(store().currentSession()->pausedAt->ms(), world_->clock().nowMs());
        store().updateTimer(40, 41);
        QCOMPARE(store().currentSession()->elapsedSeconds, qint64(40));
        QCOMPARE(store().currentSession()->wallClockElapsedSeconds, qint64(41));
    }

    void storesPerType() {
        store().startSession(session("p1", McqSessionType::practice));
        store().startSession(session("m1", McqSessionType::mock));
        QVERIFY(active().containsKey("p1") && backups().containsKey("mock_p1"));
        QVERIFY(!world_->prefs().contains("mcq_session_backup_p1"));
        QVERIFY(active().containsKey("m1") && backups().containsKey("mock_m1"));
        const McqSessionState fromPrefs =
            McqSessionState::fromMap(Json::parse(world_->prefs().getString("mcq_session_backup_m1")->toStdString()));
        QCOMPARE(fromPrefs.sessionId, QStringLiteral("m1"));
        // The replaced session stays stored; completing the current one deletes it everywhere.
        store().completeSession();
        QVERIFY(!active().containsKey("m1") && !backups().containsKey("mock_m1"));
        QVERIFY(!world_->prefs().contains("mcq_session_backup_m1"));
        QVERIFY(active().containsKey("p1"));
    }

    // A move is written to the box that is read; the backup box and the mock's preference get
    // it with the next whole save (an answer here, or the periodic save).
    void movesGoToTheReadBoxFirst() {
        store().startSession(session("m1", McqSessionType::mock));
        const auto backupIndex = [this] { return McqSessionState::fromMap(*backups().get("mock_m1")).currentQuestionIndex; };
        const auto prefsIndex = [this] {
            return McqSessionState::fromMap(Json::parse(world_->prefs().getString("mcq_session_backup_m1")->toStdString())).currentQuestionIndex;
        };
        store().updateCurrentIndex(7);
        QCOMPARE(stored("m1").currentQuestionIndex, 7);
        QCOMPARE(backupIndex(), 0);
        QCOMPARE(prefsIndex(), 0);
        store().updateAnswer("q1", 7, QStringLiteral("b"));
        QCOMPARE(backupIndex(), 7);
        QCOMPARE(prefsIndex(), 7);
        store().updateCurrentIndex(8);
        world_->advance(5000);
        QCOMPARE(backupIndex(), 8);
        QCOMPARE(prefsIndex(), 8);
        store().updateCurrentIndex(9);
        store().saveNow();
        QCOMPARE(backupIndex(), 9);
        // A move within a section likewise; the section's whole progress saves everywhere.
        const auto backupInSection = [this] { return McqSessionState::fromMap(*backups().get("mock_m1")).currentSectionQuestionIndex; };
        SectionProgress moved;
        moved.currentQuestionIndex = 4;
        moved.currentSectionQuestionIndex = 4;
        const std::optional<int> before = backupInSection();
        store().moveInSection(moved);
        QCOMPARE(stored("m1").currentSectionQuestionIndex, std::optional<int>(4));
        QCOMPARE(backupInSection(), before);
        QCOMPARE(prefsIndex(), 9);
        moved.currentSectionQuestionIndex = 5;
        store().updateSectionProgress(moved);
        QCOMPARE(backupInSection(), std::optional<int>(5));
        QCOMPARE(prefsIndex(), 4);
    }

    // A section's progress with no known total (below one) leaves the session's total as it was:
    // absent at first, else the last total sent.
    void unknownSectionTotalKeepsTheStoredOne() {
        store().startSession(session("m2", McqSessionType::mock));
        SectionProgress progress;
        store().updateSectionProgress(progress);
        QCOMPARE(stored("m2").totalQuestionsAcrossAllSections, std::optional<qint64>());
        progress.totalQuestionsAcrossAllSections = 40;
        store().updateSectionProgress(progress);
        QCOMPARE(stored("m2").totalQuestionsAcrossAllSections, std::optional<qint64>(40));
        progress.totalQuestionsAcrossAllSections = 0;
        progress.cumulativeAnswered = 3;
        store().updateSectionProgress(progress);
        QCOMPARE(stored("m2").cumulativeAnswered, std::optional<qint64>(3));
        QCOMPARE(stored("m2").totalQuestionsAcrossAllSections, std::optional<qint64>(40));
    }

    // The views of paused sessions hear of every change to what is stored (a move, an answer, a
    // pause, a deletion, an expired record purged), once per turn however many came in it.
    void storedChangesAreAnnounced() {
        QSignalSpy announced(&store(), &McqSessionPersistence::storedChanged);
        store().startSession(session("s1", McqSessionType::test));
        store().updateCurrentIndex(3);
        store().updateAnswer("s1-q3", 3, QStringLiteral("b"));
        QCOMPARE(announced.count(), 0);  // later, in the event loop
        QTRY_COMPARE(announced.count(), 1);
        store().releaseSession("s1");
        QTRY_COMPARE(announced.count(), 2);
        store().deleteSessionById("s1");
        QTRY_COMPARE(announced.count(), 3);
        McqSessionState old = session("old", McqSessionType::test);
        old.lastSaveTimestamp = world_->clock().nowMs() - 25 * kHour;
        put(old);
        QVERIFY(store().listResumable().isEmpty());
        QTRY_COMPARE(announced.count(), 4);
        QTest::qWait(20);
        QCOMPARE(announced.count(), 4);  // reading the records again announces nothing
    }

    void periodicAndLifecycleSaves() {
        store().startSession(session("m1", McqSessionType::mock));
        active().remove("m1");
        world_->advance(4999);
        QVERIFY(!active().containsKey("m1"));
        world_->advance(1);
        QVERIFY(active().containsKey("m1"));  // every 5 s for a mock
        store().startSession(session("p1", McqSessionType::practice));
        active().remove("p1");
        world_->advance(5000);
        QVERIFY(!active().containsKey("p1"));
        world_->advance(5000);
        QVERIFY(active().containsKey("p1"));  // every 10 s otherwise
        const qint64 version = stored("p1").saveVersion;
        QCOMPARE(version, qint64(0));  // a timer save is not a commit
        active().remove("p1");
        world_->services().lifecycle().report(AppLifecycleState::inactive);
        QVERIFY(active().containsKey("p1"));
        active().remove("p1");
        world_->services().lifecycle().report(AppLifecycleState::resumed);
        QVERIFY(!active().containsKey("p1"));

        store().deleteSessionById(QString());
        QVERIFY(store().currentSession());
        store().deleteSessionById("p1");
        QVERIFY(!store().currentSession());
        world_->advance(30'000);
        world_->services().lifecycle().report(AppLifecycleState::paused);
        QVERIFY(!active().containsKey("p1"));  // no session: nothing written
    }

    // A screen lets go only of the session record it took: an earlier section's screen closing
    // after the next section's screen took the attempt's record leaves that one current; the
    // released record is saved as it stands and no periodic save writes it back afterwards.
    void releaseLetsGoOfItsOwnRecordOnly() {
        store().startSession(session("sec-1", McqSessionType::mock));
        const quint64 first = store().sessionGeneration();
        store().startSession(session("sec-1", McqSessionType::mock));
        const quint64 second = store().sessionGeneration();
        QVERIFY(second != first);
        store().releaseSessionOf(first);
        QVERIFY(store().currentSession());
        store().releaseSessionOf(0);
        QVERIFY(store().currentSession());
        store().updateAnswer(QStringLiteral("q1"), 0, QStringLiteral("B"), {}, {});
        store().releaseSessionOf(second);
        QVERIFY(!store().currentSession());
        QVERIFY(active().containsKey("sec-1"));
        // Submitted elsewhere: the record goes, and nothing of this store brings it back.
        active().remove("sec-1");
        world_->advance(30'000);
        world_->services().lifecycle().report(AppLifecycleState::paused);
        QVERIFY(!active().containsKey("sec-1"));
    }

    // A mock started at T and left at T + 7 min is paused at T + 7 min, whichever screen lets it
    // go and whatever it saved last: the mock page's "Paused <time>" names the leave, not the
    // start (a section sat without an answer saved nothing since its start) nor the last answer.
    void aLeftSessionIsPausedWhenItWasLeft_data() {
        QTest::addColumn<bool>("answered");      // an answer saved 2 min in
        QTest::addColumn<bool>("byGeneration");  // a section's screen lets go of the session it took
        QTest::newRow("nothing done, the exam screen leaves") << false << false;
        QTest::newRow("an answer 2 min in, the exam screen leaves") << true << false;
        QTest::newRow("nothing done, a section's screen leaves") << false << true;
        QTest::newRow("an answer 2 min in, a section's screen leaves") << true << true;
    }
    void aLeftSessionIsPausedWhenItWasLeft() {
        QFETCH(bool, answered);
        QFETCH(bool, byGeneration);
        McqSessionState s = session("mock-1", McqSessionType::mock);
        s.startedAt = IsoInstant::now();
        const qint64 startedMs = world_->clock().nowMs();
        store().startSession(s);
        const quint64 generation = store().sessionGeneration();
        if (answered) {
            world_->clock().advance(2 * 60'000);
            store().updateAnswer(QStringLiteral("mock-1-q0"), 0, QStringLiteral("B"), {}, {});
        }
        world_->clock().advance(startedMs + 7 * 60'000 - world_->clock().nowMs());
        const qint64 leftMs = world_->clock().nowMs();
        if (byGeneration) store().releaseSessionOf(generation);
        else store().releaseSession(QStringLiteral("mock-1"));
        QVERIFY(!store().currentSession());
        const QList<McqSessionState> listed = store().listResumable();
        QCOMPARE(listed.size(), 1);
        QVERIFY(listed.first().pausedAt);
        QCOMPARE(listed.first().pausedAt->ms(), leftMs);
        const std::optional<QDateTime> paused = resume_meta::resolveResumeMeta(listed.first()).pausedTime;
        QVERIFY(paused);
        QCOMPARE(paused->toMSecsSinceEpoch(), leftMs);
        QCOMPARE(resume_meta::formatPausedAt(*paused), resume_meta::formatPausedAt(QDateTime::fromMSecsSinceEpoch(leftMs)));
        QVERIFY(resume_meta::formatPausedAt(*paused) != resume_meta::formatPausedAt(QDateTime::fromMSecsSinceEpoch(startedMs)));
    }

    // The paper is stored once, apart from the record that every answer and move rewrites; the
    // record comes back with it after a restart, and goes with it on completion.
    void paperIsStoredOnceApartFromTheRecord() {
        McqSessionState s = session("m1", McqSessionType::mock, 3);
        const QString paper = QString::fromStdString(Json{{"_id", "exam-m1"}, {"test", Json::array({{{"_id", "m1-q0"}}})}}.dump());
        s.paperJson = paper;
        store().startSession(s);
        QVERIFY(!active().get("m1")->contains("paper_json") || active().get("m1")->at("paper_json").is_null());
        QCOMPARE(QString::fromStdString(backups().get("paper_m1")->get<std::string>()), paper);
        const McqSessionState inPrefs =
            McqSessionState::fromMap(Json::parse(world_->prefs().getString("mcq_session_backup_m1")->toStdString()));
        QVERIFY(!inPrefs.paperJson);
        // Later commits and timer saves leave the stored paper alone.
        backups().put("paper_m1", Json(paper.toStdString() + " "));
        store().updateAnswer("m1-q1", 1, QStringLiteral("b"));
        store().updateCurrentIndex(2);
        world_->advance(McqSessionPersistence::kMockSaveMs);
        QCOMPARE(QString::fromStdString(backups().get("paper_m1")->get<std::string>()), paper + " ");
        backups().put("paper_m1", Json(paper.toStdString()));

        world_->restart();
        const QList<McqSessionState> listed = world_->services().sessions().listResumable();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().paperJson, std::optional<QString>(paper));
        QCOMPARE(listed.first().currentQuestionIndex, 2);
        QCOMPARE(listed.first().answers.size(), 1);
        world_->services().sessions().attachExistingSession(listed.first());
        world_->services().sessions().completeSession();
        QVERIFY(!backups().containsKey("paper_m1") && !active().containsKey("m1"));
    }

    // Whatever layout a record was saved in, it resumes with the paper it was saved with; an
    // older record that carries its paper is rewritten small on its first commit.
    void recordsOfEitherLayoutResume_data() {
        QTest::addColumn<bool>("paperInRecord");
        QTest::addColumn<bool>("paperApart");
        QTest::addColumn<bool>("resumedWithPaper");
        QTest::newRow("older record carrying its paper") << true << false << true;
        QTest::newRow("record without paper, paper apart") << false << true << true;
        QTest::newRow("both (record wins)") << true << true << true;
        QTest::newRow("paper lost") << false << false << false;
    }
    void recordsOfEitherLayoutResume() {
        QFETCH(bool, paperInRecord);
        QFETCH(bool, paperApart);
        QFETCH(bool, resumedWithPaper);
        const QString paper = QStringLiteral(R"({"_id":"exam-t1","test":[{"_id":"t1-q0"}]})");
        McqSessionState s = session("t1", McqSessionType::test, 2);
        s.lastSaveTimestamp = world_->clock().nowMs();
        if (paperInRecord) s.paperJson = paper;
        put(s);
        if (paperApart) backups().put("paper_t1", Json(paperInRecord ? "{}" : paper.toStdString()));
        world_->restart();
        McqSessionPersistence& again = world_->services().sessions();
        const QList<McqSessionState> listed = again.listResumable();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().paperJson.has_value(), resumedWithPaper);
        if (resumedWithPaper) QCOMPARE(*listed.first().paperJson, paper);
        again.attachExistingSession(listed.first());
        again.updateCurrentIndex(1);
        QVERIFY(!active().get("t1")->contains("paper_json") || active().get("t1")->at("paper_json").is_null());
        const QList<McqSessionState> relisted = again.listResumable();
        QCOMPARE(relisted.first().paperJson, listed.first().paperJson);
        QCOMPARE(relisted.first().currentQuestionIndex, 1);
    }

    void attachedSessionIsNotSavedAtOnce() {
        McqSessionState received = session("r1");
        received.saveVersion = 41;
        store().attachExistingSession(received);
        QVERIFY(!active().containsKey("r1"));
        store().updateCurrentIndex(2);
        QCOMPARE(stored("r1").saveVersion, qint64(42));
    }

    // A damaged box is set aside and recreated empty, so attempts can still be saved.
    void damagedBoxIsRecreated() {
        world_.reset();
        world_ = std::make_unique<AttemptWorld>();
        BoxStore::instance().closeAll();
        QFile file(world_->appSupport() + QStringLiteral("/active_mcq_sessions.box"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        store().bootstrap();
        QVERIFY(store().isBootstrapped());
        QCOMPARE(active().size(), 0);
        store().startSession(session("after"));
        QVERIFY(active().containsKey("after"));
        Box& again = SessionHealth::safeOpenBox(BoxStore::instance(), QStringLiteral("active_mcq_sessions"));
        QCOMPARE(&again, &active());  // an open box is given back as it is
    }

    void storageFullNoticeOncePerRun() {
        SessionHealth& health = world_->services().sessionHealth();
        int shown = 0;
        bool canShow = false;
        health.setNoticePresenter([&](QObject*) {
            shown += canShow ? 1 : 0;
            return canShow;
        });
        QObject screen;
        health.notifyStorageFull(&screen);  // not shown: a later report may still show it
        QVERIFY(!health.storageFullShown());
        health.notifyStorageFull(nullptr);
        canShow = true;
        health.notifyStorageFull(&screen);
        health.notifyStorageFull(&screen);
        QCOMPARE(shown, 1);
        QVERIFY(health.storageFullShown());
        QVERIFY(McqSessionPersistence::isStorageFullError("Write failed: ENOSPC"));
        QVERIFY(McqSessionPersistence::isStorageFullError("No space left on device"));
        QVERIFY(McqSessionPersistence::isStorageFullError("database or disk is full"));
        QVERIFY(!McqSessionPersistence::isStorageFullError("database is locked"));
    }

    // A full disk during a timed test, whose screen attaches no context: the student is told
    // over the app's page on top, once.
    void aFullDiskIsToldWithoutAnAttachedScreen() {
        SessionHealth& health = world_->services().sessionHealth();
        QObject page;
        QList<QObject*> shownOver;
        health.setNoticePresenter([&](QObject* context) {
            if (!context) return false;
            shownOver << context;
            return true;
        });
        health.setFallbackContext([&page]() -> QObject* { return &page; });
        QVERIFY(!health.attachedContext());
        health.reportStorageFull();
        health.reportStorageFull();
        QCOMPARE(shownOver, QList<QObject*>{&page});
    }

    // The disk fills in the middle of an attempt (the box may not grow past what it holds): the
    // student is told once, the answers that could not be written stay with the device and are
    // what every list of paused sessions shows (the same count the server was sent), the paused
    // attempt keeps them after its screen closed, nothing stored before is lost, and once there
    // is room again they are written by themselves.
    void aFullDiskKeepsWhatTheDeviceShows() {
        SessionHealth& health = world_->services().sessionHealth();
        QObject page;
        int told = 0;
        health.setNoticePresenter([&](QObject*) { return ++told > 0; });
        health.setFallbackContext([&page]() -> QObject* { return &page; });
        McqSessionState s = session(QStringLiteral("full"), McqSessionType::test, 60);
        store().startSession(s);
        store().updateAnswer(s.questionIds[0], 0, QStringLiteral("A"), false, false, 5);
        store().updateAnswer(s.questionIds[1], 1, QStringLiteral("B"), false, false, 5);
        QCOMPARE(stored("full").answers.size(), 2);
        active().limitPages(0);  // no room beyond what the box holds now
        int given = 2;
        while (!store().holdsUnwritten() && given < 60) {
            store().updateAnswer(s.questionIds[given], given, QStringLiteral("C"), false, false, 5);
            ++given;
        }
        QVERIFY2(store().holdsUnwritten(), "the box never filled");
        store().updateAnswer(s.questionIds[given], given, QStringLiteral("D"), false, false, 5);
        ++given;
        store().markPaused();
        store().releaseSession(s.sessionId);
        QCOMPARE(told, 1);
        // The disk holds fewer answers than were given; the device shows every one.
        QVERIFY(stored("full").answers.size() < given);
        QVERIFY(stored("full").answers.size() >= 2);
        const QList<McqSessionState> listed = store().listResumable();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().answers.size(), given);
        QVERIFY(listed.first().pausedAt.has_value());
        // Room again: the held record is written without anything more being done.
        active().limitPages(1 << 30);
        world_->advance(McqSessionPersistence::kUnwrittenRetryMs);
        QVERIFY(!store().holdsUnwritten());
        QCOMPARE(stored("full").answers.size(), given);
        QVERIFY(stored("full").pausedAt.has_value());
        QCOMPARE(told, 1);
    }

    void mockInProgress() {
        SessionHealth& health = world_->services().sessionHealth();
        QVERIFY(!health.isMockInProgress());
        store().startSession(session("t1", McqSessionType::test, 1));
        QVERIFY(!health.isMockInProgress());
        store().startSession(session("m1", McqSessionType::mock, 1));
        QVERIFY(health.isMockInProgress());
        store().updateAnswer("m1-q0", 0, QStringLiteral("a"));
        QVERIFY(!health.isMockInProgress());
    }
};

REGISTER_TEST(McqSessionPersistenceTest);
#include "mcq_session_persistence_test.moc"
