/*
 * Feeds canned debrief replies through a fake transport into a real BrainService and
 * MockDebriefSheet, then reads back the texts, colours and loading state of the sheet. A reply has
 * to be registered before its sheet is shown, because the sheet loads by itself, and the widgets
 * are read only once loading() has cleared, except where the waiting state itself is tested. Texts
 * and cards are found by object name, so a renamed object breaks these tests. The reload test
 * holds some replies back on the world's own clock and releases them by advancing it.
 */
#include <QDir>
#include <QTest>

#include "app/helpers/theme_context.h"
#include "tests/support/build_paths.h"
#include "app/modules/coach/view/mock_debrief_sheet.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/kit_text.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using coach_testing::CoachWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace debrief_fixture {

// The texts shown under `name` (the rows a rebuild let go are deleted first).
QStringList debriefTexts(QWidget* root, const QString& name) {
    // The null receiver flushes the deferred deletions of all objects on this thread. Without
    // this, rows already replaced could still be found beside the new ones and the returned list
    // would hold both.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    // The texts come out in object tree order, and the callers compare whole lists, so the order
    // of the rows is tested along with their wording. isVisibleTo asks about visibility relative
    // to the root, which leaves out hidden rows.
    for (KitText* t : root->findChildren<KitText*>(name))
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

// Only the inner debrief object varies between cases; the success envelope around it is the same.
// Call it before the sheet starts to load.
void answerDebrief(CoachWorld& world, const Json& debrief) {
    world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/mock-debrief")), CoachWorld::ok({{"success", true}, {"debrief", debrief}}));
}

// The raw score and the attempted count are fixed, which is why "30/45" is the first value in the
// summaries built from this score. Accuracy and minutes are left to the caller, since their
// rounding is what the cases vary.
Json debriefScore(double accuracy, double minutes) { return {{"raw", 30}, {"attempted", 45}, {"accuracy_pct", accuracy}, {"time_min", minutes}}; }

}  // namespace debrief_fixture

using namespace debrief_fixture;

// The debrief sheet's rules: the summary columns and their rounding, the severity colours, the
// numbered five things, which sections an empty debrief leaves out, and a reload by pull.
class MockDebriefRulesTest : public QObject {
    Q_OBJECT
private slots:
    void summaryColumns_data() {
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("labels");
        const QStringList three{"Score", "Accuracy", "Time used"};
        QTest::newRow("no rank: three columns") << 66.666 << 42.4 << QString() << QStringList{"30/45", "66.7%", "42m"} << three;
        // 42.6 minutes shows as "43m" while 42.4 in the row above shows as "42m", so minutes are
        // rounded to the nearest whole one and not cut off. 50.0 keeps its decimal.
        QTest::newRow("rank: a fourth column") << 50.0 << 42.6 << QStringLiteral("~1,240 / 9,800") << QStringList{"30/45", "50.0%", "43m", "~1,240 / 9,800"}
                                               << (three + QStringList{"Rank est."});
        // A zero is a value to show, not a missing one: both columns stay and read "0.0%" and
        // "0m".
        QTest::newRow("zeros") << 0.0 << 0.0 << QString() << QStringList{"30/45", "0.0%", "0m"} << three;
    }
    void summaryColumns() {
        QFETCH(double, accuracy);
        QFETCH(double, minutes);
        QFETCH(QString, rank);
        QFETCH(QStringList, values);
        QFETCH(QStringList, labels);
        CoachWorld world;
        // Without a rank the field is still sent, as an empty string. The rows with no rank
        // therefore check that an empty text makes no column, not just that an absent key does.
        answerDebrief(world, {{"score", debriefScore(accuracy, minutes)}, {"rank_estimate", rank.toStdString()}});
        BrainService service;
        MockDebriefSheet sheet(QStringLiteral("m-7"), QStringLiteral("Grand Mock 7"), &service);
        sheet.resize(700, 800);
        sheet.show();
        // The reply reaches the sheet through the event loop, so the test has to keep it turning;
        // five seconds is only the upper limit.
        QVERIFY(QTest::qWaitFor([&] { return !sheet.loading(); }, 5000));
        QCOMPARE(debriefTexts(&sheet, QStringLiteral("debriefValue")), values);
        QCOMPARE(debriefTexts(&sheet, QStringLiteral("debriefLabel")), labels);
        auto* rankColumn = sheet.findChild<QWidget*>(QStringLiteral("debriefRankColumn"));
        // Looks for the column widget itself, shown or hidden. debriefTexts skips hidden texts, so
        // an empty column that was merely hidden would get past the two list checks above.
        QCOMPARE(rankColumn != nullptr, !rank.isEmpty());
        // An empty debrief otherwise: only the summary card, no headings and no fallback note.
        QVERIFY(debriefTexts(&sheet, QStringLiteral("debriefHeading")).isEmpty());
        QVERIFY(!sheet.findChild<QWidget*>(QStringLiteral("debriefFallbackNote")));
    }

