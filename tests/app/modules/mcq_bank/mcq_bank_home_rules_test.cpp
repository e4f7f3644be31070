/*
 * Calls the functions of mcq_bank_home with models built by hand and compares the texts, numbers,
 * indices and argument maps they return, with no window or server involved. Small builders in the
 * unnamed namespace make the subjects, chapters, plan items, picks and saved sessions. A slot
 * ending in _data fills a table, and Qt Test runs the slot of the same name once for each row,
 * reading the columns back by name with QFETCH. The slots share no state, so each can run alone
 * and in any order.
 */
#include <QTest>

#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"
#include "tests/support/test_registry.h"

using namespace mcq_bank_home;
using practice_plans::McqBankPlan;
using practice_plans::McqBankPlanItem;
using practice_plans::McqBankSmartPickItem;
using practice_plans::McqBankSmartPickResult;

// Table columns travel through QVariant, so these types must be known to Qt's meta-type system
// before addColumn and QFETCH use them. The macro has to stand at global scope, outside the
// unnamed namespace. Lists of a declared type, as the subjects and items columns use, need no line
// of their own.
Q_DECLARE_METATYPE(TestSubCategoryModel)
Q_DECLARE_METATYPE(McqBankPlanItem)

namespace {

// An empty name leaves categoryName unset, but the four counts are set even when they are 0. A
// test for absent counts needs a default-built TestCategoryModel instead.
TestCategoryModel subject(QString name, qint64 questions, qint64 practised, qint64 tests = 0, qint64 taken = 0) {
    TestCategoryModel s;
    if (!name.isEmpty()) s.categoryName = name;
    s.questionCount = questions;
    s.practiceAnswersCount = practised;
    s.examCount = tests;
    s.userExamCount = taken;
    return s;
}

// Takes optionals, so a row can tell a count the server left out (nullopt) from a real 0.
TestSubCategoryModel chapter(std::optional<qint64> questions, std::optional<qint64> practised, std::optional<qint64> tests,
                             std::optional<qint64> taken) {
    TestSubCategoryModel c;
    c.questionCount = questions;
    c.practiceAnswersCount = practised;
    c.examCount = tests;
    c.userExamCount = taken;
    return c;
}

// For the ids, nullopt and an empty QString are different inputs, and the tables below use both:
// each must count as having no id.
McqBankPlanItem planItem(QString kind, qint64 minutes, std::optional<QString> exam, std::optional<QString> topic,
                         std::optional<QString> chapterSid = std::nullopt) {
    McqBankPlanItem item;
    item.kind = kind;
    item.estMinutes = minutes;
    item.examId = exam;
    item.topicSid = topic;
    item.subcategorySid = chapterSid;
    return item;
}

// Without a topic the item still gets a topicName, an empty one, which the topic count in
// smartPickLines must skip.
McqBankSmartPickItem pick(QString label, QString topic = {}) {
    McqBankSmartPickItem item;
    item.difficultyLabel = label;
    item.topicName = topic;
    return item;
}

// The id is made from the save time (70 gives "s70"), so a list of ids also shows the order in
// time. Give each session of a test its own time, or two will share an id.
McqSessionState session(McqSessionType type, qint64 savedAt) {
    McqSessionState s;
    s.sessionId = QStringLiteral("s%1").arg(savedAt);
    s.sessionType = type;
    s.lastSaveTimestamp = savedAt;
    return s;
}

}  // namespace

// The home's figures and texts from values: chapters, subjects, insights, plan and picks.
class McqBankHomeRulesTest : public QObject {
    Q_OBJECT
private slots:
    void chapterLines_data() {
        QTest::addColumn<TestSubCategoryModel>("chapter");
        QTest::addColumn<QString>("count");
        QTest::addColumn<double>("progress");  // -1: no bar
        // Questions win over tests when both exist: 5 of 20 gives 0.25, and the 1 of 3 tests is
        // not shown.
        QTest::newRow("questions") << chapter(20, 5, 3, 1) << "5/20 Q" << 0.25;
        QTest::newRow("tests when no questions") << chapter(0, 0, 3, 1) << "1/3 tests" << 1.0 / 3;
        QTest::newRow("neither") << chapter(0, 0, 0, 0) << "" << -1.0;
        QTest::newRow("absent numbers") << chapter(std::nullopt, std::nullopt, std::nullopt, std::nullopt) << "" << -1.0;
        // Only the bar is capped: 14 of 10 would be 1.4 and becomes 1.0, while the text keeps the
        // true 14/10.
        QTest::newRow("more practised than questions is full") << chapter(10, 14, 0, 0) << "14/10 Q" << 1.0;
    }
    void chapterLines() {
        // The local takes the column's name, as QFETCH requires, and so hides the chapter()
        // builder inside this slot.
        QFETCH(TestSubCategoryModel, chapter);
        QFETCH(QString, count);
        QFETCH(double, progress);
        QCOMPARE(chapterCountText(chapter), count);
        const auto bar = chapterProgress(chapter);
        // Presence is compared first: -1 in the table must match an empty optional, and the value
        // is read only when there is one. The tolerance is there because a fraction such as 1/3
        // has no exact double.
        QCOMPARE(bar.has_value(), progress >= 0);
        if (bar) QVERIFY(qAbs(*bar - progress) < 1e-9);
    }

