#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/practice_player/store/practice_attempt_rules.h"
#include "tests/support/test_registry.h"

using namespace practice_attempt_rules;

namespace {

QList<test_data::TestData> questions(int n, int answered = 0, bool numbered = true) {
    QList<test_data::TestData> out;
    for (int i = 0; i < n; ++i) {
        test_data::TestData q;
        q.sId = QStringLiteral("q%1").arg(i);
        if (numbered) q.questionNumber = i + 1;
        if (i < answered) q.selectedOption = QStringLiteral("A");
        out << q;
    }
    return out;
}

// Four questions whose options carry the values "w", "x", "y", "z" (so a value and a key differ).
QList<test_data::TestData> valued(int n) {
    QList<test_data::TestData> out = questions(n, 0);
    for (test_data::TestData& q : out) {
        QList<test_data::Options> options;
        for (const char* v : {"w", "x", "y", "z"}) {
            test_data::Options o;
            o.value = QString::fromLatin1(v);
            options << o;
        }
        q.options = options;
    }
    return out;
}

McqQuestionAnswer stored(const QString& id, int index, std::optional<QString> choice, bool marked = false, bool guessed = false) {
    McqQuestionAnswer a;
    a.questionId = id;
    a.questionIndex = index;
    a.selectedOptionId = std::move(choice);
    a.isMarkedForReview = marked;
    a.isGuessed = guessed;
    return a;
}

QStringList choices(const QList<test_data::TestData>& list) {
    QStringList out;
    for (const test_data::TestData& q : list) out << q.selectedOption.value_or(QStringLiteral("-"));
    return out;
}

Launch withPaper(const QList<test_data::TestData>& list) {
    Launch l;
    l.paper = TestExamPaperListModel{};
    l.paper->test = list;
    return l;
}

}  // namespace