    // Severity: red for "high", yellow for "medium", green for anything else; the accuracy of a
    // topic has no decimals.
    void severityColours_data() {
        QTest::addColumn<QString>("severity");
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("high") << "high" << 33.3 << "33%" << QColor(0xFF, 0x3B, 0x30);
        // 55.5 lies halfway and shows as "56%", while 33.3 and 99.4 go down to 33 and 99, so the
        // percentage is rounded and not truncated.
        QTest::newRow("medium") << "medium" << 55.5 << "56%" << QColor(0xFF, 0xCC, 0x00);
        QTest::newRow("low") << "low" << 80.0 << "80%" << QColor(0x34, 0xC7, 0x59);
        QTest::newRow("empty") << "" << 99.4 << "99%" << QColor(0x34, 0xC7, 0x59);
        // The comparison is case-sensitive: "High" gets the same green as an empty or unknown
        // severity.
        QTest::newRow("High is not high") << "High" << 10.0 << "10%" << QColor(0x34, 0xC7, 0x59);
    }
    void severityColours() {
        QFETCH(QString, severity);
        QFETCH(double, accuracy);
        QFETCH(QString, shown);
        QFETCH(QColor, colour);
        CoachWorld world;
        // One topic is enough, and it leaves findChild a single accuracy text to find below.
        answerDebrief(world, {{"score", debriefScore(70, 60)},
                              {"topic_breakdown", Json::array({{{"topic_name", "Renal"}, {"attempted", 9}, {"correct", 3}, {"accuracy_pct", accuracy},
                                                                {"severity", severity.toStdString()}}})}});
        BrainService service;
        MockDebriefSheet sheet(QStringLiteral("m-1"), QStringLiteral("Mock"), &service);
        sheet.resize(700, 800);
        sheet.show();
        QVERIFY(QTest::qWaitFor([&] { return !sheet.loading(); }, 5000));
        auto* pct = sheet.findChild<KitText*>(QStringLiteral("debriefTopicAccuracy"));
        QVERIFY(pct);
        QCOMPARE(pct->text(), shown);
        // The colour is read from the text's style and not from drawn pixels, so smoothing of the
        // glyph edges cannot disturb an exact comparison.
        QCOMPARE(pct->textStyle().color, colour);
        // The score adds no heading, and the sections that got no data add none either, so the
        // topics' heading stands alone.
        QCOMPARE(debriefTexts(&sheet, QStringLiteral("debriefHeading")), QStringList{"Topic breakdown"});
    }

    // Three things are numbered 1 to 3 under the fixed heading; twelve topics show the first
    // eight in order; the two texts and the fallback note close the list (light and dark
    // pictures under build/screenshots/coach).
    void sectionsInOrder_data() {
        QTest::addColumn<bool>("dark");
        // Both rows run the same text checks; the flag changes the theme and the name of the
        // picture.
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sectionsInOrder() {
        QFETCH(bool, dark);
        CoachWorld world;
        Json topics = Json::array();
        // The names count from 1, so the expected T1 to T8 show both the order and the cut: T9 to
        // T12 are sent but must not appear.
        for (int i = 1; i <= 12; ++i)
            topics.push_back({{"topic_name", QStringLiteral("T%1").arg(i).toStdString()}, {"attempted", 4}, {"correct", 2}, {"accuracy_pct", 50.0}, {"severity", "medium"}});
        // The "fallback" source is what brings up the closing note. summaryColumns sends no source
        // and expects no note.
        answerDebrief(world, {{"score", debriefScore(70, 60)},
                              {"five_things", Json::array({"Revise acid-base", "Sleep before mocks", "Flag fewer"})},
                              {"topic_breakdown", topics},
                              {"next_72_hours", "Two renal blocks"},
                              {"long_term_pattern", "Accuracy falls after question 150"},
                              {"source", "fallback"}});
        BrainService service;
        MockDebriefSheet sheet(QStringLiteral("m-1"), QStringLiteral("Mock"), &service);
        // The theme is set before the sheet is shown and loaded, so the rows built from the reply
        // and the picture belong to the tested theme.
        theme_context::setDark(&sheet, dark);
        sheet.resize(720, 1100);
        sheet.show();
        QVERIFY(QTest::qWaitFor([&] { return !sheet.loading(); }, 5000));
        QCOMPARE(debriefTexts(&sheet, QStringLiteral("debriefHeading")),
                 (QStringList{"5 things that matter", "Topic breakdown", "Next 72 hours", "Long-term pattern"}));
        QCOMPARE(debriefTexts(&sheet, QStringLiteral("debriefThingNumber")), (QStringList{"1", "2", "3"}));
        QCOMPARE(debriefTexts(&sheet, QStringLiteral("debriefThing")), (QStringList{"Revise acid-base", "Sleep before mocks", "Flag fewer"}));
        QCOMPARE(debriefTexts(&sheet, QStringLiteral("debriefTopicName")), (QStringList{"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8"}));
        // Both closing texts share one object name, so this list also checks that the next 72
        // hours come before the long-term pattern.
        QCOMPARE(debriefTexts(&sheet, QStringLiteral("debriefSoftText")), (QStringList{"Two renal blocks", "Accuracy falls after question 150"}));
        auto* note = sheet.findChild<QWidget*>(QStringLiteral("debriefFallbackNote"));
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->findChild<KitText*>()->text(), QStringLiteral("AI debrief was offline \u2014 showing deterministic summary. Pull to retry."));
        const QString dir = build_paths::built(QStringLiteral("screenshots/coach"));
        // mkpath creates missing parent folders and also succeeds when the folder exists, so both
        // rows and repeated runs can call it.
        QDir().mkpath(dir);
        // Gives pending layout and paint events time to run before the sheet is grabbed.
        QTest::qWait(50);
        testing_support::saveShot(sheet.grab(), dir + (dark ? QStringLiteral("/mock_debrief_dark.png") : QStringLiteral("/mock_debrief_light.png")));
    }