    // One chapter is changed step by step, so the order of these lines matters: each check relies
    // on the fields set before it.
    void chapterStatusAndNames() {
        TestSubCategoryModel c;
        QCOMPARE(chapterStatusLabel(chapterStatus(c)), QStringLiteral("Not Started"));
        // Questions of it practised in another chapter's paper begin it, no paper of it opened.
        c.practiceAnswersCount = 3;
        QCOMPARE(chapterStatusLabel(chapterStatus(c)), QStringLiteral("In Progress"));
        // Back to 0, so that isAttempt alone has to account for the next "In Progress".
        c.practiceAnswersCount = 0;
        c.isAttempt = true;
        QCOMPARE(chapterStatusLabel(chapterStatus(c)), QStringLiteral("In Progress"));
        // isAttempt is still true here, which shows that completed wins over attempted.
        c.isCompleted = true;
        QCOMPARE(chapterStatusLabel(chapterStatus(c)), QStringLiteral("Completed"));
        QCOMPARE(chapterName(c), QStringLiteral("(unnamed chapter)"));
        QCOMPARE(subjectName(TestCategoryModel{}), QStringLiteral("(unnamed subject)"));
        QCOMPARE(subjectSubtitle(subject("Cardiology", 0, 0)), QString());
        QCOMPARE(subjectSubtitle(subject("Cardiology", 40, 12)), QStringLiteral("12 / 40 questions solved"));
        TestCategoryModel blanks;
        // A label of spaces only must count as no label.
        blanks.priorityLabel = QStringLiteral("   ");
        QVERIFY(priorityLabel(blanks).isEmpty());
    }