// How the practice player reads its arguments and maps the MCQ bank's questions.
class PracticeAttemptRulesTest : public QObject {
    Q_OBJECT

private slots:
    // The question to open at. A start index of 0 counts as none; so does one clamped to 0.
    void startQuestion_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<int>("answered");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("expected");
        QTest::newRow("start 0 is no start") << QVariantMap{{"startIndex", 0}} << 3 << true << 3;
        QTest::newRow("start 1") << QVariantMap{{"startIndex", 1}} << 3 << true << 1;
        QTest::newRow("negative start is no start") << QVariantMap{{"startIndex", -1}} << 2 << true << 2;
        QTest::newRow("start clamped") << QVariantMap{{"startIndex", 99}} << 0 << true << 9;
        QTest::newRow("start as text is absent") << QVariantMap{{"startIndex", "4"}} << 3 << true << 3;
        QTest::newRow("queNo") << QVariantMap{{"queNo", 6}} << 0 << true << 5;
        QTest::newRow("queNo 1 picks the first") << QVariantMap{{"queNo", 1}} << 4 << true << 0;
        QTest::newRow("no numbers, no queNo: first") << QVariantMap{} << 2 << false << 0;
        QTest::newRow("first unanswered") << QVariantMap{} << 3 << true << 3;
        QTest::newRow("all answered") << QVariantMap{} << 10 << true << 0;
    }
    void startQuestion() {
        QFETCH(QVariantMap, args);
        QFETCH(int, answered);
        QFETCH(bool, numbered);
        QFETCH(int, expected);
        const QList<test_data::TestData> list = questions(10, answered, numbered);
        Launch l = Launch::fromArguments(args);
        // The paper rule applies only to a paper with numbered questions named by "queNo".
        if (args.contains(QStringLiteral("queNo")) || !numbered) l.paper = withPaper(list).paper;
        QCOMPARE(practice_attempt_rules::startQuestion(l, list), expected);
    }

    void totalSeconds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");  // -1: none
        QTest::newRow("01:30:00") << "01:30:00" << 5400;
        QTest::newRow("padded") << " 00:00:45 " << 45;
        QTest::newRow("90") << "90" << -1;
        QTest::newRow("1:30") << "1:30" << -1;
        QTest::newRow("letters") << "aa:bb:cc" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void totalSeconds() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const std::optional<int> got = practice_attempt_rules::totalSeconds(text);
        QCOMPARE(got.value_or(-1), expected);
    }

    // The answer record: time text clamped to a day, the milliseconds never negative.
    void answerRecord_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("spent");
        QTest::newRow("negative") << qint64(-5) << "00:00:00" << qint64(0);
        QTest::newRow("61.9 s") << qint64(61'900) << "00:01:01" << qint64(61'900);
        QTest::newRow("over a day") << qint64(90'000'000) << "24:00:00" << qint64(90'000'000);
    }
    void answerRecord() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QFETCH(qint64, spent);
        const ExamAnsModel a = practice_attempt_rules::answerRecord(QStringLiteral("ue-1"), QStringLiteral("q1"), QStringLiteral("C"), ms);
        QCOMPARE(a.time, text);
        QCOMPARE(a.timePerQuestion, text);
        QCOMPARE(a.timeSpentMs.value_or(-1), spent);
        QVERIFY(a.attempted && !a.markedForReview && !a.skipped && !a.isSaved && a.guess.isEmpty());
        QCOMPARE(a.selectedOption, QStringLiteral("C"));
        QCOMPARE(a.userExamId, QStringLiteral("ue-1"));
    }

    // The marks of a resumed test ride on the answer, the guess naming the chosen option.
    void answerRecordCarriesMarks() {
        const ExamAnsModel a = practice_attempt_rules::answerRecord(QStringLiteral("ue-1"), QStringLiteral("q1"), QStringLiteral("B"), 0,
                                                                    true, true);
        QVERIFY(a.attemptedMarkedForReview && !a.markedForReview);
        QCOMPARE(a.guess, QStringLiteral("B"));
    }

    // A stored choice is an option's value or its letter; anything else names no option.
    void optionKeyOf_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("key");
        QTest::newRow("value") << "y" << "C";
        QTest::newRow("value padded") << " z " << "D";
        QTest::newRow("letter") << "B" << "B";
        QTest::newRow("letter past the options") << "E" << "";
        QTest::newRow("unknown") << "nope" << "";
        QTest::newRow("empty") << "" << "";
    }
    void optionKeyOf() {
        QFETCH(QString, stored);
        QFETCH(QString, key);
        QCOMPARE(practice_attempt_rules::optionKeyOf(valued(1).first(), stored), key);
    }

    // The saved session decides the choices of the questions it holds (a cleared entry clears the
    // paper's choice), by id, else by position; its marks come back by question id.
    void overlaySession() {
        QList<test_data::TestData> list = valued(5);
        list[3].selectedOption = QStringLiteral("A");  // the paper's older choice
        list[4].selectedOption = QStringLiteral("D");  // untouched by the session
        McqSessionState s;
        s.answers = {stored("q0", 0, QStringLiteral("x")), stored("q2", 7, QStringLiteral("z"), false, true),
                     stored(QString(), 1, QStringLiteral("w"), true), stored("q3", 3, std::nullopt, true),
                     stored("not-on-paper", 4, QStringLiteral("y"))};
        const SessionFlags flags = practice_attempt_rules::overlaySession(list, s);
        QCOMPARE(choices(list), (QStringList{"B", "A", "D", "-", "D"}));
        QCOMPARE(flags.marked, (QSet<QString>{"q1", "q3"}));
        QCOMPARE(flags.guessed, QSet<QString>{"q2"});
        QCOMPARE(flags.answered, (QSet<QString>{"q0", "q1", "q2", "q3"}));
        QCOMPARE(answeredCount(list), 4);
    }

    // The server's choices fill only open questions the device does not decide.
    void mergeServerChoices() {
        QList<test_data::TestData> list = valued(4);
        list[1].selectedOption = QStringLiteral("A");
        QList<test_data::TestData> server = valued(4);
        for (test_data::TestData& q : server) q.selectedOption = QStringLiteral("z");
        server[3].sId.reset();
        const int filled = practice_attempt_rules::mergeServerChoices(list, server, {QStringLiteral("q2")});
        QCOMPARE(filled, 1);
        QCOMPARE(choices(list), (QStringList{"D", "A", "-", "-"}));
    }

    // A resumed practice shows the bookmarks the server holds, made after its saved paper or
    // removed since, except where a toggle of this screen is still on its way; a question the
    // server does not tell about keeps its own.
    void mergeServerBookmarks() {
        QList<test_data::TestData> list = valued(5);
        list[1].bookmarks = true;
        list[3].bookmarks = false;
        QList<test_data::TestData> server = valued(5);
        server[0].bookmarks = true;   // made after the paper was saved
        server[1].bookmarks = false;  // removed since
        server[2].bookmarks = true;   // a toggle still pending
        server[3].bookmarks.reset();  // not told
        server[4].bookmarks = false;  // as the device has it
        const int changed = practice_attempt_rules::mergeServerBookmarks(list, server, {QStringLiteral("q2")});
        QCOMPARE(changed, 2);
        QStringList marks;
        for (const test_data::TestData& q : list) marks << (q.bookmarks ? (*q.bookmarks ? "on" : "off") : "-");
        QCOMPARE(marks, (QStringList{"on", "off", "-", "off", "-"}));
    }

    void optionText_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("title") << "  Aspirin " << "A" << "Aspirin";
        QTest::newRow("bare letter") << "" << "B" << "";
        QTest::newRow("value text") << " " << "BC" << "BC";
    }
    void optionText() {
        QFETCH(QString, title);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        test_data::Options o;
        o.answerTitle = title;
        o.value = value;
        QCOMPARE(practice_attempt_rules::optionText(o), expected);
    }

    // Test mode never carries the correct option; practice does. Options are lettered by
    // position, the source falls back to the reference, and a blank choice is no answer.
    void questionMapping() {
        test_data::TestData q;
        q.sId = QStringLiteral("q1");
        q.correctOption = QStringLiteral("B");
        q.selectedOption = QString();
        q.sourceReference = QStringLiteral("Harrison");
        for (const char* title : {"One", "Two", "Three"}) {
            test_data::Options o;
            o.answerTitle = QString::fromLatin1(title);
            o.percentage = QStringLiteral("40");
            q.options = q.options.value_or(QList<test_data::Options>{}) << o;
        }
        const AttemptQuestion test = toAttemptQuestion(q, false);
        QVERIFY(!test.correctOption || test.correctOption->isEmpty());
        QVERIFY(!test.isAnswered());
        const AttemptQuestion practice = toAttemptQuestion(q, true);
        QCOMPARE(practice.correctOption.value_or(QString()), QStringLiteral("B"));
        QCOMPARE(practice.options.size(), 3);
        QCOMPARE(practice.options[2].key, QStringLiteral("C"));
        QCOMPARE(practice.options[1].selectionPercentage.value_or(-1), 40.0);
        QCOMPARE(practice.sourceTextbook, QStringLiteral("Harrison"));
    }

    // Arguments of the wrong kind count as absent; only a real true marks bookmarks.
    void arguments() {
        const Launch l = Launch::fromArguments({{"userexamId", "ue-9"}, {"isPracticeExam", "true"}, {"isFromBookmarks", 1},
                                                {"isCustom", true}, {"mainId", "topic-1"}, {"title", "ignored"}});
        QCOMPARE(l.userExamId, QStringLiteral("ue-9"));
        QVERIFY(!l.practiceMode);
        QVERIFY(!l.fromBookmarks);
        QVERIFY(l.isCustom);
        QVERIFY(!l.paper);
        QCOMPARE(l.title(QStringLiteral("Practice")), QStringLiteral("Practice"));
        // The practice sheet hands the paper as a map of its name and questions.
        const Launch fromSheet = Launch::fromArguments(
            {{"testData", QVariantMap{{"examName", "Renal drill"}, {"questions", QVariant::fromValue(questions(3))}}}});
        QCOMPARE(fromSheet.title(QString()), QStringLiteral("Renal drill"));
        QCOMPARE(fromSheet.paperQuestions().size(), 3);
    }

    // The session record: its kind by where the practice came from, the paper's ids in order.
    // Every record names what it is an attempt of (the paper, else the route's exam or module,
    // else the attempt itself), so the places that list it can reopen it; a practice is saved as
    // a practice, so that it is resumed as one.
    void sessionRecord_data() {
        QTest::addColumn<QVariantMap>("flags");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("examId");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("module");
        QTest::newRow("plain") << QVariantMap{} << "custom_test" << "ue-1" << "CUSTOM" << "";
        QTest::newRow("a practice") << QVariantMap{{"isPracticeExam", true}, {"id", "exam-7"}} << "practice" << "exam-7" << "PRACTICE" << "";
        QTest::newRow("custom") << QVariantMap{{"isCustom", true}, {"id", "mod-1"}} << "custom_practice" << "mod-1" << "CUSTOM PRACTICE"
                                << "mod-1";
        QTest::newRow("bookmarks") << QVariantMap{{"isFromBookmarks", true}, {"isPracticeExam", true}, {"id", "bm-all"}}
                                   << "bookmark_practice" << "bm-all" << "BOOKMARKS" << "";
        // A test of bookmarks reopens in test mode, and is still named a bookmarks session.
        QTest::newRow("a test of bookmarks") << QVariantMap{{"isFromBookmarks", true}, {"isPracticeExam", false}, {"id", "bm-all"}}
                                             << "custom_test" << "bm-all" << "BOOKMARKS" << "";
        // The bookmarks' launcher opening a module's (or a module reattempt's) practice.
        QTest::newRow("a module from the bookmarks' launcher")
            << QVariantMap{{"isCustom", true}, {"isFromBookmarks", true}, {"isPracticeExam", true}, {"id", "mod-re"}}
            << "custom_practice" << "mod-re" << "CUSTOM PRACTICE" << "mod-re";
    }
    void sessionRecord() {
        QFETCH(QVariantMap, flags);
        QFETCH(QString, type);
        QFETCH(QString, examId);
        QFETCH(QString, label);
        QFETCH(QString, module);
        flags.insert(QStringLiteral("userexamId"), QStringLiteral("ue-1"));
        Launch l = Launch::fromArguments(flags);
        l.paper = withPaper(questions(4)).paper;
        l.paper->categoryId = QStringLiteral("cat-1");
        const McqSessionState s = practice_attempt_rules::sessionRecord(l, Clock::now());
        QCOMPARE(McqSessionTypeX::apiValue(s.sessionType), type);
        QCOMPARE(s.sessionId, QStringLiteral("ue-1"));
        QCOMPARE(s.questionIds, (QStringList{"q0", "q1", "q2", "q3"}));
        QCOMPARE(s.examName, QStringLiteral("Practice test"));
        QCOMPARE(s.categoryId.value_or(QString()), QStringLiteral("cat-1"));
        QVERIFY(!s.topicId);
        QVERIFY(s.paperJson && s.paperJson->contains(QStringLiteral("q3")));
        QCOMPARE(s.mockExamId.value_or(QString()), examId);
        // Every card that offers the session names it by its kind.
        QCOMPARE(resume_meta::typeLabel(resume_meta::shownType(s)), label);
        QCOMPARE(s.customModuleId.value_or(QString()), module);
    }

    // A practice the server made (of bookmarks) comes with its attempt alone: the questions it
    // comes back with become its paper, named as the caller named it, with no exam id of its own
    // (a bookmark in it names its question's exam); its session names the attempt.
    void aPaperFromTheAttempt() {
        Launch l = Launch::fromArguments({{"userexamId", "ue-b"}, {"isPracticeExam", true}, {"title", "Bookmarked MCQs"}, {"isCustom", false}});
        QVERIFY(!l.paper);
        l.paper = practice_attempt_rules::paperFromAttempt(l, questions(3));
        QVERIFY(!l.paper->sId);
        QCOMPARE(l.title(QString()), QStringLiteral("Bookmarked MCQs"));
        const McqSessionState s = practice_attempt_rules::sessionRecord(l, QDateTime::currentDateTime());
        QCOMPARE(s.totalQuestions, 3);
        QCOMPARE(s.mockExamId.value_or(QString()), QStringLiteral("ue-b"));
        QCOMPARE(McqSessionTypeX::apiValue(s.sessionType), QStringLiteral("practice"));
        QVERIFY(s.paperJson && s.paperJson->contains(QStringLiteral("q2")));
    }
};

REGISTER_TEST(PracticeAttemptRulesTest);
#include "practice_attempt_rules_test.moc"
