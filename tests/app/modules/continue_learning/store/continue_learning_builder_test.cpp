/*
 * Feeds hand-made saved sessions and history-row JSON to ContinueLearningBuilder and compares the
 * items that come back. Saved sessions go through fromMcqSession and history rows through
 * fromWatchingHistory, while the smaller parsers for section totals, paused times and dates are
 * also called directly. The helpers make a bare session, answer or row, so a test sets just the
 * fields its case turns on. Where a slot has a partner ending in _data, QTest runs it once per row
 * of that table. Expected enums travel through the tables as int and are cast back in the test
 * body.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/continue_learning/store/continue_learning_builder.h"
#include "app/widgets/resume_card_labels.h"
#include "tests/support/test_registry.h"

namespace {

// The baseline has 40 questions, a fixed start and no answers, paper, pause time or time limit. A
// test that wants one of the builder's fallbacks can therefore leave the field alone.
McqSessionState builderSession(McqSessionType type, const QString& name = QStringLiteral("Cardiology Test 1")) {
    McqSessionState s;
    s.sessionId = QStringLiteral("sess-1");
    s.sessionType = type;
    s.examName = name;
    s.startedAt = IsoInstant::fromMs(1'700'000'000'000);
    s.totalQuestions = 40;
    return s;
}

// The question id is the same "q" for each answer made here, so answers in one session differ by
// option, skipped flag or, where a test sets it, questionIndex.
McqQuestionAnswer builderAnswer(std::optional<QString> option, bool skipped = false) {
    McqQuestionAnswer a;
    a.questionId = QStringLiteral("q");
    a.selectedOptionId = std::move(option);
    a.isSkipped = skipped;
    return a;
}

// The text is copied into a std::string before parsing, so the pointer need only stay valid during
// the call. historyRows relies on this when it passes a pointer into a temporary byte array.
HomePageWatchingModel builderRow(const char* json) { return HomePageWatchingModel::fromJson(json_kit::parse(std::string(json))); }

}  // namespace

// Items from a saved session and from a history row: kinds, counts, titles, dates, ids.
class ContinueLearningBuilderTest : public QObject {
    Q_OBJECT
private slots:
    // Several session types share one kind: both custom types give custom, and bookmark practice,
    // challenge and vozaza give mcqPractice. The fallback title follows the kind, so those types
    // share its text as well.
    void kindsAndFallbackTitles_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fallback");
        using K = ContinueLearningKind;
        QTest::newRow("practice") << int(McqSessionType::practice) << int(K::mcqPractice) << "Paused MCQ Practice";
        QTest::newRow("test") << int(McqSessionType::test) << int(K::mcqTest) << "Paused MCQ Test";
        QTest::newRow("mock") << int(McqSessionType::mock) << int(K::mock) << "Paused Mock exam";
        QTest::newRow("customPractice") << int(McqSessionType::customPractice) << int(K::custom) << "Paused Custom module";
        QTest::newRow("customTest") << int(McqSessionType::customTest) << int(K::custom) << "Paused Custom module";
        QTest::newRow("bookmarkPractice") << int(McqSessionType::bookmarkPractice) << int(K::mcqPractice) << "Paused MCQ Practice";
        QTest::newRow("errorBook") << int(McqSessionType::errorBook) << int(K::errorBook) << "Paused Error Book quiz";
        QTest::newRow("challenge") << int(McqSessionType::challenge) << int(K::mcqPractice) << "Paused MCQ Practice";
        QTest::newRow("vozaza") << int(McqSessionType::vozaza) << int(K::mcqPractice) << "Paused MCQ Practice";
    }
    void kindsAndFallbackTitles() {
        QFETCH(int, type);
        QFETCH(int, kind);
        QFETCH(QString, fallback);
        QCOMPARE(int(ContinueLearningBuilder::fromMcqSession(builderSession(McqSessionType(type))).kind), kind);
        // A name of nothing but spaces counts as no name, and with no paper to read either, the
        // title is the fallback for the kind.
        const ContinueLearningItem blank = ContinueLearningBuilder::fromMcqSession(builderSession(McqSessionType(type), QStringLiteral("   ")));
        QCOMPARE(blank.title, fallback);
        QCOMPARE(ContinueLearningBuilder::fromMcqSession(builderSession(McqSessionType(type), QStringLiteral("  Grand  "))).title,
                 QStringLiteral("Grand"));
        // A session saved without its name is named by its paper.
        McqSessionState unnamed = builderSession(McqSessionType(type), QString());
        // With a null name the paper's exam_name comes before the kind's fallback. It is trimmed
        // at both ends, while the colon and the inner spaces stay.
        unnamed.paperJson = QStringLiteral(R"({"exam_name":" Nephrology Test 2: Nephrotic syndrome ","test":[]})");
        QCOMPARE(ContinueLearningBuilder::fromMcqSession(unnamed).title, QStringLiteral("Nephrology Test 2: Nephrotic syndrome"));
    }

    void countsAndIds() {
        McqSessionState s = builderSession(McqSessionType::test);
        // Four entries give an answered count of 3, so being in the list is not enough to count.
        // The four share one question id, so the count is not by distinct id either, which would
        // give 1.
        s.answers = {builderAnswer(QStringLiteral("a")), builderAnswer(QStringLiteral("b")), builderAnswer(std::nullopt, true),
                     builderAnswer(QString())};
        ContinueLearningItem item = ContinueLearningBuilder::fromMcqSession(s);
        QCOMPARE(item.answeredCount, std::optional<qint64>(3));
        QCOMPARE(item.totalCount, std::optional<qint64>(40));
        QCOMPARE(item.id, QStringLiteral("sess-1"));
        // With no limit in the session the item's limit stays unset instead of becoming 0.
        QVERIFY(!item.timeLimitSeconds);
        // The running totals win over what the session holds by itself: 17 replaces the 3 counted
        // from the list, and 120 replaces the 40 of totalQuestions. In the same way userExamId
        // replaces sessionId as the item's id.
        s.cumulativeAnswered = 17;
        s.totalQuestionsAcrossAllSections = 120;
        s.userExamId = QStringLiteral("ue-9");
        s.totalTimeLimitSeconds = 3600;
        item = ContinueLearningBuilder::fromMcqSession(s);
        QCOMPARE(item.answeredCount, std::optional<qint64>(17));
        QCOMPARE(item.totalCount, std::optional<qint64>(120));
        QCOMPARE(item.id, QStringLiteral("ue-9"));
        QCOMPARE(item.timeLimitSeconds, std::optional<qint64>(3600));
        // Resuming hands the saved session back, answers included.
        QVERIFY(item.savedSession);
        // The whole state is compared after its trip through a map, so a field set above that the
        // map loses or changes makes this fail.
        QCOMPARE(McqSessionState::fromMap(*item.savedSession), s);
    }

    // A paused session's card names the question the session goes on at, the one the module's
    // banner and the paused sheet name: a practice left on a question it answered goes on to the
    // next one; a timed test comes back on the question it was left on.
    void theCardNamesTheQuestionItGoesOnAt_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("leftOn");  // 0-based
        QTest::addColumn<QList<int>>("answered");  // 0-based questions with an option chosen
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("examType");  // of a session the timed exam made
        // Index 1 is answered, so the practice moves on to index 2, shown 1-based as "Q 3/4".
        QTest::newRow("custom practice left on an answered question") << int(McqSessionType::customPractice) << 1 << QList<int>{0, 1} << "Q 3/4" << QString();
        // Index 1 has no answer yet, so the practice stays there and shows "Q 2/4".
        QTest::newRow("practice left on a question not answered") << int(McqSessionType::practice) << 1 << QList<int>{0} << "Q 2/4" << QString();
        // The last question, index 3, is answered and has no next one, so the position stays at 4
        // and does not run on to "Q 5/4".
        QTest::newRow("practice answered to its last") << int(McqSessionType::practice) << 3 << QList<int>{0, 1, 2, 3} << "Q 4/4" << QString();
        QTest::newRow("timed test left on an answered question") << int(McqSessionType::test) << 1 << QList<int>{0, 1} << "Q 2/4" << QString();
        // The custom test's screen reopens the question it was left on, as a test does.
        QTest::newRow("custom test left on its answered first question") << int(McqSessionType::customTest) << 0 << QList<int>{0} << "Q 1/4" << QString();
        // A bookmark practice moves on like any practice: index 0 is answered, so it resumes at
        // index 1. The custom test above, left in the same state, stays on question 1.
        QTest::newRow("bookmark practice left on its answered first question") << int(McqSessionType::bookmarkPractice) << 0 << QList<int>{0}
                                                                              << "Q 2/4" << QString();
        // A module's test or a test of bookmarks, kept as a practice by the timed exam, goes back into
        // that screen at the question it was left on.
        QTest::newRow("module test in the timed exam left on its answered first question")
            << int(McqSessionType::practice) << 0 << QList<int>{0} << "Q 1/4" << QStringLiteral("Custom");
        // Same type, index and answers as a practice that would move on to question 3. The exam
        // type alone holds it at question 2.
        QTest::newRow("bookmark test left on its answered second question")
            << int(McqSessionType::practice) << 1 << QList<int>{0, 1} << "Q 2/4" << QStringLiteral("McqBookmark");
    }
    void theCardNamesTheQuestionItGoesOnAt() {
        QFETCH(int, type);
        QFETCH(int, leftOn);
        QFETCH(QList<int>, answered);
        QFETCH(QString, position);
        QFETCH(QString, examType);
        McqSessionState s = builderSession(McqSessionType(type));
        // Rows without an exam type leave the field as the session was made, so they do not depend
        // on how an empty string is read.
        if (!examType.isEmpty()) s.examType = examType;
        s.totalQuestions = 4;
        s.currentQuestionIndex = leftOn;
        for (int i : answered) {
            McqQuestionAnswer a = builderAnswer(QStringLiteral("A"));
            // The index ties the answer to its question here, since the ids are all "q".
            a.questionIndex = i;
            s.answers << a;
        }
        QCOMPARE(ResumeCardLabels::positionLabel(ContinueLearningBuilder::fromMcqSession(s)), position);
        // questionToResume is 0-based and the label 1-based, so 2 gives "Q 3/4".
        QCOMPARE(QStringLiteral("Q %1/4").arg(s.questionToResume() + 1), position);
        // The paused sheet's row names the same question.
        QCOMPARE(resume_meta::resolveResumeMeta(s).positionLabel.value_or(QString()), QStringLiteral("Question ") + position.mid(2, 1));
    }

    // The sources are added from weakest to strongest: the start, then the last save 600 seconds
    // later, then the pause time 900 seconds after the start. Earlier ones stay set, so each step
    // also shows that the newer source wins.
    void pausedAtFallsBack() {
        McqSessionState s = builderSession(McqSessionType::practice);
        QCOMPARE(ContinueLearningBuilder::fromMcqSession(s).pausedAt, s.startedAt.toDateTime());
        s.lastSaveTimestamp = 1'700'000'600'000;
        QCOMPARE(ContinueLearningBuilder::fromMcqSession(s).pausedAt.toMSecsSinceEpoch(), 1'700'000'600'000);
        s.pausedAt = IsoInstant::fromMs(1'700'000'900'000);
        QCOMPARE(ContinueLearningBuilder::fromMcqSession(s).pausedAt.toMSecsSinceEpoch(), 1'700'000'900'000);
    }

    void paperNamesAndIds_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("sessionCategory");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("categoryId");
        // The blank categoryName is passed over and subject takes its place, joined to topicName.
        // The session has no category of its own, so the id comes from the paper.
        QTest::newRow("subject after blank name")
            << R"({"categoryName":"  ","subject":"Anatomy","topicName":"Heart","categoryId":"c-9"})" << "" << "Anatomy › Heart" << "c-9";
        // The paper offers c-9, but the session's own c-1 wins.
        QTest::newRow("session id kept") << R"({"categoryName":"Surgery","category_id":"c-9"})" << "c-1" << "Surgery" << "c-1";
        // A paper that cannot be parsed costs the item its subtitle and nothing else: the
        // session's category id is kept.
        QTest::newRow("not json") << "{nope" << "c-1" << "" << "c-1";
        // The name 5 is a number, not a string, so it is skipped without being turned into text.
        // One name left means no separator.
        QTest::newRow("number name skipped") << R"({"categoryName":5,"chapterName":"GI"})" << "" << "GI" << "";
    }
    void paperNamesAndIds() {
        QFETCH(QString, paper);
        QFETCH(QString, sessionCategory);
        QFETCH(QString, subtitle);
        QFETCH(QString, categoryId);
        McqSessionState s = builderSession(McqSessionType::practice);
        s.paperJson = paper;
        if (!sessionCategory.isEmpty()) s.categoryId = sessionCategory;
        const ContinueLearningItem item = ContinueLearningBuilder::fromMcqSession(s);
        QCOMPARE(item.subtitle.value_or(QString()), subtitle);
        // value_or makes an unset subtitle and an empty one look alike, so this line adds that a
        // subtitle with nothing to say must be unset.
        QCOMPARE(item.subtitle.has_value(), !subtitle.isEmpty());
        QCOMPARE(item.categoryId.value_or(QString()), categoryId);
    }

    // Two things are needed together: the mock type and a title that ends in a dash and
    // "Sections". The last two rows each take one of them away.
    void sectioned_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sectioned");
        QTest::newRow("em dash") << int(McqSessionType::mock) << QStringLiteral("Grand Test 4 \u2014 Sections") << true;
        QTest::newRow("hyphen") << int(McqSessionType::mock) << QStringLiteral("Grand Test 4 - Sections") << true;
        QTest::newRow("test type") << int(McqSessionType::test) << QStringLiteral("Grand Test 4 \u2014 Sections") << false;
        QTest::newRow("bare word") << int(McqSessionType::mock) << QStringLiteral("Sections") << false;
    }
    void sectioned() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, sectioned);
        QCOMPARE(ContinueLearningBuilder::fromMcqSession(builderSession(McqSessionType(type), name)).isSectioned, sectioned);
    }

    // A paused mock's card reads the time since the attempt's start against its limit (its clock
    // ran while the app was closed); other timed sessions keep their saved reading.
    void mockTimeLeftRunsFromTheStart() {
        for (const auto type : {McqSessionType::mock, McqSessionType::test}) {
            McqSessionState s = builderSession(type);
            // The start lies 600 seconds back while the saved readings say 120, so the result
            // shows which of the two was used.
            s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 10 * 60'000);
            s.wallClockElapsedSeconds = 120;
            s.elapsedSeconds = 120;
            s.totalTimeLimitSeconds = 3600;
            const ContinueLearningItem item = ContinueLearningBuilder::fromMcqSession(s);
            QVERIFY(item.wallClockElapsedSeconds);
            // The two seconds of tolerance cover the time that passes between setting the start
            // and building the item.
            if (type == McqSessionType::mock) QVERIFY2(std::abs(*item.wallClockElapsedSeconds - 600) <= 2, qPrintable(QString::number(*item.wallClockElapsedSeconds)));
            else QCOMPARE(*item.wallClockElapsedSeconds, qint64(120));
        }
    }

    void sectionTotals() {
        // The index picks an entry by its place among the keys, not by name. The keys are written
        // in alphabetical order, so sorted order and written order agree.
        const Json summaries = json_kit::parse(std::string(R"({"a":{"total":10},"b":"x","c":{"total":30.0},"d":{"total":"7"}})"));
        // Index 2 is "c", whose 30.0 is accepted as the whole number 30.
        QCOMPARE(ContinueLearningBuilder::sectionTotalFromSummaries(summaries, 2), std::optional<qint64>(30));
        // Index 1 is a plain string with no total in it, and index 3 has its total as text, "7",
        // which is not converted. Indexes past the end, below zero or unset give no value either.
        QVERIFY(!ContinueLearningBuilder::sectionTotalFromSummaries(summaries, 1));
        QVERIFY(!ContinueLearningBuilder::sectionTotalFromSummaries(summaries, 3));
        QVERIFY(!ContinueLearningBuilder::sectionTotalFromSummaries(summaries, 4));
        QVERIFY(!ContinueLearningBuilder::sectionTotalFromSummaries(summaries, -1));
        QVERIFY(!ContinueLearningBuilder::sectionTotalFromSummaries(summaries, std::nullopt));
    }

    void historyRows_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        using K = ContinueLearningKind;
        QTest::newRow("pdf") << R"({"type":"pdf","title":" Notes A ","_id":"n1"})" << int(K::notes) << "Notes A" << "";
        QTest::newRow("no type") << R"({"exam_name":"Test 3"})" << int(K::serverExam) << "Test 3" << "";
        // The type is matched with its case: "Video" is not "video", so the row is taken for a
        // server exam, as a row without a type is.
        QTest::newRow("odd type") << R"({"type":"Video"})" << int(K::serverExam) << "Untitled test" << "";
        QTest::newRow("mock") << R"({"type":"mockExam","exam_name":"  "})" << int(K::serverMock) << "Untitled test" << "";
        // Differs from the next row only in having a topic_name. A topic that is present stands in
        // for the blank title even when it is empty, while a missing one leads to "Untitled".
        QTest::newRow("video blank title empty topic") << R"({"type":"video","title":" ","topic_name":""})" << int(K::video) << "" << "";
        QTest::newRow("video no topic") << R"({"type":"video","title":" "})" << int(K::video) << "Untitled" << "";
        // The category is trimmed before it is joined to the topic.
        QTest::newRow("crumb") << R"({"type":"video","title":"V","category_name":" Surgery ","topic_name":"Liver"})" << int(K::video) << "V"
                               << "Surgery › Liver";
    }
    void historyRows() {
        QFETCH(QString, json);
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        const ContinueLearningItem item = ContinueLearningBuilder::fromWatchingHistory(builderRow(json.toUtf8().constData()));
        QCOMPARE(int(item.kind), kind);
        QCOMPARE(item.title, title);
        // A row always has a subtitle, empty when it names nothing.
        QVERIFY(item.subtitle.has_value());
        QCOMPARE(*item.subtitle, subtitle);
    }

    void pausedTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");  // -1: none
        QTest::newRow("seconds") << "95" << qint64(95);
        // 12 * 60 + 30 = 750. With three parts the first is hours: 3600 + 2 * 60 + 3 = 3723.
        QTest::newRow("mm:ss") << "12:30" << qint64(750);
        QTest::newRow("hh:mm:ss") << "01:02:03" << qint64(3723);
        // One unreadable part discards the whole text, so the readable 1 is not used by itself.
        QTest::newRow("bad part") << "1:x" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("word") << "soon" << qint64(-1);
    }
    void pausedTimes() {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        const auto got = ContinueLearningBuilder::positionFromPausedTime(text);
        QCOMPARE(got.value_or(-1), seconds);
    }

    void historyDates() {
        // Pinning the clock gives the fallback to the present moment an exact value to compare
        // with.
        VirtualClock clock(1'700'000'000'000);
        Clock::setSource(&clock);
        // A date and time parted by a space is accepted, and the unreadable created_at does no
        // harm because updated_at could be read. Only the day is compared.
        const ContinueLearningItem spaced =
            ContinueLearningBuilder::fromWatchingHistory(builderRow(R"({"updated_at":"2024-03-05 14:20:00","created_at":"x"})"));
        QCOMPARE(spaced.pausedAt.date(), QDate(2024, 3, 5));
        // Neither date can be read, so the item takes the clock's present time.
        const ContinueLearningItem bad = ContinueLearningBuilder::fromWatchingHistory(builderRow(R"({"updated_at":"yesterday","created_at":"x"})"));
        QCOMPARE(bad.pausedAt.toMSecsSinceEpoch(), 1'700'000'000'000);
        // parseDate itself reports failure as no value. Putting the present time in its place is
        // done by fromWatchingHistory.
        QVERIFY(!ContinueLearningBuilder::parseDate(QString()));
        QVERIFY(!ContinueLearningBuilder::parseDate(QStringLiteral("yesterday")));
        Clock::setSource(nullptr);
    }
};

// A Q_OBJECT class declared in a .cpp file needs its .moc file included after the class, as below.
// That name must follow this file's name if it is changed.
REGISTER_TEST(ContinueLearningBuilderTest);
#include "continue_learning_builder_test.moc"