    void chapterArgumentsCarryTheStatusSegment_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("tab");
        // The filter is stored as an int, a type Qt already knows, and cast back to McqFilter in
        // the test.
        QTest::newRow("all") << int(McqFilter::all) << "all";
        QTest::newRow("in progress") << int(McqFilter::inProgress) << "in_progress";
        QTest::newRow("completed") << int(McqFilter::completed) << "completed";
        QTest::newRow("not started") << int(McqFilter::notStarted) << "not_started";
    }
    void chapterArgumentsCarryTheStatusSegment() {
        QFETCH(int, filter);
        QFETCH(QString, tab);
        TestSubCategoryModel c;
        c.sid = QStringLiteral("sub-1");
        c.subcategory_name = QStringLiteral("Heart failure");
        const QVariantMap args = chapterArguments(subject("Cardiology", 1, 0), c, McqFilter(filter));
        QCOMPARE(args.value("subcategoryId").toString(), QStringLiteral("sub-1"));
        QCOMPARE(args.value("subcategoryName").toString(), QStringLiteral("Heart failure"));
        QCOMPARE(args.value("subjectName").toString(), QStringLiteral("Cardiology"));
        QCOMPARE(args.value("initialTab").toString(), tab);
        // A chapter without ids still opens with empty texts rather than missing keys.
        const QVariantMap bare = chapterArguments(TestCategoryModel{}, TestSubCategoryModel{}, McqFilter(filter));
        // The whole QVariant is compared, not its toString(): a missing key yields an invalid
        // QVariant, whose text would be just as empty as the one wanted here.
        QCOMPARE(bare.value("subcategoryId"), QVariant(QString()));
        QCOMPARE(bare.value("subjectName"), QVariant(QString()));
    }

    void scopeLoads() {
        QCOMPARE(loadFor("All").byType, false);
        QVERIFY(loadFor("NEET SS").byType && loadFor("NEET SS").neetSs && !loadFor("NEET SS").iniSsEt);
        QVERIFY(loadFor("INI-SS-ET").byType && !loadFor("INI-SS-ET").neetSs && loadFor("INI-SS-ET").iniSsEt);
        // An unknown label loads like "All", without a type.
        QCOMPARE(loadFor("anything else").byType, false);
    }

    void progressFigures() {
        // With no subjects the total is 0, and both figures must come out as 0 rather than divide
        // by it.
        const BankTotals none = totals({});
        QCOMPARE(none.solved, 0);
        QCOMPARE(none.total, 0);
        QCOMPARE(heroFraction(none), 0.0);
        QCOMPARE(coveredPercent(none), 0);
        // Solved is 10 + 5 = 15 and the total 40 + 60 = 100, hence 15 percent.
        const BankTotals some = totals({subject("A", 40, 10), subject("B", 60, 5)});
        QCOMPARE(some.solved, 15);
        QCOMPARE(some.total, 100);
        QCOMPARE(coveredPercent(some), 15);
        // The ring stops at full while the summary's percent is not clamped.
        const BankTotals over = totals({subject("A", 10, 15)});
        QCOMPARE(heroFraction(over), 1.0);
        QCOMPARE(coveredPercent(over), 150);
    }

    void insightCountsSkipSubjectsWithoutQuestions() {
        // A (0 of 10) is untouched, B (4 of 10) active, C (10 of 10) and E (9 of 5) done. D has 3
        // answers but no questions, so it is left out and the three counts add up to 4 for five
        // subjects.
        const InsightCounts counts =
            insightCounts({subject("A", 10, 0), subject("B", 10, 4), subject("C", 10, 10), subject("D", 0, 3), subject("E", 5, 9)});
        QCOMPARE(counts.untouched, 1);
        QCOMPARE(counts.active, 1);
        QCOMPARE(counts.done, 2);
        const InsightCounts empty = insightCounts({subject("A", 0, 0), subject("B", 0, 0)});
        QCOMPARE(empty.active + empty.untouched + empty.done, 0);
    }

    // The chips name the subjects the summary counts untouched: a subject answered in practice
    // or in a test still running has no test handed in, and is still not untouched.
    void untouchedChipsAreTheSummarysUntouched() {
        const QList<TestCategoryModel> subjects{subject("Answered in practice", 30, 4, 3, 0), subject("Never answered", 30, 0, 3, 0),
                                                subject("Paused test", 30, 2, 3, 0), subject("Tested", 30, 6, 3, 1),
                                                subject("No questions", 0, 0, 2, 0)};
        // The result holds positions in the list passed in, not subjects. The size comparison
        // after it works because this list stays below the six positions untouched() returns at
        // most.
        QCOMPARE(untouched(subjects), QList<int>{1});
        QCOMPARE(insightCounts(subjects).untouched, int(untouched(subjects).size()));
    }

    void strongestAndWeakest_data() {
        QTest::addColumn<QList<TestCategoryModel>>("subjects");
        QTest::addColumn<int>("strongest");  // -1: none
        QTest::addColumn<int>("weakest");
        // B has only 2 tests and does not qualify, while 3 tests are enough in the next row. That
        // leaves A alone, and a single candidate is named neither strongest nor weakest.
        QTest::newRow("one candidate") << QList<TestCategoryModel>{subject("A", 0, 0, 3, 1), subject("B", 0, 0, 2, 1)} << -1 << -1;
        // B leads with 1 of 3. A, at 0 of 4, is not called weakest, since a subject with no test
        // taken cannot be.
        QTest::newRow("only one attempted") << QList<TestCategoryModel>{subject("A", 0, 0, 4, 0), subject("B", 0, 0, 3, 1)} << 1 << -1;
        QTest::newRow("none attempted: first at 0 %") << QList<TestCategoryModel>{subject("A", 0, 0, 4, 0), subject("B", 0, 0, 3, 0)}
                                                      << 0 << -1;
        // A and B stand at 50%, C and D at 25%, so the earlier of each pair is named: 0 and 2.
        QTest::newRow("ties keep the first")
            << QList<TestCategoryModel>{subject("A", 0, 0, 4, 2), subject("B", 0, 0, 4, 2), subject("C", 0, 0, 4, 1),
                                        subject("D", 0, 0, 4, 1)}
            << 0 << 2;
        // A and C are both at 100% and B has taken nothing. A is already the strongest, so the
        // weakest passes to C, at index 2.
        QTest::newRow("weakest is the next one when the same")
            << QList<TestCategoryModel>{subject("A", 0, 0, 3, 3), subject("B", 0, 0, 3, 0), subject("C", 0, 0, 5, 5)} << 0 << 2;
    }
    void strongestAndWeakest() {
        QFETCH(QList<TestCategoryModel>, subjects);
        QFETCH(int, strongest);
        QFETCH(int, weakest);
        const Strengths found = strongestWeakest(subjects);
        QCOMPARE(found.strongest.value_or(-1), strongest);
        QCOMPARE(found.weakest.value_or(-1), weakest);
    }

    void untouchedStopsAtSix() {
        QList<TestCategoryModel> seven;
        for (int i = 0; i < 7; ++i) seven << subject(QStringLiteral("S%1").arg(i), 10, 0, 2, 0);
        QCOMPARE(untouched(seven), (QList<int>{0, 1, 2, 3, 4, 5}));
        // A has practice answers and B has no questions, which leaves C at index 2.
        QCOMPARE(untouched({subject("A", 10, 3, 2, 1), subject("B", 0, 0, 0, 0), subject("C", 10, 0, 1, 0)}), QList<int>{2});
        QCOMPARE(strengthLine(subject("A", 0, 0, 5, 2)), QStringLiteral("2/5 tests · 40%"));
        // With no tests the share is given as 0% instead of dividing 2 by 0.
        QCOMPARE(strengthLine(subject("A", 0, 0, 0, 2)), QStringLiteral("2/0 tests · 0%"));
    }

    void planSummaryLine_data() {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QList<McqBankPlanItem>>("items");
        QTest::addColumn<bool>("hasPlan");
        QTest::addColumn<QString>("line");
        QTest::newRow("loading") << true << QList<McqBankPlanItem>{} << false << "AI-curated picks loading…";
        QTest::newRow("no plan") << false << QList<McqBankPlanItem>{} << false << "AI-curated picks for today — tap to see";
        QTest::newRow("empty plan") << false << QList<McqBankPlanItem>{} << true << "AI-curated picks for today — tap to see";
        QTest::newRow("one item") << false << QList<McqBankPlanItem>{planItem("test", 25, std::nullopt, QStringLiteral("t1"))} << true
                                  << "1 pick · ~25m · 1 topic";
        // A part that would read zero is dropped. The second item's topic is an empty text, not
        // nullopt, and must not count as a topic either.
        QTest::newRow("no minutes, no topics")
            << false
            << QList<McqBankPlanItem>{planItem("test", 0, std::nullopt, std::nullopt), planItem("topic", 0, std::nullopt, QString()),
                                      planItem("x", 0, std::nullopt, std::nullopt)}
            << true << "3 picks";
        // Minutes add up to 20 + 10 + 5 = 35, and t1 appears twice but counts once, giving 2
        // topics.
        QTest::newRow("distinct topics")
            << false
            << QList<McqBankPlanItem>{planItem("test", 20, std::nullopt, QStringLiteral("t1")),
                                      planItem("topic", 10, std::nullopt, QStringLiteral("t1")),
                                      planItem("topic", 5, std::nullopt, QStringLiteral("t2"))}
            << true << "3 picks · ~35m · 2 topics";
    }
    void planSummaryLine() {
        QFETCH(bool, loading);
        QFETCH(QList<McqBankPlanItem>, items);
        QFETCH(bool, hasPlan);
        QFETCH(QString, line);
        // Stays empty unless the row has a plan, so that no plan and a plan without items are
        // passed as two different inputs.
        std::optional<McqBankPlan> plan;
        if (hasPlan) plan = McqBankPlan{items};
        QCOMPARE(planSummary(loading, plan), line);
    }

    void planItemTargets_data() {
        QTest::addColumn<McqBankPlanItem>("item");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("continue opens the hub resuming")
            << planItem("continue", 20, QStringLiteral("e1"), QStringLiteral("t1")) << "ShowTestScreen"
            << QVariantMap{{"id", "t1"}, {"type", "topic"}, {"examId", "e1"}, {"resumeFromPlan", true}};
        QTest::newRow("test opens the hub fresh")
            << planItem("test", 20, QStringLiteral("e1"), QStringLiteral("t1")) << "ShowTestScreen"
            << QVariantMap{{"id", "t1"}, {"type", "topic"}, {"examId", "e1"}, {"resumeFromPlan", false}};
        // The hub needs an exam id; with only a topic the item falls back to that topic's list of
        // tests.
        QTest::newRow("continue without exam opens the topic's tests")
            << planItem("continue", 20, std::nullopt, QStringLiteral("t1")) << "selecttestlist" << QVariantMap{{"id", "t1"}, {"type", "topic"}};
        QTest::newRow("topic drill never opens the hub")
            << planItem("topic", 20, QStringLiteral("e1"), QStringLiteral("t1")) << "selecttestlist"
            << QVariantMap{{"id", "t1"}, {"type", "topic"}};
        // An empty topic id counts as none, so the chapter id decides the route.
        QTest::newRow("chapter only") << planItem("test", 20, std::nullopt, QString(), QStringLiteral("c1")) << "testchapterdetail"
                                      << QVariantMap{{"chapter", QString()}, {"subcatId", "c1"}};
        // An exam id alone leads nowhere: without a topic or a chapter there is no target.
        QTest::newRow("no ids") << planItem("test", 20, QStringLiteral("e1"), std::nullopt) << "" << QVariantMap{};
    }
    void planItemTargets() {
        QFETCH(McqBankPlanItem, item);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        const auto target = planTarget(item);
        // An empty route in the table stands for no target, and the early return keeps the lines
        // below from reading an empty optional. The maps are compared whole, so an extra argument
        // fails as well.
        QCOMPARE(target.has_value(), !route.isEmpty());
        if (!target) return;
        QCOMPARE(target->route, route);
        QCOMPARE(target->arguments, arguments);
    }

    void planBadges() {
        QCOMPARE(planBadge("continue"), QStringLiteral("CONTINUE"));
        QCOMPARE(planBadge("topic"), QStringLiteral("TOPIC DRILL"));
        // "revise" has no badge of its own here and reads as a new test.
        QCOMPARE(planBadge("revise"), QStringLiteral("NEW TEST"));
    }

    void smartPickLines() {
        const QList<McqBankSmartPickItem> five{pick("easy", "ACS"), pick("easy", "ACS"), pick("hard", "HF"), pick("medium"),
                                               pick("legendary", "HF")};
        // The parts run from easy to hard whatever the order of the picks. "legendary" is no known
        // difficulty and is left out, so the line covers 4 of the 5 picks.
        QCOMPARE(difficultyLine(five), QStringLiteral("2 easy · 1 medium · 1 hard"));
        QCOMPARE(difficultyLine({}), QString());
        QCOMPARE(difficultyLine({pick("very_easy"), pick("very_hard")}), QStringLiteral("1 very easy · 1 very hard"));
        McqBankSmartPickResult starter{QStringLiteral("fallback"), five};
        // All 5 picks count here, "legendary" too. The topics are ACS and HF, each counted once,
        // and the pick without a topic adds none.
        QCOMPARE(smartPickLine(starter), QStringLiteral("5 starter Qs · 2 topics · calibrates as you practice"));
        McqBankSmartPickResult tuned{QStringLiteral("irt"), five};
        QCOMPARE(smartPickLine(tuned), QStringLiteral("5 Qs at your level · 2 topics"));
        McqBankSmartPickItem chance = pick("very_easy");
        // 62.5 percent rounds up to 63. 0.625 is exact in binary, so the tie is a real one.
        chance.predictedPCorrect = 0.625;
        QCOMPARE(pickChanceLine(chance), QStringLiteral("very easy · ~63% chance correct"));
    }

    void continueStripKeepsFiveNewestPracticeSessions() {
        // The three newest (99, 98, 97) are a mock, an error book and a challenge, which the strip
        // leaves out. They must be dropped before the cut to five: cutting first would keep 99,
        // 98, 97, 70 and 60, and only two cards would remain. Of the six that qualify, the oldest,
        // 10, falls off.
        QList<McqSessionState> saved{session(McqSessionType::practice, 10), session(McqSessionType::mock, 99),
                                     session(McqSessionType::test, 70),     session(McqSessionType::customPractice, 30),
                                     session(McqSessionType::customTest, 50), session(McqSessionType::bookmarkPractice, 20),
                                     session(McqSessionType::errorBook, 98), session(McqSessionType::practice, 60),
                                     session(McqSessionType::challenge, 97)};
        const QList<McqSessionState> kept = continueSessions(saved);
        QStringList ids;
        for (const auto& s : kept) ids << s.sessionId;
        QCOMPARE(ids, (QStringList{"s70", "s60", "s50", "s30", "s20"}));
        // Width does not simply grow with the window: at 500 the card nearly fills it, 44 short,
        // and is wider than the 320 used at 700.
        QCOMPARE(continueCardWidth(700), 320);
        QCOMPARE(continueCardWidth(1000), 380);
        QCOMPARE(continueCardWidth(500), 456);
    }
};

// The .moc include after this line has to stay: the Q_OBJECT class is defined in a .cpp, so the
// code moc generates for it must be compiled here, below the class, or the test will not link.
REGISTER_TEST(McqBankHomeRulesTest);
#include "mcq_bank_home_rules_test.moc"
