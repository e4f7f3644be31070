/*
 * Checks how a paused question session is described, chosen and reopened. A session is built in
 * memory or stored through the persistence service, then goes to the row facts, to the launch
 * prompt's choice and route, or to the resumer, which also works with a question store faked here.
 * The resumer's outcome is compared by kind, route name and screen arguments, and where it matters
 * by what it left in the store, the session box and the submission queue. Times are taken from the
 * world's clock, which init sets to a fixed local afternoon.
 */
#include <QTest>
#include <ctime>

#include "app/modules/attempt_engine/store/pending_submission_queue.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using testing_support::awaitTask;

namespace {

// The base session of these tests: question index 4 of 20, 300 seconds used, and no paper, time
// limit or pause. Its id is derived from the type, so two sessions of one type share an id unless
// the test renames them, and the attempt id equals the session id.
McqSessionState session(McqSessionType type, const QString& examName = QStringLiteral("Grand Test")) {
    McqSessionState s;
    s.sessionId = QStringLiteral("ue-%1").arg(int(type));
    s.sessionType = type;
    s.examName = examName;
    s.mockExamId = QStringLiteral("exam-1");
    s.userExamId = s.sessionId;
    s.totalQuestions = 20;
    s.currentQuestionIndex = 4;
    s.elapsedSeconds = 300;
    s.wallClockElapsedSeconds = 320;
    return s;
}

// Lays the extra keys over a minimal paper, replacing a base key of the same name, and returns the
// text form in which a session stores its paper. An empty argument leaves just the id and name.
QString paperWith(const Json& extra) {
    Json paper{{"_id", "exam-1"}, {"exam_name", "Grand Test"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) paper[it.key()] = it.value();
    return QString::fromStdString(paper.dump());
}

// A test store that answers a fetch with two questions and records what it was asked.
class FakeQuestionStore : public ResumeQuestionStore {
public:
    // The resumer hands its finished questions over here, so the list shows what a screen would
    // find in the store after a resume.
    void setQuestionList(const QList<test_data::TestData>& questions) override { list = questions; }
    QList<test_data::TestData> questionList() const override { return list; }
    QList<ExamPaperDataModel> examPaperData() const override { return data; }
    // Appends to what earlier fetches left, so a second fetch on the same store would leave four
    // questions. Both are marked correct on purpose, to let a test see that this mark is dropped
    // on the way to the question list. It finishes without suspending.
    QCoro::Task<void> onGetExamPaperDataApiCall(QString examId, bool) override {
        fetched << examId;
        for (const char* id : {"pq1", "pq2"}) {
            ExamPaperDataModel q;
            q.sId = QString::fromLatin1(id);
            q.questionText = QStringLiteral("Stem ") + QString::fromLatin1(id);
            q.isCorrect = true;
            OptionData o;
            o.value = QStringLiteral("a");
            o.answerTitle = QStringLiteral("Aspirin");
            q.options = QList<OptionData>{o};
            data.append(q);
        }
        co_return;
    }
    // The list is what the resumer writes, the data is what a fetch supplies, and the fetched ids
    // show whether and for which exam a fetch was made.
    QList<test_data::TestData> list;
    QList<ExamPaperDataModel> data;
    QStringList fetched;
};

}  // namespace

// The resume paths: the row facts of a paused session, the launch prompt's choice and routes,
// and the shared resume steps of the banner and the sheet for every session type.
class ResumePathsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;

    // Without a zone argument the value is in local time, so the expected texts hold on a machine
    // in whatever zone.
    QDateTime at(int year, int month, int day, int hour, int minute) { return QDateTime(QDate(year, month, day), QTime(hour, minute)); }

private slots:
    void init() {
        world_ = std::make_unique<AttemptWorld>();
        // The "today" and "yesterday" rows are worked out from this moment, 20 November 2025 at
        // 15:00.
        world_->clock().setNowMs(at(2025, 11, 20, 15, 0).toMSecsSinceEpoch());
    }
    void cleanup() { world_.reset(); }

    void pauseTimeText_data() {
        QTest::addColumn<QDateTime>("paused");
        QTest::addColumn<QString>("text");
        QTest::newRow("just after midnight today") << at(2025, 11, 20, 0, 7) << "12:07 AM today";
        // The calendar day decides, not the hours passed: 21:05 on the 19th is under 18 hours
        // before the clock's 15:00 and still reads as yesterday.
        QTest::newRow("evening yesterday") << at(2025, 11, 19, 21, 5) << "9:05 PM yesterday";
        // Older pauses show day and month without padding and without the year, even when the year
        // differs. Half past twelve at noon stays 12 and turns PM, as half past midnight in the
        // next row stays 12 with AM.
        QTest::newRow("noon last year") << at(2024, 11, 3, 12, 30) << "3/11 · 12:30 PM";
        QTest::newRow("early two days ago") << at(2025, 11, 18, 0, 40) << "18/11 · 12:40 AM";
    }
    void pauseTimeText() {
        QFETCH(QDateTime, paused);
        QFETCH(QString, text);
        QCOMPARE(resume_meta::formatPausedAt(paused), text);
    }

