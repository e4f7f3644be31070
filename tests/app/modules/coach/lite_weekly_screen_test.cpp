/*
 * Checks the weekly review screen with scripted server replies, and the label and colour functions
 * behind it by direct calls. A screen test registers its replies, builds the service and the
 * screen, shows it and waits until loading() is false. It then reads the result by object name
 * through weeklyTexts() and weeklyShown(), which first let pending events and deletions run.
 * Replies start from week(), a complete week with dates and stats, to which a test adds the part
 * it is about.
 */
#include <QTest>

#include "app/modules/coach/store/lite_weekly_format.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/modules/coach/view/lite/brain_lite_weekly_screen.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/kit_text.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using coach_testing::CoachWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace lite_weekly_fixture {

const QString kWeeklyPath = CoachWorld::path(QStringLiteral("/brain/lite/weekly"));

// The keys of extra replace whole top-level entries, so passing "stats" would drop the other
// stats. That is why emptyWeek() erases the accuracy from the finished reply instead.
Json week(const Json& extra = Json::object()) {
    Json r{{"success", true},
           {"week_start", "2025-03-03"},
           {"week_end", "2025-03-09"},
           {"stats", {{"days_studied", 4}, {"total_minutes", 90}, {"sessions_count", 6}, {"topics_touched", 3}, {"mcqs_attempted", 40}, {"mcq_accuracy", 68}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
    return r;
}

// Returns the texts of the visible labels of that name in child order; an empty list means that
// none is shown. Pending events run first and deferred deletions after them, so labels replaced by
// a new load are gone before the search.
QStringList weeklyTexts(QWidget* root, const QString& name) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (KitText* t : root->findChildren<KitText*>(name))
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

// isVisibleTo() asks whether the widget would be visible if root were, so a hidden parent between
// the two hides it as well. Null means not shown, whether the widget is missing or merely hidden.
QWidget* weeklyShown(QWidget* root, const QString& name) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : root->findChildren<QWidget*>(name))
        if (w->isVisibleTo(root)) return w;
    return nullptr;
}

}  // namespace lite_weekly_fixture

using namespace lite_weekly_fixture;

