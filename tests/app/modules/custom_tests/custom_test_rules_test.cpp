/*
 * Checks the rules behind custom tests as plain input and output: palette layout and colours,
 * durations, the picks of the creation steps, the mapping of an attempt, resuming and countdown,
 * report figures and solution rows. Small builders make picks, list records and JSON entries, and
 * many tests are tables in which a _data method lists the rows and the method of the same name
 * runs once per row. Tests share no records; the one global they touch is the app clock's source,
 * which the fake-clock test swaps and puts back. Where a function returns an optional, -1 in a
 * table stands for no value.
 */
#include <QTest>

#include "app/helpers/clock.h"

#include "app/modules/custom_tests/store/custom_attempt_adapter.h"
#include "app/modules/custom_tests/store/custom_exam_session.h"
#include "app/modules/custom_tests/store/custom_pallet_rules.h"
#include "app/modules/custom_tests/store/custom_report_rings.h"
#include "app/modules/custom_tests/store/custom_solution_rows.h"
#include "app/modules/custom_tests/store/custom_report_text.h"
#include "app/widgets/animated_circular_chart.h"
#include "app/modules/custom_tests/store/custom_test_durations.h"
#include "app/modules/custom_tests/store/custom_wizard_picks.h"
#include "app/models/custom_test_exam_by_topic_model.h"
#include "app/models/test_category_model.h"
#include "app/models/custom_test_solution_reports_model.h"
#include "tests/support/test_registry.h"

using namespace custom_test_durations;
namespace picks = custom_wizard_picks;

namespace {

// Builds a pick entry such as {"subcategory_id":"c1","category_id":"s1"}: the entry's own id comes
// first, and the extra pairs usually name the parent it belongs to.
Json customRulesEntry(const char* idKey, const char* id, std::initializer_list<std::pair<const char*, const char*>> more = {}) {
    Json e{{idKey, id}};
    for (const auto& [k, v] : more) e[k] = v;
    return e;
}

// A null duration and an empty count leave those model fields unset, which is how a test without
// figures is made. The item goes through picks::fromTest, so the conversion is exercised along
// with the totals.
picks::PickItem customRulesTest(const char* id, const char* duration, std::optional<qint64> count) {
    CustomTestExamByTopicModel m;
    m.sId = QString::fromLatin1(id);
    m.examName = QStringLiteral("Test ") + QString::fromLatin1(id);
    if (duration) m.timeDuration = QString::fromLatin1(duration);
    m.questionCount = count;
    m.topicId = QStringLiteral("t1");
    return picks::fromTest(m);
}

// A record with questions q1, q2 and so on, numbered from 1, the correct option "A" on each, and
// no options, answers or colours. Tests change the copy they receive.
my_custom_test_list_model::Data customRulesRecord(int questions, const QString& duration) {
    my_custom_test_list_model::Data d;
    d.sId = QStringLiteral("ct1");
    d.testName = QStringLiteral("Cardio mix");
    d.timeDuration = duration;
    QList<my_custom_test_list_model::TestData> list;
    for (int i = 0; i < questions; ++i) {
        my_custom_test_list_model::TestData q;
        q.sId = QStringLiteral("q%1").arg(i + 1);
        q.questionNumber = i + 1;
        q.correctOption = QStringLiteral("A");
        list << q;
    }
    d.test = list;
    return d;
}

}  // namespace

class CustomTestRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Cells per row of the palette panel by the window's width, and the rows 23 and 5 questions
    // make (the grid fills rows left to right).
    void palletColumns_data() {
        // The limits lie at 600, 768, 1000 and 1400 px, and each belongs to the wider layout: 1400
        // px gives 10 columns, 1399 px gives 8. The rows sit on both sides of every limit to catch
        // an off-by-one.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("1100 px, 23 questions") << 1100 << 23 << 8 << QList<int>{8, 8, 7};
        QTest::newRow("500 px, 5 questions") << 500 << 5 << 5 << QList<int>{5};
        QTest::newRow("1400 px") << 1400 << 10 << 10 << QList<int>{10};
        QTest::newRow("1399 px") << 1399 << 9 << 8 << QList<int>{8, 1};
        QTest::newRow("1000 px") << 1000 << 9 << 8 << QList<int>{8, 1};
        QTest::newRow("999 px") << 999 << 8 << 7 << QList<int>{7, 1};
        QTest::newRow("768 px") << 768 << 7 << 7 << QList<int>{7};
        QTest::newRow("767 px") << 767 << 7 << 6 << QList<int>{6, 1};
        QTest::newRow("600 px") << 600 << 6 << 6 << QList<int>{6};
        QTest::newRow("599 px") << 599 << 6 << 5 << QList<int>{5, 1};
    }
    void palletColumns() {
        QFETCH(int, width);
        QFETCH(int, questions);
        QFETCH(int, columns);
        QFETCH(QList<int>, rows);
        const int c = custom_pallet_rules::columnsFor(width);
        // On a mismatch QCOMPARE leaves the test here, so a wrong column count of 0 cannot make
        // the loop below run forever.
        QCOMPARE(c, columns);
        QList<int> made;
        // The last row takes what is left: 23 questions in 8 columns start rows at 0, 8 and 16 and
        // give 8, 8 and 23 - 16 = 7.
        for (int start = 0; start < questions; start += c) made << qMin(c, questions - start);
        QCOMPARE(made, rows);
    }

    // The colours the palette writes into the questions from the attempt's entries.
    void palletColours_data() {
        QTest::addColumn<QString>("entry");  // the JSON of q1's entry; empty for none
        QTest::addColumn<bool>("emptyPalette");
        QTest::addColumn<qint64>("fill");
        QTest::addColumn<qint64>("text");
        const qint64 white = 0xFFFFFFFF;
        // A colour that none of the rules produces, written into q1 beforehand, so "left as it
        // was" can be told from "set to the default".
        const qint64 before = 0xFF123456;
        // Taken from the rules rather than written out, so a change of the default colours does
        // not break these rows.
        const qint64 defFill = custom_pallet_rules::defaultFill(false);
        const qint64 defText = custom_pallet_rules::defaultText();
        // Two flags are set here and attempted decides the colour; a guess turns the cell brown
        // when it stands alone.
        QTest::newRow("attempted and guess: green") << R"({"question_id":"q1","attempted":true,"guess":true})" << false << qint64(0xFF4CAF50) << white;
        QTest::newRow("guess only: brown") << R"({"question_id":"q1","guess":true})" << false << qint64(0xFF795548) << white;
        // Marked wins over skipped when an entry carries both.
        QTest::newRow("marked: blue") << R"({"question_id":"q1","marked_for_review":true,"skipped":true})" << false << qint64(0xFF2196F3) << white;
        QTest::newRow("answered and marked: orange") << R"({"question_id":"q1","attempted_marked_for_review":true})" << false << qint64(0xFFFFAB40)
                                                     << white;
        QTest::newRow("skipped: red") << R"({"question_id":"q1","skipped":true})" << false << qint64(0xFFF44336) << white;
        // An entry with no flag set differs from no entry at all: the first keeps the colour the
        // question had, the second resets it to the default.
        QTest::newRow("no flag: left as it was") << R"({"question_id":"q1","attempted":false})" << false << before << before;
        QTest::newRow("no entry for it: default") << QString() << false << defFill << defText;
        QTest::newRow("empty palette: default") << QString() << true << defFill << defText;
    }
    void palletColours() {
        QFETCH(QString, entry);
        QFETCH(bool, emptyPalette);
        QFETCH(qint64, fill);
        QFETCH(qint64, text);
        auto record = customRulesRecord(2, QStringLiteral("00:10:00"));
        (*record.test)[0].statusColor = 0xFF123456;
        (*record.test)[0].txtColor = 0xFF123456;
        QList<CustomTestQuestionPalleteModel> palette;
        // The entry for q2 goes in ahead of the one for q1, the reverse of the question order, so
        // colouring by position instead of by question_id would fail.
        if (!emptyPalette) palette << CustomTestQuestionPalleteModel::fromJson(Json::parse(R"({"question_id":"q2","skipped":true})"));
        if (!entry.isEmpty()) palette << CustomTestQuestionPalleteModel::fromJson(Json::parse(entry.toStdString()));
        custom_pallet_rules::colourQuestions(*record.test, palette, false);
        QCOMPARE(record.test->at(0).statusColor.value_or(0), fill);
        QCOMPARE(record.test->at(0).txtColor.value_or(0), text);
        // The other question keeps its own colouring, in the same order.
        QCOMPARE(record.test->at(1).sId, QStringLiteral("q2"));
        // With an empty palette q2 falls back to the default as well; otherwise it takes the red
        // of its skipped entry, whatever q1 got.
        QCOMPARE(record.test->at(1).statusColor.value_or(0), emptyPalette ? qint64(custom_pallet_rules::defaultFill(false)) : qint64(0xFFF44336));
        // The dark theme's default differs from the light one's.
        QVERIFY(custom_pallet_rules::defaultFill(true) != custom_pallet_rules::defaultFill(false));
    }

    // The palette's legend names each colour its cells take, light and dark.
    void legendNamesTheCellColours_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("entry");
        QTest::newRow("answered") << "Answered" << R"({"question_id":"q1","attempted":true})";
        QTest::newRow("marked") << "Marked" << R"({"question_id":"q1","marked_for_review":true})";
        QTest::newRow("answered and marked") << "Answered + Marked" << R"({"question_id":"q1","attempted_marked_for_review":true})";
        QTest::newRow("skipped") << "Skipped" << R"({"question_id":"q1","skipped":true})";
        QTest::newRow("guess") << "Guess" << R"({"question_id":"q1","guess":true})";
        // No entry at all, so the cell takes the default fill, and the legend must have a label
        // for that colour too.
        QTest::newRow("not visited") << "Not visited" << QString();
    }
    void legendNamesTheCellColours() {
        QFETCH(QString, label);
        QFETCH(QString, entry);
        // Both themes are run because the default fill differs between them, and the legend has to
        // follow the same theme as the cells.
        for (const bool dark : {false, true}) {
            auto record = customRulesRecord(1, QStringLiteral("00:10:00"));
            QList<CustomTestQuestionPalleteModel> palette;
            if (!entry.isEmpty()) palette << CustomTestQuestionPalleteModel::fromJson(Json::parse(entry.toStdString()));
            custom_pallet_rules::colourQuestions(*record.test, palette, dark);
            QStringList named;
            // Collects the labels of all legend entries with the cell's colour. Comparing with a
            // list of one label catches both a colour the legend lacks and two entries sharing the
            // same fill.
            for (const auto& e : custom_pallet_rules::legend(dark))
                if (qint64(e.fill) == record.test->at(0).statusColor.value_or(0)) named << e.label;
            QCOMPARE(named, QStringList{label});
        }
    }

    // The duration ceiling of the configuration step, with its starting duration.
    void durationCeiling_data() {
        // The total is rounded to minutes, 30 seconds counting as one more. Up to 180 minutes that
        // figure is the ceiling; beyond it the number of questions takes its place.
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("ceiling");
        // 2 * 60 + 59 = 179 minutes, and the 30 seconds make it 180, which is still within the
        // limit, so the 10 questions play no part.
        QTest::newRow("02:59:30 rounds up to 180") << "02:59:30" << 10 << 180;
        // 31 seconds round 180 up to 181, which is past the limit, so the 40 questions become the
        // ceiling.
        QTest::newRow("03:00:31 with 40 questions") << "03:00:31" << 40 << 40;
        // The question count is used even when it is the larger figure: 26:40:00 is 1600 minutes,
        // yet the ceiling is 2000.
        QTest::newRow("26:40:00 with 2000 questions") << "26:40:00" << 2000 << 2000;
        QTest::newRow("00:00:00") << "00:00:00" << 25 << 0;
        QTest::newRow("exactly 180 stays") << "03:00:00" << 7 << 180;
        QTest::newRow("29 seconds add nothing") << "00:10:29" << 7 << 10;
    }
    void durationCeiling() {
        QFETCH(QString, total);
        QFETCH(int, questions);
        QFETCH(int, ceiling);
        QCOMPARE(convertDurationToMinutes(total, questions), ceiling);
    }

    // The attempt's time limit: "HH:MM:SS", and plain minutes as the module builder sends them.
    void limitSeconds_data() {
        QTest::addColumn<QString>("text");
        // A text without colons is read as minutes ("30" gives 30 * 60 = 1800), one with three
        // fields as hours, minutes and seconds. Other shapes, and results beyond 99:59:59, give no
        // limit instead of a shortened one.
        QTest::addColumn<int>("seconds");  // -1: no limit
        QTest::newRow("01:30:00") << "01:30:00" << 5400;
        QTest::newRow("spaces around 00:45:30") << " 00:45:30 " << 2730;
        QTest::newRow("plain minutes 30") << "30" << 1800;
        QTest::newRow("plain minutes 90") << "90" << 5400;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("two parts") << "01:30" << -1;
        QTest::newRow("four parts") << "01:30:00:00" << -1;
        QTest::newRow("not a number") << "aa:10:00" << -1;
        QTest::newRow("words") << "half an hour" << -1;
        // 99 * 3600 + 59 * 60 + 59 = 359999, the largest accepted value.
        QTest::newRow("the longest the clock shows") << "99:59:59" << 359999;
        QTest::newRow("past the clock") << "100:00:00" << -1;
        // This comes to 1,000,000,000,000 seconds, more than a 32-bit int holds. It must be
        // refused before it is narrowed, or it could wrap into a believable limit.
        QTest::newRow("huge") << "277777777:46:40" << -1;
        // 6000 minutes are 360000 seconds, one past the largest accepted value; the ceiling holds
        // for plain minutes too.
        QTest::newRow("plain minutes past the clock") << "6000" << -1;
    }
    void limitSeconds() {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        const std::optional<int> got = custom_test_durations::limitSeconds(text);
        QCOMPARE(got.value_or(-1), seconds);
    }

    // The limit a saved session records: each of three fields read leniently.
    void sessionLimit_data() {
        // Unlike limitSeconds, this reading has no "none": a text without exactly three fields
        // gives 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("01:30:00") << "01:30:00" << qint64(5400);
        // The unreadable hours count as 0 and the 10 minutes remain, giving 600, where
        // limitSeconds refuses the same text.
        QTest::newRow("a field not a number counts 0") << "aa:10:00" << qint64(600);
        QTest::newRow("two parts") << "01:30" << qint64(0);
        QTest::newRow("four parts") << "01:30:00:00" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void sessionLimit() {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QCOMPARE(custom_test_durations::sessionLimitSeconds(text), seconds);
    }

    // A bookmark reaches the daily review with only the fields it keeps.
    void reviewQuestion() {
        my_custom_test_list_model::TestData q;
        q.sId = QStringLiteral("q1");
        q.examId = QStringLiteral("e1");
        q.questionText = QStringLiteral("Stem");
        q.correctOption = QStringLiteral("B");
        q.explanation = QStringLiteral("Because");
        q.mcqDisplayId = QStringLiteral("MCQ-7");
        q.topicName = QStringLiteral("Cardio");
        q.subtopicName = QStringLiteral("Valves");
        // The answer and the difficulty are filled in so that their absence in the result comes
        // from the adapter, not from an empty question.
        q.selectedOption = QStringLiteral("A");
        q.difficulty = QStringLiteral("hard");
        const Json j = custom_attempt_adapter::reviewQuestion(q).toJson();
        // The keys mix two spellings, "exam_id" beside "topicName", and are checked exactly as the
        // review record writes them.
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"_id", "q1"}, {"exam_id", "e1"}, {"question_text", "Stem"}, {"correct_option", "B"}, {"explanation", "Because"},
                 {"mcq_display_id", "MCQ-7"}, {"topicName", "Cardio"}, {"subtopicName", "Valves"}})
            QCOMPARE(QString::fromStdString(json_kit::valueAt(j, key).get<std::string>()), QString::fromUtf8(value));
        QVERIFY(json_kit::valueAt(j, "selected_option").is_null());
        QVERIFY(json_kit::valueAt(j, "difficulty").is_null());
    }

    void timeTexts_data() {
        QTest::addColumn<int>("kind");  // 0 minutes → HH:MM:00, 1 answer ms → HH:MM:SS, 2 micros → formatDuration
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 minutes") << 0 << qint64(0) << "00:00:00";
        // 23 * 60 + 59 = 1439, the last minute before the hours reach 24; the next row shows that
        // they go on to 25 instead of wrapping.
        QTest::newRow("1439 minutes") << 0 << qint64(1439) << "23:59:00";
        QTest::newRow("1500 minutes") << 0 << qint64(1500) << "25:00:00";
        // 125.4 seconds lose their fraction: 125 seconds are 2 minutes and 5 seconds.
        QTest::newRow("125400 ms") << 1 << qint64(125400) << "00:02:05";
        QTest::newRow("negative ms") << 1 << qint64(-5) << "00:00:00";
        // 100000 seconds would read 27:46:40, but an answer's time stops at 24:00:00. The next row
        // shows that formatDuration has no such cap.
        QTest::newRow("100000000 ms capped") << 1 << qint64(100000000) << "24:00:00";
        QTest::newRow("25 hours") << 2 << qint64(25) * 3600 * 1000000 << "25:00:00";
    }
    void timeTexts() {
        QFETCH(int, kind);
        QFETCH(qint64, value);
        QFETCH(QString, text);
        // One table serves three functions that differ in unit and in limits; "kind" picks the
        // function for the row.
        const QString got = kind == 0 ? formatMinutesToTimeString(int(value)) : kind == 1 ? answerTimeText(value) : formatDuration(value);
        QCOMPARE(got, text);
    }

    // Picked tests pool their questions and durations, each once; an unreadable duration adds nothing.
    void testTotals() {
        // Two ordinary tests, e3 with neither duration nor count, and e4 with an unpadded "1:5:3",
        // which is still read as 1 hour, 5 minutes and 3 seconds.
        const QList<picks::PickItem> items{customRulesTest("e1", "01:30:00", 100), customRulesTest("e2", "00:45:30", 50),
                                           customRulesTest("e3", nullptr, std::nullopt), customRulesTest("e4", "1:5:3", 1)};
        picks::Selection s(picks::Level::test);
        // The second argument is the number of listed items. On this step a card tap compares the
        // picks with it to set the select-all flag.
        s.toggle(items[0], 4);
        s.toggle(items[1], 4);
        // 01:30:00 plus 00:45:30 is 02:15:30, and the questions add up to 100 + 50 = 150.
        QCOMPARE(formatDuration(s.totalMicros(items)), QStringLiteral("02:15:30"));
        QCOMPARE(s.totalQuestions(items), 150);
        QCOMPARE(picks::summary(picks::Level::test, s.count(), s.totalQuestions(items)), QStringLiteral("2 tests \u00B7 150 questions pooled"));
        s.toggle(items[1], 4);
        QCOMPARE(formatDuration(s.totalMicros(items)), QStringLiteral("01:30:00"));
        // e1 is already picked here. Selecting all must not add it a second time, so the count is
        // 4 and not 5.
        s.tapSelectAll(items);
        QVERIFY(s.allFlag());
        QCOMPARE(s.count(), 4);
        // 01:30:00 + 00:45:30 + 01:05:03 = 03:20:33; e3 is picked but contributes no time.
        QCOMPARE(formatDuration(s.totalMicros(items)), QStringLiteral("03:20:33"));
        // On the test step, unpicking a card drops the flag and picking the last one again
        // restores it. The catalogue steps behave differently, as the stepSelection rows show.
        s.toggle(items[3], 4);
        QVERIFY(!s.allFlag());
        s.toggle(items[3], 4);
        QVERIFY(s.allFlag());
        // The flag is set at this point, so the same tap now empties the picks.
        s.tapSelectAll(items);
        QCOMPARE(s.count(), 0);
        QCOMPARE(s.totalQuestions(items), 0);
        QCOMPARE(picks::summary(picks::Level::test, 0), QStringLiteral("Select at least one test to continue."));
        QCOMPARE(picks::summary(picks::Level::subject, 1), QStringLiteral("1 subject selected"));
        QCOMPARE(picks::paddedCount(7), QStringLiteral("07"));
        QCOMPARE(picks::configurationSummary(1, 30, false), QStringLiteral("1 question \u00B7 30 min \u00B7 in order"));
    }

    // Removals in the preview drop everything under the removed branch, so the creation carries
    // only what the tree shows.
    void cascadingRemovals_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("chapters");
        QTest::addColumn<int>("topics");
        QTest::addColumn<int>("tests");
        // What stays is the s2 branch alone: s2, c3, t3 and e3.
        QTest::newRow("remove subject 0") << "subject" << 1 << 1 << 1 << 1;
        QTest::newRow("remove chapter c1") << "chapter" << 2 << 2 << 2 << 2;
        // Removal works downwards only: t1 takes e1 with it, while its chapter c1 stays in the
        // tree without topics, so 3 chapters remain.
        QTest::newRow("remove topic t1") << "topic" << 2 << 3 << 2 << 2;
        QTest::newRow("remove test e1") << "test" << 2 << 3 << 3 << 2;
    }
    void cascadingRemovals() {
        QFETCH(QString, op);
        QFETCH(int, subjects);
        QFETCH(int, chapters);
        QFETCH(int, topics);
        QFETCH(int, tests);
        // The lists are flat; the tree follows from the parent id in each entry. s1 holds c1 and
        // c2, s2 holds c3, and every chapter has one topic with one test.
        picks::PreviewTree tree({customRulesEntry("category_id", "s1"), customRulesEntry("category_id", "s2")},
                                {customRulesEntry("subcategory_id", "c1", {{"category_id", "s1"}}),
                                 customRulesEntry("subcategory_id", "c2", {{"category_id", "s1"}}),
                                 customRulesEntry("subcategory_id", "c3", {{"category_id", "s2"}})},
                                {customRulesEntry("topic_id", "t1", {{"subcategory_id", "c1"}}),
                                 customRulesEntry("topic_id", "t2", {{"subcategory_id", "c2"}}),
                                 customRulesEntry("topic_id", "t3", {{"subcategory_id", "c3"}})},
                                {customRulesEntry("exam_id", "e1", {{"topic_id", "t1"}}), customRulesEntry("exam_id", "e2", {{"topic_id", "t2"}}),
                                 customRulesEntry("exam_id", "e3", {{"topic_id", "t3"}})});
        // Opening a subject opens the chapters and topics under it as well, which gives the
        // removals below some open state to clear.
        tree.toggleCategory(0);
        QVERIFY(tree.chapterOpen(QStringLiteral("c1")) && tree.topicOpen(QStringLiteral("t2")));
        // Subjects are removed by position, the lower levels by id.
        if (op == QStringLiteral("subject")) tree.removeCategory(0);
        if (op == QStringLiteral("chapter")) tree.removeChapter(QStringLiteral("c1"));
        if (op == QStringLiteral("topic")) tree.removeTopic(QStringLiteral("t1"));
        if (op == QStringLiteral("test")) tree.removeExam(QStringLiteral("e1"));
        QCOMPARE(tree.subjects().size(), subjects);
        QCOMPARE(tree.chapters().size(), chapters);
        QCOMPARE(tree.topics().size(), topics);
        QCOMPARE(tree.tests().size(), tests);
        // Removing c1 also closes its sibling c2, which was open before.
        if (op == QStringLiteral("chapter")) QVERIFY(!tree.chapterOpen(QStringLiteral("c2")));
        // Position 0 now belongs to s2. It must not inherit the open state of the removed s1.
        if (op == QStringLiteral("subject")) QVERIFY(!tree.subjectOpen(0));
    }

    // A step's picks: taps append or remove, the pill picks every listed item once or empties
    // the picks, and card taps on the catalogue steps leave the pill as it was.
    void stepSelection_data() {
        QTest::addColumn<QStringList>("taps");  // an item id, or "all" for the pill
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("summary");
        const QStringList none;
        QTest::newRow("nothing") << none << none << false << "Select at least one subject to continue.";
        QTest::newRow("one") << QStringList{"b"} << QStringList{"b"} << false << "1 subject selected";
        QTest::newRow("two, in the order picked") << QStringList{"b", "a"} << QStringList{"b", "a"} << false << "2 subjects selected";
        QTest::newRow("unpick") << QStringList{"b", "a", "b"} << QStringList{"a"} << false << "1 subject selected";
        // Selecting all rebuilds the picks in list order, so the earlier order c, a is lost.
        QTest::newRow("two, then all") << QStringList{"c", "a", "all"} << QStringList{"a", "b", "c", "d", "e"} << true
                                       << "5 subjects selected";
        // The flag stays true although one item is no longer picked; the row after it depends on
        // that.
        QTest::newRow("all, unpick one") << QStringList{"all", "c"} << QStringList{"a", "b", "d", "e"} << true << "4 subjects selected";
        // Since the flag is still set after "c" is unpicked, the pill empties the picks instead of
        // adding "c" back.
        QTest::newRow("all, unpick, deselect") << QStringList{"all", "c", "all"} << none << false << "Select at least one subject to continue.";
        // Picking the five cards by hand does not set the flag, so the pill selects all, now in
        // list order, rather than emptying the picks.
        QTest::newRow("every card, then the pill") << QStringList{"e", "d", "c", "b", "a", "all"} << QStringList{"a", "b", "c", "d", "e"}
                                                   << true << "5 subjects selected";
    }
    void stepSelection() {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, picked);
        QFETCH(bool, flag);
        QFETCH(QString, summary);
        QList<picks::PickItem> items;
        for (const char* id : {"a", "b", "c", "d", "e"}) {
            TestCategoryModel m;
            m.sId = QString::fromLatin1(id);
            m.categoryName = QStringLiteral("Subject ") + QString::fromLatin1(id);
            items << picks::fromSubject(m);
        }
        picks::Selection selection(picks::Level::subject);
        for (const QString& tap : taps) {
            // The ids are single letters that double as positions: "c" is 'c' - 'a' = 2, the third
            // item.
            if (tap == QLatin1String("all")) selection.tapSelectAll(items);
            else selection.toggle(items[tap.at(0).unicode() - 'a'], int(items.size()));
        }
        QStringList got;
        // Reading the ids from the entries checks the order of the picks as well as their number.
        for (const Json& e : selection.entries()) got << picks::textOf(e, "category_id");
        QCOMPARE(got, picked);
        QCOMPARE(selection.allFlag(), flag);
        QCOMPARE(picks::summary(picks::Level::subject, selection.count()), summary);
    }
    // The pill on an empty list picks nothing but turns to "Deselect".
    void selectAllOnEmptyList() {
        // The flag is set by the tap itself and does not depend on the count, so it can be true
        // with nothing picked.
        picks::Selection selection(picks::Level::chapter);
        selection.tapSelectAll({});
        QVERIFY(selection.allFlag());
        QCOMPARE(selection.count(), 0);
    }
    void stepTexts() {
        QCOMPARE(picks::summary(picks::Level::chapter, 0), QStringLiteral("Select at least one chapter to continue."));
        QCOMPARE(picks::summary(picks::Level::chapter, 1), QStringLiteral("1 chapter selected"));
        QCOMPARE(picks::summary(picks::Level::topic, 0), QStringLiteral("Select at least one topic to continue."));
        QCOMPARE(picks::summary(picks::Level::topic, 3), QStringLiteral("3 topics selected"));
        // A chapter without a count shows a blank where the number would stand, leaving the
        // leading space; the other steps show 0.
        QCOMPARE(picks::countLine(picks::Level::chapter, std::nullopt), QStringLiteral(" Questions"));
        QCOMPARE(picks::countLine(picks::Level::subject, std::nullopt), QStringLiteral("0 Questions"));
        QCOMPARE(picks::countLine(picks::Level::topic, std::nullopt), QStringLiteral("0 Questions"));
        QCOMPARE(picks::countLine(picks::Level::test, std::nullopt), QStringLiteral("0 Questions"));
        QCOMPARE(picks::countLine(picks::Level::chapter, qint64(12)), QStringLiteral("12 Questions"));
        QCOMPARE(picks::countLine(picks::Level::topic, qint64(1)), QStringLiteral("1 Questions"));  // the plural for one as well
        // Padded to at least two digits; longer numbers such as 135 are not cut.
        QCOMPARE(picks::paddedCount(0), QStringLiteral("00"));
        QCOMPARE(picks::paddedCount(3), QStringLiteral("03"));
        QCOMPARE(picks::paddedCount(12), QStringLiteral("12"));
        QCOMPARE(picks::paddedCount(135), QStringLiteral("135"));
        // The ids asked for follow the order of the picks.
        QCOMPARE(picks::joinedIds({customRulesEntry("category_id", "B"), customRulesEntry("category_id", "A")}, "category_id"),
                 QStringLiteral("B,A"));
        // The arguments are the question count, the minutes and whether the order is shuffled.
        // "question" is singular for exactly 1, so 0 takes the plural.
        QCOMPARE(picks::configurationSummary(25, 30, true), QStringLiteral("25 questions \u00B7 30 min \u00B7 shuffled"));
        QCOMPARE(picks::configurationSummary(1, 0, false), QStringLiteral("1 question \u00B7 0 min \u00B7 in order"));
        QCOMPARE(picks::configurationSummary(0, 5, false), QStringLiteral("0 questions \u00B7 5 min \u00B7 in order"));
    }
    // A subject entry carries the subject's own "_id", not its "category_id" field.
    void subjectEntry() {
        TestCategoryModel m;
        m.sId = QStringLiteral("own-id");
        m.categoryId = QStringLiteral("other");
        m.categoryName = QStringLiteral("Cardiology");
        m.questionCount = 40;
        const Json e = picks::fromSubject(m).entry;
        // Comparing the whole text pins the order of the keys and the count's type, a number and
        // not a string, besides the values.
        QCOMPARE(QString::fromStdString(e.dump()), QStringLiteral(R"({"category_id":"own-id","category_name":"Cardiology","question_count":40})"));
    }

    // Opening a second subject closes the first; closing one closes its chapters and topics.
    void subjectToggles() {
        picks::PreviewTree tree({customRulesEntry("category_id", "s1"), customRulesEntry("category_id", "s2")},
                                {customRulesEntry("subcategory_id", "c1", {{"category_id", "s1"}})}, {}, {});
        tree.toggleCategory(0);
        tree.toggleCategory(1);
        QVERIFY(!tree.subjectOpen(0) && tree.subjectOpen(1));
        // The first tap reopens s1 together with its chapter c1, the second closes s1. Were c1 to
        // keep its own open state, the check below would fail.
        tree.toggleCategory(0);
        tree.toggleCategory(0);
        QVERIFY(!tree.chapterOpen(QStringLiteral("c1")));
    }

    // The adapter's guards and mapping: options lettered, empty keys read as absent, meta defaults.
    void adapterBundle() {
        // The duration is the plain-minutes form, so the bundle's limit of 30 * 60 = 1800 seconds
        // shows that it is read by the same rule as limitSeconds.
        auto record = customRulesRecord(3, QStringLiteral("30"));
        my_custom_test_list_model::Options a, b, c;
        a.value = QStringLiteral("one");
        b.value = QStringLiteral("two");
        // The third option has a title but no value. Its text falls back to the title, and its key
        // "C" comes from its position.
        c.answerTitle = QStringLiteral("three");
        (*record.test)[0].options = QList<my_custom_test_list_model::Options>{a, b, c};
        (*record.test)[1].correctOption = QString();
        (*record.test)[1].selectedOption = QString();
        custom_attempt_adapter::BundleInput in;
        // Deliberately past the end: with 3 questions the index is brought back to the last one,
        // 2.
        in.index = 7;
        in.customTestId = QStringLiteral("ct1");
        const AttemptBundle bundle = custom_attempt_adapter::buildBundle(record, in, {});
        QCOMPARE(bundle.currentIndex, 2);
        QCOMPARE(bundle.timeLimitSeconds.value_or(-1), 1800);
        QCOMPARE(bundle.mode, AttemptMode::custom);
        QCOMPARE(bundle.questions[0].options.size(), 3);
        QCOMPARE(bundle.questions[0].options[2].key, QStringLiteral("C"));
        QCOMPARE(bundle.questions[0].options[0].text, QStringLiteral("one"));
        QCOMPARE(bundle.questions[0].options[2].text, QStringLiteral("three"));
        // The question was given empty strings for both keys. Kept as real values, they would make
        // an untouched question count as answered.
        QVERIFY(!bundle.questions[1].correctOption && !bundle.questions[1].isAnswered());
        // No meta was passed, so these are the defaults: the fixed difficulty and 30 seconds per
        // question.
        QCOMPARE(bundle.difficultyMode, QStringLiteral("fixed"));
        QCOMPARE(bundle.challengeSecondsPerQuestion, 30);
        // A fractional number of seconds is cut, not rounded: 45.7 becomes 45.
        in.meta = Json{{"isChallengeMode", true}, {"challengeSecondsPerQuestion", 45.7}, {"difficultyMode", "adaptive"}};
        const AttemptBundle challenge = custom_attempt_adapter::buildBundle(record, in, {});
        QVERIFY(challenge.isChallengeMode);
        QCOMPARE(challenge.challengeSecondsPerQuestion, 45);
        QCOMPARE(challenge.difficultyMode, QStringLiteral("adaptive"));
        // The word "true" as a string does not switch challenge mode on; a real boolean is
        // required.
        in.meta = Json{{"isChallengeMode", "true"}, {"challengeSecondsPerQuestion", "45"}};
        QVERIFY(!custom_attempt_adapter::buildBundle(record, in, {}).isChallengeMode);
        // Takes a question number, not an index: number 2 is found at index 1. A number no
        // question carries starts at 0, whereas the bundle's index above is moved to the last
        // question.
        QCOMPARE(custom_attempt_adapter::startIndex(record, 2), 1);
        QCOMPARE(custom_attempt_adapter::startIndex(record, 99), 0);
        // A plain answer is written as attempted, with the other marks off and an empty guess. The
        // time is passed in milliseconds and goes out as text.
        const auto w = custom_attempt_adapter::answerWrite(QStringLiteral("ue1"), QStringLiteral("q1"), QStringLiteral("B"), 125400);
        QVERIFY(w.attempted && !w.skipped && !w.markedForReview && w.guess.isEmpty());
        QCOMPARE(w.time, QStringLiteral("00:02:05"));
    }

    // The time-up sheet's figures: guesses are not part of the total.
    void submissionStats() {
        CustomTestQuestionPalleteCountModel m;
        m.attempted = 10;
        m.markedForReview = 2;
        m.attemptedMarkedForReview = 3;
        m.skipped = 4;
        m.notVisited = 6;
        m.guess = 1;
        const auto s = custom_attempt_adapter::submissionStats(m);
        // The total is 10 + 2 + 3 + 4 + 6 = 25, without the 1 guess. The third figure joins both
        // kinds of marked questions, 2 + 3 = 5, and the last repeats the 3 that were answered and
        // marked.
        QCOMPARE(s, (custom_attempt_adapter::SubmissionStats{25, 10, 5, 4, 6, 1, 3}));
        // No counts at all give zeros, so the sheet can still be filled.
        QCOMPARE(custom_attempt_adapter::submissionStats(std::nullopt), custom_attempt_adapter::SubmissionStats{});
    }

    // A resumed attempt continues with the time it had left, for its own session only.
    void resumedTime_data() {
        QTest::addColumn<QString>("heldExam");
        QTest::addColumn<int>("wall");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("left");  // -1: none (full duration)
        // The time run so far is taken from the limit: 5400 - 600 = 4800. The next row has no
        // wall-clock time and uses the elapsed seconds instead, 5400 - 120 = 5280.
        QTest::newRow("wall clock 600") << "ue1" << 600 << 0 << 4800;
        QTest::newRow("elapsed 120") << "ue1" << 0 << 120 << 5280;
        // More time has passed than the limit allows, so the rest stops at 0 and does not go
        // negative. That differs from -1, which would hand out the full duration again.
        QTest::newRow("ran out") << "ue1" << 6000 << 0 << 0;
        QTest::newRow("another attempt") << "ue2" << 600 << 0 << -1;
        // The ids match but no time was recorded, which counts as nothing to resume.
        QTest::newRow("never ran") << "ue1" << 0 << 0 << -1;
    }
    void resumedTime() {
        QFETCH(QString, heldExam);
        QFETCH(int, wall);
        QFETCH(int, elapsed);
        QFETCH(int, left);
        McqSessionState held;
        held.userExamId = heldExam;
        held.wallClockElapsedSeconds = wall;
        held.elapsedSeconds = elapsed;
        QCOMPARE(custom_exam_session::resumedRemaining(5400, held, QStringLiteral("ue1")).value_or(-1), left);
        // Without an id for the current attempt a held session cannot be matched, so its time is
        // not used.
        QCOMPARE(custom_exam_session::resumedRemaining(5400, held, QString()).value_or(-1), -1);
    }

    // One countdown: a checkpoint every tenth second, time-up once on the tick after zero.
    void countdown() {
        // The full limit comes first, then the seconds left. Checkpoints report elapsed time,
        // limit minus rest, which is why both are needed.
        custom_exam_session::Countdown c(5400, 12);
        QList<qint64> checkpoints;
        int timeUps = 0;
        c.onCheckpoint = [&checkpoints](qint64 e) { checkpoints << e; };
        c.onTimeUp = [&timeUps] { ++timeUps; };
        for (int i = 0; i < 12; ++i) c.tick();
        QCOMPARE(c.remainingSeconds(), 0);
        // The second tick leaves 10 seconds and reports 5400 - 10 = 5390; the twelfth leaves 0 and
        // reports 5400.
        QCOMPARE(checkpoints, (QList<qint64>{5390, 5400}));
        // Reaching zero is not yet time-up: the last second is still shown, and the thirteenth
        // tick ends the attempt.
        QCOMPARE(timeUps, 0);
        c.tick();
        QCOMPARE(timeUps, 1);
    }

    // On the app clock: a resumed attempt with 600 s run of 5400 counts down from 4800 and
    // reports the elapsed time at each tenth second; time-up comes once, after zero.
    void countdownOnFakeClock() {
        VirtualClock clock;
        // Set before the countdown starts, so that its ticks come from the virtual clock and the
        // test takes no real seconds.
        Clock::setSource(&clock);
        McqSessionState held;
        held.userExamId = QStringLiteral("ue1");
        held.wallClockElapsedSeconds = 600;
        held.currentQuestionIndex = 3;
        const int left = custom_exam_session::resumedRemaining(5400, held, QStringLiteral("ue1")).value_or(-1);
        QCOMPARE(left, 4800);
        QCOMPARE(custom_exam_session::resumedIndex(held, 20), 3);
        {
            // Begins at 15 rather than at the 4800 worked out above, so that the end is a few
            // steps away. The block destroys the countdown before the clock source is put back.
            custom_exam_session::Countdown c(5400, 15);
            QList<qint64> checkpoints;
            int timeUps = 0;
            c.onCheckpoint = [&checkpoints](qint64 e) { checkpoints << e; };
            c.onTimeUp = [&timeUps] { ++timeUps; };
            c.start();
            // 5000 ms are five ticks, 15 - 5 = 10, which lands on the first checkpoint at 5390
            // elapsed.
            clock.advance(5000);
            QCOMPARE(c.remainingSeconds(), 10);
            QCOMPARE(checkpoints, (QList<qint64>{5390}));
            // Ten ticks bring the rest to 0 and the eleventh reports time-up and stops the
            // countdown.
            clock.advance(11000);
            QCOMPARE(c.remainingSeconds(), 0);
            QCOMPARE(timeUps, 1);
            QVERIFY(!c.running());
            // Time goes on after the stop, and must not bring a second time-up.
            clock.advance(5000);
            QCOMPARE(timeUps, 1);
        }
        // The source is global and points at a local clock, so it is reset before that clock goes
        // out of scope.
        Clock::setSource(nullptr);
    }

    // A new session names the module, so a paused one is resumed on this screen.
    void newSessionRecord() {
        // The practice flag is passed as the text "true", not as a boolean, to see that it is not
        // converted.
        QVariantMap args{{QStringLiteral("testData"), QVariant::fromValue(customRulesRecord(5, QStringLiteral("01:30:00")))},
                         {QStringLiteral("userexamId"), QStringLiteral("ue1")},
                         {QStringLiteral("id"), QStringLiteral("ct1")},
                         {QStringLiteral("isPractice"), QStringLiteral("true")}};
        const auto launch = custom_exam_session::Launch::fromArguments(args);
        QVERIFY(!launch.isPractice);  // only an exact true counts
        const McqSessionState s = custom_exam_session::newSession(launch, IsoInstant::now());
        QCOMPARE(s.sessionType, McqSessionType::customTest);
        // 01:30:00 from the record, in seconds.
        QCOMPARE(s.totalTimeLimitSeconds, qint64(5400));
        QCOMPARE(s.customModuleId.value_or(QString()), QStringLiteral("ct1"));
        QCOMPARE(s.questionIds.size(), 5);
        McqSessionState held;
        held.currentQuestionIndex = 7;
        // The saved position 7 does not exist among 5 questions, so it is moved to the last index,
        // 4.
        QCOMPARE(custom_exam_session::resumedIndex(held, 5), 4);
    }

    // The handoff offer names the module and where the attempt was opened.
    void handoffOffer() {
        custom_exam_session::Launch l;
        // A launch without a record or an attempt id has nothing to continue elsewhere, so no
        // offer is made.
        QVERIFY(!custom_exam_session::handoffState(l));
        auto record = customRulesRecord(20, QStringLiteral("00:30:00"));
        // Without a name the preview falls back to "Custom Module". The position is shown counting
        // from 1, so the start of 20 questions reads 1/20.
        record.testName.reset();
        l.record = record;
        l.userExamId = QStringLiteral("ue9");
        l.moduleId = QStringLiteral("m1");
        const auto h = custom_exam_session::handoffState(l);
        QVERIFY(h.has_value());
        QCOMPARE(h->previewText, QStringLiteral("Custom Module \u00B7 1/20"));
        QCOMPARE(handoff_type::apiName(h->type), QStringLiteral("custom_module"));
        QCOMPARE(h->sessionId.value_or(QString()), QStringLiteral("ue9"));
    }

    // An attempt without figures draws its rings empty instead of dividing by zero.
    void allZeroRingDrawsEmpty() {
        const custom_report_rings::Shares s = custom_report_rings::shares(std::nullopt);
        // The shares go through the real chart, because the angles are worked out there from the
        // sum of the segments, and that sum is 0 here.
        AnimatedCircularChart ring(QSizeF(200, 200), {CircularStackEntry{{CircularSegmentEntry{s.incorrect, Qt::red, QStringLiteral("i")},
                                                                         CircularSegmentEntry{s.correct, Qt::green, QStringLiteral("c")}},
                                                                        QStringLiteral("r")}},
                                   CircularChartType::Radial, 40);
        // A division of zero by zero would give NaN, which does not compare equal to 0.0.
        for (const auto& stack : ring.target().stacks)
            for (const auto& seg : stack.segments) QCOMPARE(seg.sweepAngle, 0.0);
        // The guess ring is hidden when both guess counts are known to be 0. With no report, or
        // with one count unset as below, it is shown.
        QVERIFY(custom_report_rings::showsGuessRing(std::nullopt));
        CustomTestReportByCategoryModel none;
        none.correctGuessCount = 0;
        none.wrongGuessCount = 0;
        QVERIFY(!custom_report_rings::showsGuessRing(none));
        none.wrongGuessCount.reset();
        QVERIFY(custom_report_rings::showsGuessRing(none));
        // Text that is not a number counts as 0, so it can be used as a share directly.
        QCOMPARE(custom_report_rings::percentValue(QStringLiteral("abc")), 0.0);
    }

    // The solution review's response filter, and the options keyed by position.
    void solutionFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("View all") << "View all" << QStringList{"right", "wrong", "unjudged", "skipped", "guessed", "blank guess"};
        QTest::newRow("empty") << "" << QStringList{"right", "wrong", "unjudged", "skipped", "guessed", "blank guess"};
        // The "guessed" row is also judged correct, so it appears under this filter and under
        // "Guessed".
        QTest::newRow("Correct") << "Correct" << QStringList{"right", "guessed"};
        // Incorrect needs a judgement of false. The unjudged, skipped and blank rows have none,
        // and an unset value must not pass for false.
        QTest::newRow("Incorrect, unjudged left out") << "Incorrect" << QStringList{"wrong"};
        QTest::newRow("Skipped") << "Skipped" << QStringList{"skipped"};
        QTest::newRow("Guessed, a blank marker left out") << "Guessed" << QStringList{"guessed"};
        // None of the rows below carries a mark, so the list comes back empty rather than falling
        // back to the full one.
        QTest::newRow("Marked for review") << "Marked for review" << QStringList{};
    }
    void solutionFilter() {
        QFETCH(QString, filter);
        QFETCH(QStringList, kept);
        const auto row = [](const char* id) {
            CustomTestSolutionReportsModel r;
            r.questionId = QString::fromLatin1(id);
            return r;
        };
        // Each row starts with nothing but its id and then gets the one or two fields that decide
        // its place; "blank guess" has a guess that is present but empty.
        auto right = row("right"), wrong = row("wrong"), unjudged = row("unjudged"), skipped = row("skipped"), guessed = row("guessed"),
             blank = row("blank guess");
        right.isCorrect = true;
        wrong.isCorrect = false;
        skipped.skipped = true;
        unjudged.skipped = false;
        guessed.guess = QStringLiteral("guess");
        guessed.isCorrect = true;
        blank.guess = QString();
        QStringList got;
        // The names are compared in order, so the filter also has to keep the order of the rows.
        for (const auto& r : custom_solution_rows::filtered({right, wrong, unjudged, skipped, guessed, blank}, filter)) got << *r.questionId;
        QCOMPARE(got, kept);
    }
    void solutionOptions() {
        // The row names its correct option by value, "x3", while the options carry no letters. The
        // conversion gives them letters by position and marks the one whose value matches.
        CustomTestSolutionReportsModel row;
        row.correctOption = QStringLiteral("x3");
        QList<solution_reports_model::Options> options;
        for (const char* v : {"x1", "x2", "x3"}) {
            solution_reports_model::Options o;
            o.value = QString::fromLatin1(v);
            options << o;
        }
        row.options = options;
        // An empty selection has to come out as no selection, or the question would look answered.
        row.selectedOption = QString();
        const RawQuestion q = custom_solution_rows::rawQuestion(row);
        QCOMPARE(q.options[2].value("key", ""), std::string("C"));
        // The fallback is the opposite of the expected value here and in the next check, so an
        // option without the key fails both ways.
        QVERIFY(q.options[2].value("isCorrect", false));
        QVERIFY(!q.options[0].value("isCorrect", true));
        QVERIFY(!q.selectedOption.has_value());
    }

    // A solution row read, written back in the server's order (the formatted stem dropped), and
    // carried onto the shared row under the same names without the attempt id or option shares.
    void solutionRowModel() {
        const Json in = Json::parse(R"({"is_correct": false, "bookmarks": true, "selected_option": "A", "guess": "yes",
            "userExamId": "ue1", "question_image": ["q.png"], "explanation_image": [], "question_id": "q1",
            "userAnswer_id": "ua1", "exam_id": "ct1", "question_text": "Stem", "question_text_formatted": "",
            "correct_option": "B", "explanation": "Long", "concise_explanation": "Short", "concise_source": "ai",
            "solution_enrichment": {"mnemonic": "M"}, "created_at": "2025-01-01", "updated_at": "2025-01-02",
            "id": 12.9, "options": [{"answer_title": "One", "value": "A", "_id": "o1", "percentage": "40"}],
            "question_number": 3, "statusColor": 4283215696, "txtColor": 4294967295, "bookmark_id": "b1",
            "Notes": "mine", "topicName": "Cardio", "skipped": false})");
        const auto row = CustomTestSolutionReportsModel::fromJson(in);
        // A fractional id is accepted and cut to a whole number, 12.9 to 12.
        QCOMPARE(row.id.value_or(0), qint64(12));
        // The formatted stem is present but empty, so the plain one is shown. Further down a
        // non-empty formatted stem is preferred.
        QCOMPARE(row.questionTextDisplay(), QStringLiteral("Stem"));
        const Json out = row.toJson();
        // The order of the keys is compared, not just their presence, so moving a field in the
        // model's output breaks this check.
        QStringList keys;
        for (const auto& [k, v] : out.items()) keys << QString::fromStdString(k);
        QCOMPARE(keys, (QStringList{"is_correct", "bookmarks", "selected_option", "guess", "userExamId", "question_image",
                                    "explanation_image", "question_id", "userAnswer_id", "exam_id", "question_text", "correct_option",
                                    "explanation", "concise_explanation", "concise_source", "solution_enrichment", "created_at",
                                    "updated_at", "id", "options", "question_number", "statusColor", "txtColor", "bookmark_id", "Notes",
                                    "topicName", "skipped"}));
        // The expected values come from the input itself, changed in the two places where writing
        // differs: the formatted stem is dropped and the id is whole.
        Json expected = in;
        expected.erase("question_text_formatted");
        expected["id"] = 12;
        for (const auto& key : {"guess", "concise_explanation", "solution_enrichment", "Notes", "question_number", "skipped", "userAnswer_id"})
            QVERIFY2(out[key] == expected[key], key);

        const auto shared = custom_attempt_adapter::toSolutionReport(row);
        QCOMPARE(shared.conciseExplanation.value_or(QString()), QStringLiteral("Short"));
        QCOMPARE(shared.guess.value_or(QString()), QStringLiteral("yes"));
        QCOMPARE(shared.questionNumber.value_or(0), qint64(3));
        QCOMPARE(shared.bookmarkId.value_or(QString()), QStringLiteral("b1"));
        QVERIFY(shared.skipped == false && shared.isCorrect == false && shared.bookmarks == true);
        QVERIFY(shared.solutionEnrichment && (*shared.solutionEnrichment)["mnemonic"] == "M");
        QVERIFY(shared.options && shared.options->size() == 1);
        QCOMPARE(shared.options->at(0).answerTitle.value_or(QString()), QStringLiteral("One"));
        // The option had a percentage of "40" in the input; its title is carried over and the
        // share is not.
        QVERIFY(!shared.options->at(0).percentage);
        // The input names none of these three, so they have to stay unset instead of turning into
        // empty or zero values.
        QVERIFY(!shared.mcqDisplayId && !shared.timePerQuestion && !shared.markedForReview);

        // Options: null gives none (an empty list on the shared row), an empty list an empty list; no rows convert to none.
        Json noOptions = in;
        noOptions["options"] = nullptr;
        QVERIFY(!CustomTestSolutionReportsModel::fromJson(noOptions).options);
        // The two models differ on null options: the row keeps "none", while the shared row gets
        // an empty list that can be walked without a check.
        const auto bare = custom_attempt_adapter::toSolutionReport(CustomTestSolutionReportsModel::fromJson(noOptions));
        QVERIFY(bare.options && bare.options->isEmpty());
        noOptions["options"] = Json::array();
        QCOMPARE(CustomTestSolutionReportsModel::fromJson(noOptions).options->size(), 0);
        noOptions["question_text_formatted"] = "<b>Stem</b>";
        QCOMPARE(CustomTestSolutionReportsModel::fromJson(noOptions).questionTextDisplay(), QStringLiteral("<b>Stem</b>"));
        QVERIFY(custom_attempt_adapter::toSolutionReportList({}).isEmpty());
    }

    // Percent texts: halves away from zero, anything that is not a finite number 0.
    void roundedPercent_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // A half goes to the larger magnitude on both sides of zero: 2.5 gives 3 and -2.5 gives
        // -3. Rounding halves to even would give 2 and -2.
        QTest::newRow("66.5") << "66.5" << "67";
        QTest::newRow("33.49") << "33.49" << "33";
        QTest::newRow("2.5") << "2.5" << "3";
        QTest::newRow("-2.5") << "-2.5" << "-3";
        QTest::newRow("abc") << "abc" << "0";
        // Qt's number parsing accepts "inf", so a check for failed parsing alone would let it
        // through to the display.
        QTest::newRow("inf") << "inf" << "0";
        QTest::newRow("empty") << "" << "0";
    }
    void roundedPercent() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(custom_report_text::roundAndFormatDouble(text), shown);
    }

    void reportTexts_data() {
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("shown");
        // This text keeps one decimal, unlike roundAndFormatDouble: "45" becomes "45.0", and
        // unreadable text counts as zero and gives "0.0".
        QTest::newRow("72.5") << "72.5" << "72.5";
        QTest::newRow("45") << "45" << "45.0";
        QTest::newRow("abc") << "abc" << "0.0";
        // A negative percentage is replaced by a bare "0", without the decimal that an unreadable
        // text gets.
        QTest::newRow("-3") << "-3" << "0";
    }
    void reportTexts() {
        QFETCH(QString, percentage);
        QFETCH(QString, shown);
        CustomTestReportByCategoryModel r;
        r.percentage = percentage;
        // The marks line does not show a negative score either: -4 comes out as "0".
        r.mymark = Json(-4);
        r.mark = Json(40);
        // The line keeps the day, the short month and the year of this timestamp and puts the
        // attempt count in front.
        r.Date = QStringLiteral("2025-03-05T10:00:00.000Z");
        r.isAttemptcount = 2;
        QCOMPARE(custom_report_text::percentage(r), shown);
        QCOMPARE(custom_report_text::marks(r), QStringLiteral("0"));
        QCOMPARE(custom_report_text::attemptLine(r), QStringLiteral("Attempt 2 | 05 Mar, 2025"));
        QCOMPARE(custom_report_text::roundAndFormatDouble(QStringLiteral("66.5")), QStringLiteral("67"));
        QCOMPARE(custom_report_text::roundAndFormatDouble(QString()), QStringLiteral("0"));
    }
};

REGISTER_TEST(CustomTestRulesTest);
#include "custom_test_rules_test.moc"