    // A pull loads again (the waiting state first, then the new reply); a failed reload shows the
    // failure text; a sheet closed while its request runs drops the reply.
    void reloadAndClose() {
        CoachWorld world;
        // One answer is used for each request, in this order: the first showing gets 70, the pull
        // gets 80 after a delay of 500, and the last load gets the 502. An extra request anywhere
        // would shift the answers and break the checks that follow.
        world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/mock-debrief")),
                       QList<Answer>{CoachWorld::ok({{"success", true}, {"debrief", {{"score", debriefScore(70, 60)}}}}),
                                     CoachWorld::ok({{"success", true}, {"debrief", {{"score", debriefScore(80, 60)}}}}).after(500),
                                     Answer::json(502, "{}")});
        BrainService service;
        MockDebriefSheet sheet(QStringLiteral("m-1"), QStringLiteral("Mock"), &service);
        sheet.resize(700, 800);
        sheet.show();
        QVERIFY(QTest::qWaitFor([&] { return !sheet.loading(); }, 5000));
        QCOMPARE(sheet.result()->accuracyPct, 70.0);
        bool done = false;
        // The lambda is a coroutine that reaches its captures through the closure object. It is
        // kept in a named variable because a temporary closure would be gone when the coroutine
        // resumes after its wait.
        auto pull = [&]() -> QCoro::Task<void> {
            auto load = sheet.load();
            co_await std::move(load);
            done = true;
        };
        // A QCoro task starts running when it is called, so the load is already under way when
        // pull() returns, and loading() can be checked without turning the event loop.
        auto running = pull();
        QVERIFY(sheet.loading());
        QVERIFY(debriefTexts(&sheet, QStringLiteral("debriefValue")).isEmpty());  // the list is replaced while waiting
        // The second answer is held until the world's clock reaches its delay, so it cannot arrive
        // during the two checks above, however slowly they run.
        world.clock().advance(500);
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        QCOMPARE(sheet.result()->accuracyPct, 80.0);
        QCOMPARE(debriefTexts(&sheet, QStringLiteral("debriefValue")), (QStringList{"30/45", "80.0%", "60m"}));
        // Takes the third answer, the 502. The result of 80 from the load before is dropped, not
        // kept, and the failure text stands in its place.
        testing_support::awaitTask(sheet.load());
        QVERIFY(!sheet.result());
        QCOMPARE(debriefTexts(&sheet, QStringLiteral("debriefFailed")), QStringList{"Could not generate a debrief \u2014 try again in a moment."});

        world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/mock-debrief")),
                       CoachWorld::ok({{"success", true}, {"debrief", {{"score", debriefScore(90, 60)}}}}).after(500));
        // Created on the heap so that it can be deleted in the middle of its request, while the
        // service it uses lives on.
        auto* closing = new MockDebriefSheet(QStringLiteral("m-2"), QStringLiteral("Mock 2"), &service);
        closing->show();
        QVERIFY(closing->loading());
        const int before = world.sent("POST", QStringLiteral("/brain/mock-debrief"));
        // The deletion has to come before the clock moves: only then does the reply arrive after
        // its sheet is gone. The request count must then stay the same, so the late reply sets off
        // no further request.
        delete closing;
        world.clock().advance(500);
        QTest::qWait(20);  // the late reply arrives with nothing to draw on
        QCOMPARE(world.sent("POST", QStringLiteral("/brain/mock-debrief")), before);
    }
};

REGISTER_TEST(MockDebriefRulesTest);
#include "mock_debrief_rules_test.moc"