// The week in review on the fake server: the tiles in order with their suffixes, the cards that
// show only with content, the rating chips' colours, the activity colours, and the error that a
// pull clears.
class LiteWeeklyScreenTest : public QObject {
    Q_OBJECT
private slots:
    void tilesAndCards() {
        CoachWorld world;
        world.net().on("GET", kWeeklyPath,
                       CoachWorld::ok(week({{"ai_summary", "A steady week"},
                                            {"ai_encouragement", "Keep the mornings"},
                                            {"top_topics", Json::array({{{"topic_name", "Thyroid"}, {"minutes", 95}, {"sessions", 3}, {"last_self_rating", "good"}},
                                                                        {{"topic_name", "Breast"}, {"minutes", 40}, {"sessions", 1}}})},
                                            {"activity_mix", {{"reading", 30}, {"mcq_practice", 10}, {"yoga", 0}}},
                                            {"ai_next_week_focus", Json::array({"Two mocks", "Revise renal"})}})));
        BrainService service;
        BrainLiteWeeklyScreen screen(&service);
        screen.resize(900, 1200);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
        QCOMPARE(weeklyTexts(&screen, QStringLiteral("liteWeekRange")), QStringList{QStringLiteral("3 Mar 2025 \u2014 9 Mar 2025")});
        QStringList tiles;
        // Joining a tile's labels with a bar checks title, value and suffix in one string. The 90
        // minutes become "1.5" and "hr", and "Sessions|6" shows that a tile may have no suffix.
        for (const QString& name : {"days", "time", "sessions", "topics", "mcqs", "accuracy"}) {
            QWidget* tile = weeklyShown(&screen, QStringLiteral("liteStat_") + name);
            QVERIFY2(tile, qPrintable(name));
            QStringList parts;
            for (KitText* t : tile->findChildren<KitText*>()) parts << t->text();
            tiles << parts.join(QLatin1Char('|'));
        }
        QCOMPARE(tiles, (QStringList{"Days studied|4|of 7", "Total time|1.5|hr", "Sessions|6", "Topics|3|touched", "MCQs|40|logged", "Accuracy|68%|avg"}));
        // Each of the first five values has its own colour; the accuracy is in ink.
        QList<QColor> colours;
        for (KitText* v : screen.findChildren<KitText*>(QStringLiteral("liteStatValue"))) colours << v->textStyle().color;
        // Has to come before the indexed access below: a wrong count ends the test here instead of
        // reading past the list.
        QCOMPARE(colours.size(), 6);
        // Compares each pair once, 4 + 3 + 2 + 1 = 10 comparisons, without fixing which colour
        // belongs to which tile.
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j) QVERIFY(colours[i] != colours[j]);
        QCOMPARE(colours[5], AppTokens::ink(&screen));
        QVERIFY(weeklyShown(&screen, QStringLiteral("liteWeekCoach")));
        QCOMPARE(weeklyTexts(&screen, QStringLiteral("liteWeekTopic")), (QStringList{"Thyroid", "Breast"}));
        // The shares are taken of the summed minutes: 30 of 40 is 75% and 10 of 40 is 25%. The
        // entry with 0 minutes gets no label.
        QCOMPARE(weeklyTexts(&screen, QStringLiteral("liteMixLabel")), (QStringList{"Reading \u00b7 75%", "MCQs \u00b7 25%"}));
        QCOMPARE(weeklyTexts(&screen, QStringLiteral("liteWeekFocusItem")), (QStringList{"Two mocks", "Revise renal"}));
    }

    // What a reply with nothing but its dates and stats leaves out; an encouragement alone does
    // not bring the coach card; no accuracy shows the dash and "no data".
    void emptyWeek() {
        CoachWorld world;
        // The mix has an entry but its minutes add up to 0, which must hide the card just as a
        // missing mix would. The encouragement comes without a summary.
        Json reply = week({{"ai_encouragement", "Keep going"}, {"activity_mix", {{"reading", 0}}}});
        reply["stats"].erase("mcq_accuracy");
        world.net().on("GET", kWeeklyPath, CoachWorld::ok(reply));
        BrainService service;
        BrainLiteWeeklyScreen screen(&service);
        screen.resize(900, 900);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
        QVERIFY(weeklyShown(&screen, QStringLiteral("liteWeekStats")));
        // The error label is in the list as well: a week with little content is still a successful
        // load.
        for (const char* name : {"liteWeekCoach", "liteWeekTopics", "liteWeekMix", "liteWeekFocus", "liteWeeklyError"}) QVERIFY2(!weeklyShown(&screen, name), name);
        QWidget* accuracy = weeklyShown(&screen, QStringLiteral("liteStat_accuracy"));
        QStringList parts;
        for (KitText* t : accuracy->findChildren<KitText*>()) parts << t->text();
        // With the accuracy gone the tile stays in place; the dash stands where the percentage was
        // and "no data" replaces "avg".
        QCOMPARE(parts, (QStringList{"Accuracy", "\u2014", "no data"}));
    }

    // The rating chip shows the rating as received, in its own fixed colour.
    void ratingChips_data() {
        // The colours are literal values and not theme tokens. The last row uses a word outside
        // the four known ratings: it is still shown as it came, in grey.
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("struggled") << "struggled" << QColor(0xFF, 0x3B, 0x30);
        QTest::newRow("okay") << "okay" << QColor(0xFF, 0x95, 0x00);
        QTest::newRow("good") << "good" << QColor(0x34, 0xC7, 0x59);
        QTest::newRow("confident") << "confident" << QColor(0x00, 0x7A, 0xFF);
        QTest::newRow("unknown") << "meh" << QColor(0x8E, 0x8E, 0x93);
    }
    void ratingChips() {
        QFETCH(QString, rating);
        QFETCH(QColor, colour);
        CoachWorld world;
        world.net().on("GET", kWeeklyPath,
                       CoachWorld::ok(week({{"top_topics", Json::array({{{"topic_name", "Thyroid"}, {"minutes", 95}, {"sessions", 3},
                                                                         {"last_self_rating", rating.toStdString()}}})}})));
        BrainService service;
        BrainLiteWeeklyScreen screen(&service);
        screen.resize(900, 900);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
        // The cast gives null both when no chip is shown and when the widget is not a Tile, so the
        // check below covers the two cases.
        auto* chip = qobject_cast<coach_parts::Tile*>(weeklyShown(&screen, QStringLiteral("liteWeekRating")));
        QVERIFY(chip);
        KitText* label = chip->findChild<KitText*>();
        QCOMPARE(label->text(), rating);
        QCOMPARE(label->textStyle().color, colour);
    }

    // The "other" and "yoga" rows share the label "Other" but not the colour: a key that is not
    // known gets a grey of its own, so the two fallbacks must stay separate.
    void activityColours_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("reading") << "reading" << "Reading" << QColor(0x00, 0x7A, 0xFF);
        QTest::newRow("mcq_practice") << "mcq_practice" << "MCQs" << QColor(0x34, 0xC7, 0x59);
        QTest::newRow("revision") << "revision" << "Revision" << QColor(0xFF, 0x95, 0x00);
        QTest::newRow("video_lecture") << "video_lecture" << "Video" << QColor(0xAF, 0x52, 0xDE);
        QTest::newRow("mock_exam") << "mock_exam" << "Mocks" << QColor(0xFF, 0x3B, 0x30);
        QTest::newRow("mock_analysis") << "mock_analysis" << "Mock review" << QColor(0x58, 0x56, 0xD6);
        QTest::newRow("writing_notes") << "writing_notes" << "Notes" << QColor(0xFF, 0xCC, 0x00);
        QTest::newRow("discussion") << "discussion" << "Discussion" << QColor(0x8E, 0x8E, 0x93);
        QTest::newRow("other") << "other" << "Other" << QColor(0xC7, 0xC7, 0xCC);
        QTest::newRow("unknown") << "yoga" << "Other" << QColor(0x9E, 0x9E, 0x9E);
    }
    void activityColours() {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        // These functions depend on the key alone, so neither a server nor a screen is set up.
        QCOMPARE(lite_weekly::activityLabel(key), label);
        QCOMPARE(lite_weekly::activityColor(key), colour);
    }

    // A failed load shows the message; a pull that succeeds replaces it; a later load that
    // throws keeps the stored week but shows the message over it.
    void errorAndPull() {
        CoachWorld world;
        // One answer per load, in order: a 404, a good week, and a reply marked as successful
        // whose "top_topics" is a number instead of a list. The third has to fail while being
        // read, not in transport.
        world.net().on("GET", kWeeklyPath, QList<Answer>{Answer::json(404, "{}"), CoachWorld::ok(week()), CoachWorld::ok({{"success", true}, {"top_topics", 7}})});
        BrainService service;
        BrainLiteWeeklyScreen screen(&service);
        screen.resize(900, 900);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
        QCOMPARE(weeklyTexts(&screen, QStringLiteral("liteWeeklyError")), QStringList{"Could not load summary"});
        // Stands in for the pull: it calls load() directly and waits for it to finish, so the
        // checks below see the final state.
        testing_support::awaitTask(screen.load());
        QVERIFY(!screen.error());
        QVERIFY(weeklyTexts(&screen, QStringLiteral("liteWeeklyError")).isEmpty());
        QCOMPARE(weeklyTexts(&screen, QStringLiteral("liteWeekRange")), QStringList{QStringLiteral("3 Mar 2025 \u2014 9 Mar 2025")});
        testing_support::awaitTask(screen.load());
        // The week from the second load is still held although the third one failed, so weekly()
        // and error() are both set at this point.
        QVERIFY(screen.weekly());
        QCOMPARE(screen.error().value_or(QString()), QStringLiteral("Could not load summary"));
        QCOMPARE(weeklyTexts(&screen, QStringLiteral("liteWeeklyError")), QStringList{"Could not load summary"});
        // The message wins over the stored week: the date range is no longer visible even though
        // the data is still there.
        QVERIFY(weeklyTexts(&screen, QStringLiteral("liteWeekRange")).isEmpty());
    }
};

// The moc include below must follow the class, since the generated code needs its full definition.
REGISTER_TEST(LiteWeeklyScreenTest);
#include "lite_weekly_screen_test.moc"