    void sectionWiseTest_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("sectioned");
        QTest::addColumn<QString>("title");
        const int mock = int(McqSessionType::mock);
        // Either sign is enough for a mock: the suffix in the name, with a long or a short dash,
        // or a mark in the saved paper. The suffix is cut from the title together with the blanks
        // around it.
        QTest::newRow("em-dash suffix") << mock << "Grand Test — Sections" << QString() << true << "Grand Test";
        QTest::newRow("hyphen suffix") << mock << "Grand Test - Sections  " << QString() << true << "Grand Test";
        QTest::newRow("paper mode") << mock << "Grand Test" << paperWith({{"mode", "sectioned"}}) << true << "Grand Test";
        QTest::newRow("paper flag") << mock << "Grand Test" << paperWith({{"isSection", true}}) << true << "Grand Test";
        // One entry in the section list is enough, even an empty object.
        QTest::newRow("section data") << mock << "G" << paperWith({{"sectiondata", Json::array({Json::object()})}}) << true << "G";
        QTest::newRow("sectioned questions") << mock << "G" << paperWith({{"test", Json::array({{{"sectionId", "s1"}}})}}) << true << "G";
        // The key alone does not make a section; a null id leaves the paper linear.
        QTest::newRow("plain questions") << mock << "G" << paperWith({{"test", Json::array({{{"sectionId", nullptr}}})}}) << false << "G";
        // A paper that cannot be parsed counts as no evidence of sections and must not raise an
        // error while a row is being drawn.
        QTest::newRow("paper not JSON") << mock << "G" << "{oops" << false << "G";
        // The title is cleaned for any type in this table, but the suffix does not make a practice
        // sectioned.
        QTest::newRow("practice keeps its flag off") << int(McqSessionType::practice) << "Drill - Sections" << QString() << false << "Drill";
        // Cutting the suffix leaves nothing here, so the placeholder title steps in after the cut,
        // not before it.
        QTest::newRow("empty name") << mock << " — Sections" << QString() << true << "Untitled exam";
    }
    void sectionWiseTest() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, paper);
        QFETCH(bool, sectioned);
        QFETCH(QString, title);
        McqSessionState s = session(McqSessionType(type), name);
        // An empty column leaves the paper unset, which keeps "no paper" apart from a paper that
        // is unreadable.
        if (!paper.isEmpty()) s.paperJson = paper;
        QCOMPARE(resume_meta::detectSectionMode(s), sectioned);
        const ResumeRowMeta meta = resume_meta::resolveResumeMeta(s);
        // The row must agree with the detector called directly above, or the same session would be
        // labelled one way and opened another.
        QCOMPARE(meta.isSectioned, sectioned);
        QCOMPARE(meta.title, title);
    }

    void positionLabel_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("label");
        // Sections of 10, 15 and 20 questions; the entry that is no object uses up the letter B.
        QTest::newRow("first section") << 3 << "Section A · Cardiology";
        // Question indexes start at 0, so the first section covers 0 to 9 and index 10 opens the
        // next real one. The entry that is not an object adds no questions but still moves the
        // letter on.
        QTest::newRow("after the skipped entry") << 10 << "Section C · Renal";
        // The sections before it hold 10 + 15 = 25 questions, so this one covers 25 to 44 and 44
        // is its last. Without a name the letter stands alone.
        QTest::newRow("last, no name") << 44 << "Section D";
        // One step beyond the 45 questions there is no section to name, so the label falls back to
        // the question number, index 45 plus one.
        QTest::newRow("past every section") << 45 << "Question 46";
    }
    void positionLabel() {
        QFETCH(int, question);
        QFETCH(QString, label);
        McqSessionState s = session(McqSessionType::mock, QStringLiteral("Mock — Sections"));
        s.currentQuestionIndex = question;
        // The entries spell their keys differently on purpose: the name may be under
        // "section_name" or "name", and the questions under "questions" or "test". The questions
        // themselves are plain numbers, because their count is all that places an index in a
        // section.
        s.paperJson = paperWith({{"sectiondata",
                                  Json::array({{{"section_name", "Cardiology"}, {"questions", Json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}},
                                               "not a section",
                                               {{"name", "Renal"}, {"test", Json(std::vector<int>(15, 0))}},
                                               {{"questions", Json(std::vector<int>(20, 0))}}})}});
        QCOMPARE(resume_meta::resolveResumeMeta(s).positionLabel, std::optional<QString>(label));
    }

    // A session started, paused and read under different time zones (the student travels, or
    // the machine's zone is changed): its stored times are wall-clock texts without a zone, and
    // the row says when it was paused by the moment it was, never by another zone's wall clock;
    // the session never holds a pause before its start.
    void pauseTimeAcrossTimeZones_data() {
        QTest::addColumn<QByteArray>("started");
        QTest::addColumn<QByteArray>("paused");
        QTest::addColumn<QByteArray>("read");
        // The clock starts at noon UTC, which is 17:30 in Kolkata and 04:00 in Los Angeles.
        // Compared as bare wall-clock texts, a pause made shortly after the start would seem to
        // lie more than thirteen hours before it.
        QTest::newRow("Kolkata, then Los Angeles") << QByteArray("Asia/Kolkata") << QByteArray("America/Los_Angeles") << QByteArray("America/Los_Angeles");
        QTest::newRow("Kolkata, paused in Kiritimati, read in Los Angeles")
            << QByteArray("Asia/Kolkata") << QByteArray("Pacific/Kiritimati") << QByteArray("America/Los_Angeles");
        // The opposite direction: the pause text now runs ahead of the start by hours although
        // little time has passed, so a reader that trusts the text would show too late a moment.
        QTest::newRow("Los Angeles, then Kolkata") << QByteArray("America/Los_Angeles") << QByteArray("Asia/Kolkata") << QByteArray("Asia/Kolkata");
        // The control row, where texts and moments agree, so a failure here would have nothing to
        // do with changing zones.
        QTest::newRow("one zone") << QByteArray("UTC") << QByteArray("UTC") << QByteArray("UTC");
    }
    void pauseTimeAcrossTimeZones() {
        QFETCH(QByteArray, started);
        QFETCH(QByteArray, paused);
        QFETCH(QByteArray, read);
        // The zone the test found comes back however the test ends.
        struct ZoneGuard {
            // The value and whether it was set are kept apart, because an unset TZ means the
            // system's zone while an empty one is a setting of its own.
            QByteArray before = qgetenv("TZ");
            bool had = qEnvironmentVariableIsSet("TZ");
            // A failed check returns from the test function early, and the destructor still runs
            // then. Without it the later tests would inherit the last zone. The C library has to
            // be told to read the variable again, hence the second call.
            ~ZoneGuard() {
                had ? qputenv("TZ", before) : qunsetenv("TZ");
                tzset();
            }
        } zoneGuard;
        // Changing the variable alone is not enough, since the C library may go on using the zone
        // it has already read until tzset is called.
        const auto inZone = [](const QByteArray& zone) {
            qputenv("TZ", zone);
            tzset();
        };
        // Noon UTC: mid-afternoon in Kolkata, early morning in Los Angeles, the next day's small hours in Kiritimati.
        world_->clock().setNowMs(QDateTime(QDate(2027, 1, 20), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
        inZone(started);
        McqSessionState s = session(McqSessionType::test);
        // Must come after the zone has been set, so that the start is stamped with the wall clock
        // of the starting zone.
        s.startedAt = IsoInstant::now();
        s.totalTimeLimitSeconds = 900;
        world_->services().sessions().startSession(s);
        world_->advance(60'000);
        // The session is let go without a pause; it has to be found again among the resumable ones
        // below.
        world_->services().sessions().releaseSession(*s.userExamId);

        inZone(paused);
        // Restarting after the zone change makes the services read the session back from storage
        // in the new zone, instead of going on with values parsed in the old one.
        world_->restart();
        std::optional<McqSessionState> stored;
        for (const McqSessionState& one : world_->services().sessions().listResumable())
            if (one.userExamId == s.userExamId) stored = one;
        QVERIFY(stored);
        world_->services().sessions().attachExistingSession(*stored);
        world_->advance(30'000);
        // The true moment of the pause, counted from the epoch and so free of zones. It is taken
        // just before the pause is marked, with no clock step in between, and is what the row must
        // report at the end.
        const qint64 pausedMs = world_->clock().nowMs();
        world_->services().sessions().markPaused();
        world_->services().sessions().releaseSession(*s.userExamId);

        inZone(read);
        world_->restart();
        // Moves the clock away from the pause, so a row that reported the current time instead
        // would not match.
        world_->advance(45'000);
        // The copy found before the pause must go, or a failed second search would pass unnoticed
        // with the old one.
        stored.reset();
        for (const McqSessionState& one : world_->services().sessions().listResumable())
            if (one.userExamId == s.userExamId) stored = one;
        QVERIFY(stored);
        QVERIFY(stored->pausedAt);
        // Compared as the session holds them after the reload: whatever zones the two texts were
        // written in, the pause must not precede the start.
        QVERIFY2(stored->pausedAt->micros() >= stored->startedAt.micros(), qPrintable(stored->pausedAt->toIso() + " < " + stored->startedAt.toIso()));
        const ResumeRowMeta meta = resume_meta::resolveResumeMeta(*stored);
        QVERIFY(meta.pausedTime);
        QCOMPARE(meta.pausedTime->toMSecsSinceEpoch(), pausedMs);
    }

    void rowMetaFacts() {
        McqSessionState s = session(McqSessionType::practice);
        // With no question total there is no position to tell, so the label is absent rather than
        // "Question 5".
        s.totalQuestions = 0;
        ResumeRowMeta meta = resume_meta::resolveResumeMeta(s);
        QVERIFY(!meta.positionLabel);
        QVERIFY(meta.color.themeAccent);
        QCOMPARE(meta.typeLabel, QStringLiteral("PRACTICE"));
        QVERIFY(!meta.pausedTime);
        // A save time alone is enough to say when the session was left.
        s.lastSaveTimestamp = world_->clock().nowMs() - 60'000;
        QCOMPARE(resume_meta::resolveResumeMeta(s).pausedTime->toMSecsSinceEpoch(), s.lastSaveTimestamp);
        // The pause's wall-clock text names a moment only in the zone it was written in: the
        // save time, counted from the epoch, tells when the session was left.
        s.pausedAt = IsoInstant::fromMs(world_->clock().nowMs() - 3'600'000);
        QCOMPARE(resume_meta::resolveResumeMeta(s).pausedTime->toMSecsSinceEpoch(), s.lastSaveTimestamp);
        // Zero stands for no save time, and then the pause's own text is the next best source; the
        // test stays in one zone, so the text names the right moment.
        s.lastSaveTimestamp = 0;
        QCOMPARE(resume_meta::resolveResumeMeta(s).pausedTime->toMSecsSinceEpoch(), s.pausedAt->ms());
        // The error book has a fixed colour of its own, where practice above follows the theme's
        // accent.
        QCOMPARE(resume_meta::typeColor(McqSessionType::errorBook), (ResumeColor{false, 0xFFC0392B}));
        QCOMPARE(resume_meta::typeLabel(McqSessionType::customTest), QStringLiteral("CUSTOM"));
    }

    void launchPromptOffersMocksFirst() {
        // The save times run against the expected order: the mock is an hour old, the test a
        // minute, and the practice was saved just now. A choice made by time alone would offer the
        // practice first.
        McqSessionState test = session(McqSessionType::test);
        test.lastSaveTimestamp = world_->clock().nowMs() - 60'000;
        McqSessionState mock = session(McqSessionType::mock);
        mock.lastSaveTimestamp = world_->clock().nowMs() - 3'600'000;
        McqSessionState practice = session(McqSessionType::practice);
        practice.lastSaveTimestamp = world_->clock().nowMs();
        QCOMPARE(SessionResumeService::pickLaunchCandidate({test, practice, mock})->sessionType, McqSessionType::mock);
        QCOMPARE(SessionResumeService::pickLaunchCandidate({test, practice})->sessionType, McqSessionType::test);
        // Work left in a practice is offered too, after any timed attempt; a challenge never is.
        QCOMPARE(SessionResumeService::pickLaunchCandidate({practice})->sessionType, McqSessionType::practice);
        // By type this is a practice, but its exam type marks it as a timed attempt. It therefore
        // beats the plain practice, although it was saved two minutes earlier.
        McqSessionState timedCustom = session(McqSessionType::practice);
        timedCustom.sessionId = QStringLiteral("timed-custom");
        timedCustom.examType = QStringLiteral("Custom");
        timedCustom.lastSaveTimestamp = world_->clock().nowMs() - 120'000;
        QCOMPARE(SessionResumeService::pickLaunchCandidate({practice, timedCustom})->sessionId, QStringLiteral("timed-custom"));
        QVERIFY(!SessionResumeService::pickLaunchCandidate({session(McqSessionType::challenge)}));
        // Within a group the newest save wins, whichever order the store lists them in.
        McqSessionState olderMock = mock, newerMock = mock;
        // Both copies carry the id of the mock they were made from, so they need names of their
        // own to be told apart.
        olderMock.sessionId = QStringLiteral("older-mock");
        newerMock.sessionId = QStringLiteral("newer-mock");
        newerMock.lastSaveTimestamp = mock.lastSaveTimestamp + 1'000;
        QCOMPARE(SessionResumeService::pickLaunchCandidate({olderMock, newerMock, test})->sessionId, QStringLiteral("newer-mock"));
        QCOMPARE(SessionResumeService::pickLaunchCandidate({newerMock, olderMock})->sessionId, QStringLiteral("newer-mock"));
        // Custom tests and tests form one group: a single millisecond either way in the save time
        // changes the winner, which could not happen if one type ranked above the other.
        McqSessionState custom = session(McqSessionType::customTest);
        custom.sessionId = QStringLiteral("custom");
        custom.lastSaveTimestamp = test.lastSaveTimestamp - 1;
        QCOMPARE(SessionResumeService::pickLaunchCandidate({custom, test})->sessionType, McqSessionType::test);
        custom.lastSaveTimestamp = test.lastSaveTimestamp + 1;
        QCOMPARE(SessionResumeService::pickLaunchCandidate({test, custom})->sessionId, QStringLiteral("custom"));
        SessionResumeService& resume = world_->services().resume();
        // The first caller gets the launch check and the second is refused, so the prompt cannot
        // be raised twice by two screens that both ask.
        QVERIFY(resume.claimLaunchCheck());
        QVERIFY(!resume.claimLaunchCheck());
        // Consuming hands the session over and clears it, so a later screen does not resume it
        // again.
        resume.setPendingResume(test);
        QCOMPARE(resume.consumePendingResume()->sessionId, test.sessionId);
        QVERIFY(!resume.consumePendingResume());
    }

    void launchRoutes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("keys");
        // The arguments shared by the practice routes; the bookmark row adds its flag to a copy of
        // them.
        const QStringList practiceKeys{"testData", "id",    "mainId",     "type",      "isPracticeExam",
                                       "fromPallete", "isAll", "startIndex", "userexamId"};
        QTest::newRow("sectioned mock") << int(McqSessionType::mock) << "M — Sections" << "startsectioninstructionscreen"
                                        << QStringList{"testExamPaper", "id", "type", "isPractice", "isResuming", "pausedUserExamId",
                                                       "resumeQuestionIndex", "resumeElapsedSeconds", "resumeWallClockElapsedSeconds",
                                                       "pausedAt", "startSectionIndex", "startQuestionIndex", "restoreElapsedSeconds",
                                                       "restoreWallClockElapsedSeconds"};
        // A linear mock has none: it is opened as the other places open it, into its attempt.
        QTest::newRow("mock") << int(McqSessionType::mock) << "M" << QString() << QStringList();
        QTest::newRow("test") << int(McqSessionType::test) << "T" << "examScreen"
                              << QStringList{"testData", "id", "userexamId", "remainingTime", "examName", "type"};
        QTest::newRow("practice") << int(McqSessionType::practice) << "P" << "practicetestExams" << practiceKeys;
        QTest::newRow("bookmarks") << int(McqSessionType::bookmarkPractice) << "B" << "practicetestExams"
                                   << (QStringList(practiceKeys) << "isFromBookmarks");
        // An empty route name means that no launch route is expected at all, for this type as for
        // the linear mock and the challenge.
        QTest::newRow("custom test") << int(McqSessionType::customTest) << "C" << QString() << QStringList();
        QTest::newRow("challenge") << int(McqSessionType::challenge) << "C" << QString() << QStringList();
    }
    void launchRoutes() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, route);
        QFETCH(QStringList, keys);
        const McqSessionState s = session(McqSessionType(type), name);
        // No saved paper is passed along, so the route has to be built from the session's own
        // fields.
        const std::optional<ResumeRoute> found = SessionResumeService::launchRoute(s, std::nullopt);
        if (route.isEmpty()) {
            QVERIFY(!found);
            // The log line shows an id that is not set as an empty pair of quotes, so it is clear
            // which ids were there to go by.
            QVERIFY(SessionResumeService::noRouteLogLine(s).contains(QStringLiteral("mockExamId=\"exam-1\" customModuleId=\"\"")));
            return;
        }
        QCOMPARE(found->name, route);
        // The argument map lists its keys in sorted order, so the expected ones are sorted too.
        // Comparing whole lists catches an extra argument as well as one that is gone.
        QStringList expected = keys;
        expected.sort();
        QCOMPARE(found->arguments.keys(), expected);
        // The start index is the session's question index, 4, handed on as it is and not turned
        // into a question number.
        if (found->arguments.contains("startIndex")) QCOMPARE(found->arguments.value("startIndex").toInt(), 4);
        if (found->arguments.contains("userexamId")) QCOMPARE(found->arguments.value("userexamId").toString(), s.sessionId);
    }

    // The player finds the saved session by the attempt id: a record without a user exam id
    // names its session id; one with neither leaves the key out.
    void practiceRouteNamesTheAttempt_data() {
        QTest::addColumn<QString>("userExamId");
        QTest::addColumn<QString>("sessionId");
        QTest::addColumn<QString>("expected");
        QTest::newRow("user exam id") << "ue-9" << "ue-9" << "ue-9";
        QTest::newRow("session id only") << "" << "ue-8" << "ue-8";
        QTest::newRow("neither") << "" << "" << "";
    }
    void practiceRouteNamesTheAttempt() {
        QFETCH(QString, userExamId);
        QFETCH(QString, sessionId);
        QFETCH(QString, expected);
        McqSessionState s = session(McqSessionType::practice);
        s.sessionId = sessionId;
        // An empty column becomes an unset attempt id, while the session id above is set to the
        // empty text itself.
        s.userExamId = userExamId.isEmpty() ? std::nullopt : std::optional<QString>(userExamId);
        const std::optional<ResumeRoute> found = SessionResumeService::launchRoute(s, std::nullopt);
        QVERIFY(found);
        // The value check below reads a key that is not there as empty text, so this line is the
        // one that tells a left-out key from a blank one.
        QCOMPARE(found->arguments.contains("userexamId"), !expected.isEmpty());
        QCOMPARE(found->arguments.value("userexamId").toString(), expected);
    }

    void noRouteMessageNamesTheExam() {
        McqSessionState s = session(McqSessionType::customTest, QStringLiteral("My module"));
        QCOMPARE(SessionResumeService::noRouteMessage(s),
                 QStringLiteral("Couldn't open this session automatically. Open \"My module\" from the MCQ Bank to resume."));
        // An empty name would leave a pair of bare quotes in the sentence, so a general wording
        // takes its place.
        s.examName.clear();
        QVERIFY(SessionResumeService::noRouteMessage(s).contains(QStringLiteral("Open \"the test\" from")));
    }

    void examIdResolution_data() {
        QTest::addColumn<QString>("mockExamId");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("examId");
        // The paper built here has the id exam-1, so the result shows that the session's own id
        // comes first, and that it is trimmed.
        QTest::newRow("mock exam id wins") << " exam-9 " << paperWith({}) << "exam-9";
        // A mock exam id made of blanks counts as none and lets the paper's id through.
        QTest::newRow("paper id trimmed") << "  " << QString::fromStdString(Json{{"_id", "  exam-2 "}}.dump()) << "exam-2";
        QTest::newRow("paper numeric id") << "" << QString::fromStdString(Json{{"id", 77}}.dump()) << "77";
        // A blank id does not end the search: "examId" is passed over for "exam_id", whose number
        // is turned into text. The question list is a number here, so the id must be found even in
        // a paper whose other parts have the wrong type.
        QTest::newRow("raw paper keys") << "" << QString::fromStdString(Json{{"examId", "  "}, {"exam_id", 1234}, {"test", 5}}.dump())
                                        << "1234";
        QTest::newRow("blank everywhere") << "" << QString::fromStdString(Json{{"_id", " "}, {"examId", ""}, {"id", "  "}}.dump()) << "";
        QTest::newRow("no paper") << "" << QString() << "";
    }
    void examIdResolution() {
        QFETCH(QString, mockExamId);
        QFETCH(QString, paper);
        QFETCH(QString, examId);
        McqSessionState s = session(McqSessionType::test);
        // The id is set even when the column is empty, so these rows test a blank id and not an
        // unset one.
        s.mockExamId = mockExamId;
        if (!paper.isEmpty()) s.paperJson = paper;
        QCOMPARE(PausedSessionResumer::resolveExamId(s, PausedSessionResumer::decodePaper(s)), examId);
    }

    void resumeStepsByType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("route");
        // An invalid variant means that the row makes no claim about the practice flag. A plain
        // false is different: it demands that the flag is there and off, as for the custom test.
        QTest::addColumn<QVariant>("isPractice");
        QTest::newRow("test") << int(McqSessionType::test) << "T" << "examScreen" << QVariant();
        QTest::newRow("custom test") << int(McqSessionType::customTest) << "T" << "practicetestExams" << QVariant(false);
        QTest::newRow("practice") << int(McqSessionType::practice) << "P" << "practicetestExams" << QVariant(true);
        QTest::newRow("error book") << int(McqSessionType::errorBook) << "P" << "practicetestExams" << QVariant(true);
        QTest::newRow("vozaza") << int(McqSessionType::vozaza) << "P" << "practicetestExams" << QVariant(true);
        QTest::newRow("custom practice") << int(McqSessionType::customPractice) << "P" << "practicetestExams" << QVariant(true);
        // The resumer does find a route for a linear mock, whereas the launch route above gives
        // none for it.
        QTest::newRow("mock") << int(McqSessionType::mock) << "M" << "examScreen" << QVariant();
        QTest::newRow("sectioned mock") << int(McqSessionType::mock) << "M — Sections" << "startsectioninstructionscreen" << QVariant();
    }
    void resumeStepsByType() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, route);
        QFETCH(QVariant, isPractice);
        // The store is handed over by pointer and must outlive the resume, which holds because the
        // task is awaited before the function goes on.
        FakeQuestionStore store;
        McqSessionState s = session(McqSessionType(type), name);
        const ResumeOutcome out = awaitTask(world_->services().resumer().resume(s, &store));
        // The session is left waiting for the screen that opens next; this looks at it without
        // taking it away.
        QCOMPARE(world_->services().resume().pendingResume()->sessionId, s.sessionId);
        QCOMPARE(out.kind, ResumeOutcome::Kind::route);
        QCOMPARE(out.routeName, route);
        if (isPractice.isValid()) QCOMPARE(out.arguments.value("isPracticeExam"), isPractice);
        QCOMPARE(out.arguments.contains("isFromBookmarks"), false);
        // A timed mock goes on in the screen it was first sat in, as the mock it is.
        if (McqSessionType(type) == McqSessionType::mock && route == QLatin1String("examScreen"))
            QCOMPARE(out.arguments.value("type").toString(), QStringLiteral("MockExam"));
        // With no paper saved there are no sections to place the question in, so it starts in
        // section 0 with the index unchanged. The session carries no pause, so its pause argument
        // is null.
        if (route == QLatin1String("startsectioninstructionscreen")) {
            QCOMPARE(out.arguments.value("startSectionIndex").toInt(), 0);
            QCOMPARE(out.arguments.value("startQuestionIndex").toInt(), 4);
            QVERIFY(out.arguments.value("pausedAt").isNull());
        }
        // Without a saved paper the store fetched the exam's questions and the list is filled.
        QCOMPARE(store.fetched, QStringList{"exam-1"});
        // Both fetched questions were turned into list entries with their options, so the screen
        // has something to show although the session held no paper.
        QCOMPARE(store.list.size(), 2);
        QCOMPARE(store.list.first().options->first().answerTitle, std::optional<QString>("Aspirin"));
        QVERIFY(!store.list.first().isCorrect);  // not carried over
    }

    // A test of bookmarks paused in the timed exam opens it again as the test it was: its own test
    // by id, or, kept without one, the pseudo-test over every bookmark of its kind, whose hand-in
    // reads that pseudo-test's attempts again. A custom test without an id is neither.
    void aPausedBookmarkTestResumesAsItsTest_data() {
        // The topic id is the input and the custom test id the expected argument: a paused test
        // keeps its own id as its topic.
        QTest::addColumn<QString>("examType");
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<QString>("customTestId");
        QTest::addColumn<bool>("isAllQSolve");
        QTest::newRow("its test") << "McqBookmark" << "t1" << "t1" << false;
        // With no id to go by, the bookmark kind decides: all bookmarks of that kind are taken as
        // one test, and the flag says so.
        QTest::newRow("every MCQ bookmark") << "McqBookmark" << "" << "" << true;
        QTest::newRow("every mock bookmark") << "MockBookmark" << "" << "" << true;
        // The same missing id without a bookmark kind must not set the flag, or a custom test
        // would open as a run over every bookmark.
        QTest::newRow("custom without an id") << "Custom" << "" << "" << false;
    }
    void aPausedBookmarkTestResumesAsItsTest() {
        QFETCH(QString, examType);
        QFETCH(QString, topicId);
        QFETCH(QString, customTestId);
        QFETCH(bool, isAllQSolve);
        // The session type is practice, yet the timed exam is expected: for these sessions the
        // exam type has the last word on the screen.
        McqSessionState s = session(McqSessionType::practice, QStringLiteral("All Questions"));
        s.examType = examType;
        if (!topicId.isEmpty()) s.topicId = topicId;
        // One question in the saved paper is enough for the resumer to go on without asking the
        // store for a fetch.
        s.paperJson = paperWith({{"test", Json::array({{{"_id", "q1"}, {"question_text", "Stem"}}})}});
        FakeQuestionStore store;
        const ResumeOutcome out = awaitTask(world_->services().resumer().resume(s, &store));
        QCOMPARE(out.routeName, QStringLiteral("examScreen"));
        QCOMPARE(out.arguments.value("type").toString(), examType);
        QCOMPARE(out.arguments.value("customTestId").toString(), customTestId);
        QCOMPARE(out.arguments.value("isAllQSolve").toBool(), isAllQSolve);
    }

    // A paused timed test opens the timed exam again, from every resume path, with the time it
    // had left (its limit less the time used before the pause) and its attempt; without a limit
    // the exam takes the paper's duration.
    void aTimedTestResumesInTheTimedExam_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<QString>("remaining");
        // 900 seconds less the 65 used leave 835, which is 13 minutes and 55 seconds.
        QTest::newRow("paused at 13:55 of 15:00") << qint64(900) << qint64(65) << "00:13:55";
        // 950 seconds used of 900 would leave minus 50; the remainder stops at zero, so no
        // negative time reaches the exam.
        QTest::newRow("time used up") << qint64(900) << qint64(950) << "00:00:00";
        // Without a limit the text is empty and not "00:00:00", which would mean that the time is
        // up.
        QTest::newRow("no limit") << qint64(0) << qint64(65) << "";
    }
    void aTimedTestResumesInTheTimedExam() {
        QFETCH(qint64, limit);
        QFETCH(qint64, elapsed);
        QFETCH(QString, remaining);
        McqSessionState s = session(McqSessionType::test, QStringLiteral("Cardiology Test 1"));
        s.totalTimeLimitSeconds = limit;
        s.elapsedSeconds = elapsed;
        s.paperJson = paperWith({{"test", Json::array({{{"_id", "q1"}, {"question_text", "Stem"}}})}});
        FakeQuestionStore store;
        const ResumeOutcome out = awaitTask(world_->services().resumer().resume(s, &store));
        // The launch route gets the decoded paper from outside, while the resumer reads it from
        // the session itself.
        const std::optional<ResumeRoute> launch = SessionResumeService::launchRoute(s, SessionResumeService::savedPaper(s));
        QVERIFY(launch);
        // Both ways into the exam run through the same checks, so they cannot drift apart in the
        // arguments they pass.
        for (const auto& [route, args] : {std::pair(out.routeName, out.arguments), std::pair(launch->name, launch->arguments)}) {
            QCOMPARE(route, QStringLiteral("examScreen"));
            QCOMPARE(args.value("type").toString(), QStringLiteral("McqExam"));
            QCOMPARE(args.value("remainingTime").toString(), remaining);
            QCOMPARE(args.value("userexamId").toString(), s.sessionId);
            QCOMPARE(args.value("id").toString(), QStringLiteral("exam-1"));
            QCOMPARE(args.value("examName").toString(), QStringLiteral("Cardiology Test 1"));
            QCOMPARE(args.value("testData").value<TestExamPaperListModel>().test->size(), 1);
        }
    }

    void bookmarkPracticeCarriesItsFlag() {
        FakeQuestionStore store;
        // The temporary session lives until the end of the full expression, and the await lies
        // inside it, so the task can still use it.
        const ResumeOutcome out = awaitTask(world_->services().resumer().resume(session(McqSessionType::bookmarkPractice), &store));
        QCOMPARE(out.arguments.value("isFromBookmarks"), QVariant(true));
        // A second session of the same type has the same id, because the helper derives it from
        // the type.
        QCOMPARE(out.arguments.value("userexamId").toString(), session(McqSessionType::bookmarkPractice).sessionId);
    }

    // A saved paper with questions fills the store without a fetch and travels to the screen;
    // one with an empty list is filled from the fetch.
    void savedPaperFillsTheStore() {
        FakeQuestionStore store;
        McqSessionState s = session(McqSessionType::test);
        s.paperJson = paperWith({{"test", Json::array({{{"_id", "q1"}, {"question_text", "Stem"}}})}});
        ResumeOutcome out = awaitTask(world_->services().resumer().resume(s, &store));
        QVERIFY(store.fetched.isEmpty());
        QCOMPARE(store.list.size(), 1);
        QCOMPARE(out.arguments.value("testData").value<TestExamPaperListModel>().test->size(), 1);

        // A list that is present but empty must count as no questions, otherwise the exam would
        // open with nothing in it.
        s.paperJson = paperWith({{"test", Json::array()}});
        out = awaitTask(world_->services().resumer().resume(s, &store));
        // The first resume made no fetch, so the same store still starts from nothing and this
        // single fetch gives exactly two questions.
        QCOMPARE(store.fetched.size(), 1);
        QCOMPARE(out.arguments.value("testData").value<TestExamPaperListModel>().test->size(), 2);
    }

    void customModuleNeedsNoExamId() {
        FakeQuestionStore store;
        McqSessionState s = session(McqSessionType::mock);
        // The module id decides the route although the session is typed as a mock, and the blanks
        // around it are cut before it is passed on.
        s.customModuleId = QStringLiteral("  mod-7 ");
        s.mockExamId.reset();
        const ResumeOutcome out = awaitTask(world_->services().resumer().resume(s, &store));
        QCOMPARE(out.routeName, QStringLiteral("customTestExams"));
        QCOMPARE(out.arguments, (QVariantMap{{"testId", "mod-7"}, {"isResume", true}}));
        // The module screen gets an id and a resume flag and no questions, so nothing needs to be
        // fetched here.
        QVERIFY(store.fetched.isEmpty());
    }

    void sessionWithoutExamId() {
        McqSessionState s = session(McqSessionType::practice);
        s.mockExamId.reset();
        // With neither a mock exam id nor a paper there is no exam to name, and the outcome says
        // so. No store is given, so this path has to end without one.
        const ResumeOutcome out = awaitTask(world_->services().resumer().resume(s, nullptr));
        QCOMPARE(out.kind, ResumeOutcome::Kind::noExamId);
        QVERIFY(world_->services().resume().pendingResume());  // handed over whatever follows
    }

    // A timed mock resumed after its clock ran out is not opened at 0: it is handed in (its
    // time-up submission queued, its session gone) and its report opens; within its time the
    // timed exam goes on with the time its clock has left now: it ran while the mock was left,
    // whatever the session booked.
    void aMockWhoseClockRanOutOpensItsReport_data() {
        QTest::addColumn<qint64>("startedAgoSeconds");
        QTest::addColumn<QString>("route");
        // The limit is 3600 seconds: one second over ends the mock, and 60 seconds under it leave
        // the minute expected below.
        QTest::newRow("ran out") << qint64(3601) << "mastertestreportscreen";
        QTest::newRow("a minute left") << qint64(3540) << "examScreen";
    }
    void aMockWhoseClockRanOutOpensItsReport() {
        QFETCH(qint64, startedAgoSeconds);
        QFETCH(QString, route);
        McqSessionPersistence& sessions = world_->services().sessions();
        // The session store is made ready first, since the test then works directly with the box
        // that holds the active sessions.
        sessions.bootstrap();
        McqSessionState s = session(McqSessionType::mock, QStringLiteral("Grand Mock 1"));
        s.totalTimeLimitSeconds = 3600;
        // The start time alone sets how far the clock has run. The session has booked 300 seconds,
        // which would leave 55 minutes, so a remainder worked out from that figure fails both
        // rows.
        s.startedAt = IsoInstant::fromMs(world_->clock().nowMs() - startedAgoSeconds * 1000);
        s.lastSaveTimestamp = world_->clock().nowMs();
        // Written straight into the box, so that the check below can tell whether resuming removed
        // the stored session or left it there.
        BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).put(s.sessionId, s.toMap());
        FakeQuestionStore store;
        const ResumeOutcome out = awaitTask(world_->services().resumer().resume(s, &store));
        QCOMPARE(out.routeName, route);
        const bool ranOut = route == QLatin1String("mastertestreportscreen");
        // A mock that was handed in must not stay resumable, and one that goes on must not lose
        // its record.
        QCOMPARE(BoxStore::instance().box("active_mcq_sessions")->containsKey(s.sessionId), !ranOut);
        // Reduces each queued submission to its exam id and session id, so one comparison shows
        // both how many there are and whose they are.
        const auto queued = [this] {
            QStringList out;
            for (const PendingMockSubmission& row : world_->services().pendingSubmissions().rows()) out << row.mockExamId + ' ' + row.sessionId;
            return out;
        };
        // The queue is read again and again for up to two seconds, so a submission that is written
        // a little after the resume returns is still seen.
        QTRY_COMPARE_WITH_TIMEOUT(queued(), ranOut ? QStringList{QStringLiteral("exam-1 ue-%1").arg(int(McqSessionType::mock))} : QStringList{}, 2000);
        QCOMPARE(out.arguments.value("userexamId").toString(), s.sessionId);
        if (!ranOut) {
            QCOMPARE(out.arguments.value("type").toString(), QStringLiteral("MockExam"));
            // 3600 less the 3540 seconds since the start leave one minute.
            QCOMPARE(out.arguments.value("remainingTime").toString(), QStringLiteral("00:01:00"));
            return;
        }
        QCOMPARE(out.arguments.value("examId").toString(), QStringLiteral("exam-1"));
        QCOMPARE(out.arguments.value("title").toString(), QStringLiteral("Grand Mock 1"));
    }

    void challengeIsDeletedAfterTheStoreIsFilled() {
        McqSessionPersistence& sessions = world_->services().sessions();
        sessions.bootstrap();
        McqSessionState s = session(McqSessionType::challenge);
        // Starting the session makes it the current one and stores it, so its removal can be
        // checked in both places afterwards.
        sessions.startSession(s);
        FakeQuestionStore store;
        const ResumeOutcome out = awaitTask(world_->services().resumer().resume(s, &store));
        QCOMPARE(out.kind, ResumeOutcome::Kind::challengeDeleted);
        // The questions were fetched even though the session is gone, so the store is filled for
        // whatever opens the challenge next.
        QCOMPARE(store.fetched.size(), 1);
        QVERIFY(!sessions.currentSession());
        QVERIFY(!BoxStore::instance().box("active_mcq_sessions")->containsKey(s.sessionId));
    }
};

// The class is declared in a source file, so the generated moc code is included after it, where
// the full definition can be seen.
REGISTER_TEST(ResumePathsTest);
#include "resume_paths_test.moc"
