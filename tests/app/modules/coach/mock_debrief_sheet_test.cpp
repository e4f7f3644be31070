/*
 * Runs the debrief sheet and the learning techniques screen against canned replies and checks the
 * request sent, the widgets built and, for the card's shadow, the pixels drawn. Each test creates
 * its CoachWorld and replies before the service and the view, then waits for loading() to end
 * before reading anything. The shadow test also changes a device tier setting shared through
 * AppTokens and puts it back when it ends. The techniques test walks one screen through a good, a
 * failed and another good load to see what happens to text being typed.
 */
#include <QTest>

#include "app/modules/coach/view/learning_techniques_screen.h"
#include "app/modules/coach/view/mock_debrief_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/sheet_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shadow_underlay.h"
#include "app/helpers/theme_context.h"
#include "app/modules/coach/view/coach_parts.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/test_registry.h"

using coach_testing::CoachWorld;

// The mock debrief sheet: what it sends, what it shows of a debrief (five things, at most eight
// topics, the fallback note) and the failure text.
class MockDebriefSheetTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheDebrief() {
        CoachWorld world;
        Json topics = Json::array();
        // Ten topics are two more than the sheet shows. The remainder i % 4 runs from 0 to 3, so
        // correct answers out of 4 and accuracy agree: for i = 3 that is 3 of 4 and 75 %.
        for (int i = 0; i < 10; ++i)
            topics.push_back({{"topic_name", QStringLiteral("Topic %1").arg(i).toStdString()}, {"attempted", 4}, {"correct", i % 4},
                              {"accuracy_pct", 25.0 * (i % 4)}, {"severity", i % 2 ? "high" : "low"}});
        world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/mock-debrief")),
                       CoachWorld::ok({{"success", true},
                                       {"debrief", {{"score", {{"raw", 42}, {"attempted", 50}, {"accuracy_pct", 71.25}, {"time_min", 88.6}}},
                                                    {"rank_estimate", "120 of 800"}, {"five_things", Json::array({"a", "b"})},
                                                    {"topic_breakdown", topics}, {"next_72_hours", "Drill renal"}, {"source", "fallback"}}}}));
        BrainService service;
        MockDebriefSheet sheet(QStringLiteral("mock-1"), QStringLiteral("Grand Mock 3"), &service);
        sheet.resize(700, 800);
        sheet.show();
        QVERIFY(QTest::qWaitFor([&] { return !sheet.loading(); }, 5000));
        QVERIFY(sheet.result());
        const Json body = world.lastBody();
        // The sheet's two texts travel in different places: the id at the top level of the body,
        // the name inside mock_meta.
        QCOMPARE(QString::fromStdString(body["mock_id"].get<std::string>()), QStringLiteral("mock-1"));
        QCOMPARE(QString::fromStdString(body["mock_meta"]["mock_name"].get<std::string>()), QStringLiteral("Grand Mock 3"));
        QStringList values;
        for (KitText* t : sheet.findChildren<KitText*>(QStringLiteral("debriefValue"))) values << t->text();
        // 71.25 is exactly halfway between 71.2 and 71.3 and is expected to go up to "71.3%"; 88.6
        // minutes becomes "89m". The rank arrives as finished text and is shown unchanged.
        QCOMPARE(values, (QStringList{"42/50", "71.3%", "89m", "120 of 800"}));
        QVERIFY(sheet.findChild<QWidget*>(QStringLiteral("debriefFallbackNote")));
        int topicRows = 0;
        for (KitText* t : sheet.findChildren<KitText*>())
            if (t->objectName() == QLatin1String("debriefTopicName")) ++topicRows;
        QCOMPARE(topicRows, 8);
        // The drag handle: 36 by 4 in the muted colour at 30 %.
        auto* handle = sheet.findChild<sheet_parts::GrabHandle*>();
        QVERIFY(handle);
        QCOMPARE(handle->size(), QSize(36, 4));
        QCOMPARE(handle->color(), kit_color::at(AppTokens::muted(&sheet), 0.3));
    }

    // The summary card is raised on the card decoration's shadow, cast outside the card so it
    // keeps the width and the 16-px side room of the soft cards under it; where shadows are off
    // (a low-tier device) the space under it is plain sheet.
    void summaryCardCastsItsShadow_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("lowTier");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("dark, shadows off") << true << true;
    }
    void summaryCardCastsItsShadow() {
        QFETCH(bool, dark);
        QFETCH(bool, lowTier);
        CoachWorld world;
        world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/mock-debrief")),
                       CoachWorld::ok({{"success", true},
                                       {"debrief", {{"score", {{"raw", 42}, {"attempted", 50}, {"accuracy_pct", 71.25}, {"time_min", 88.6}}},
                                                    {"next_72_hours", "Drill renal"}, {"source", "ai"}}}}));
        // Set before the sheet is built, so the shadow is chosen for this row's tier from the
        // start.
        AppTokens::setLowTierProbe([lowTier] { return lowTier; });
        // A failing QVERIFY or QCOMPARE returns from the function at once. The guard resets the
        // probe on that path too; otherwise one failed row would pass its tier on to later tests.
        const auto restore = qScopeGuard([] { AppTokens::setLowTierProbe({}); });
        BrainService service;
        MockDebriefSheet sheet(QStringLiteral("mock-1"), QStringLiteral("Grand Mock 3"), &service);
        theme_context::setDark(&sheet, dark);
        sheet.resize(700, 800);
        sheet.show();
        QVERIFY(QTest::qWaitFor([&] { return !sheet.loading(); }, 5000));
        // Lets events posted by the rebuild, such as layout requests, run before positions are
        // read.
        QCoreApplication::processEvents();
        auto* summary = sheet.findChild<coach_parts::Tile*>(QStringLiteral("debriefSummary"));
        QVERIFY(summary && summary->isVisible());
        ShadowUnderlay* shadow = nullptr;
        // The sheet may hold several underlays, so the right one is picked by the widget it serves
        // and not by its place in the list.
        for (auto* u : sheet.findChildren<ShadowUnderlay*>())
            if (u->target() == summary) shadow = u;
        QVERIFY(shadow);
        QCOMPARE(shadow->shownShadows(), AppTokens::shadow1(&sheet));
        // With shadows off the list is empty but the underlay itself remains and is still visible,
        // as the next check requires; it just has nothing to draw.
        QCOMPARE(shadow->shownShadows().isEmpty(), lowTier);
        QVERIFY(shadow->isVisible());
        // The underlay has to reach past the card's edges, because a child widget cannot paint
        // outside its own rectangle and the blur would be cut off there.
        QVERIFY(shadow->geometry().contains(summary->geometry()));
        // Under the card, not over it.
        const QObjectList siblings = summary->parentWidget()->children();
        // Qt draws sibling widgets in the order of the children list, so the lower index lies
        // underneath.
        QVERIFY(siblings.indexOf(shadow) < siblings.indexOf(summary));

        // The card lines up with the soft card under it, 16 px in from the sheet's sides.
        QWidget* soft = sheet.findChild<KitText*>(QStringLiteral("debriefSoftText"))->parentWidget();
        // Both boxes are mapped to the sheet's coordinates, since geometry() is relative to each
        // widget's own parent and could not be compared directly.
        const QRect card(summary->mapTo(&sheet, QPoint(0, 0)), summary->size());
        const QRect softBox(soft->mapTo(&sheet, QPoint(0, 0)), soft->size());
        QCOMPARE(card.left(), 16);
        QCOMPARE(card.left(), softBox.left());
        QCOMPARE(card.width(), softBox.width());

        // Just below the card's middle the sheet is shaded by the shadow, or plain without one.
        const QImage image = sheet.grab().toImage();
        // QRect::bottom() is the last row inside the card, so adding 3 samples the third row below
        // it: a card with top 50 and height 100 ends at row 149 and is sampled at 152. The middle
        // column keeps clear of the corners.
        const QColor under = image.pixelColor(card.center().x(), card.bottom() + 3);
        const QColor sheetFill = AppTokens::scaffold(&sheet);
        // Without a shadow the colour must match the sheet exactly. With one it only has to be
        // darker, in both themes, because the exact shade depends on the blur; the message names
        // both colours if that fails.
        if (lowTier) QCOMPARE(under.rgb(), sheetFill.rgb());
        else QVERIFY2(under.lightness() < sheetFill.lightness(), qPrintable(under.name() + QStringLiteral(" on ") + sheetFill.name()));
    }

    void failureText() {
        CoachWorld world;
        // No reply is registered for the debrief address, so the sheet's request falls through to
        // this 404. Only the presence of the failure text is checked here, not its wording.
        world.net().setFallback(testing_support::FakeTransport::Answer::json(404, "{}"));
        BrainService service;
        MockDebriefSheet sheet(QStringLiteral("mock-1"), QStringLiteral("Mock"), &service);
        sheet.show();
        QVERIFY(QTest::qWaitFor([&] { return !sheet.loading(); }, 5000));
        QVERIFY(!sheet.result());
        auto* failed = sheet.findChild<KitText*>(QStringLiteral("debriefFailed"));
        QVERIFY(failed && failed->isVisible());
    }

    // Techniques: a failed reload keeps the record and what is being typed; a reload's reply
    // with a saved reflection replaces the field.
    void techniquesReloads() {
        CoachWorld world;
        const auto session = [](const char* mood, const char* reflection) {
            return CoachWorld::ok({{"success", true}, {"session", {{"mood", mood}, {"pomodoro_completed", 2}, {"reflection", reflection},
                                                                   {"daily_score", {{"composite", 87.9}}}}}});
        };
        // The answers are used one per load: a record with no reflection, a server error, then a
        // record with a saved reflection.
        world.net().on("GET", CoachWorld::path(QStringLiteral("/brain/techniques/today")),
                       QList<testing_support::FakeTransport::Answer>{session("tired", ""), testing_support::FakeTransport::Answer::json(500, "{}"),
                                                                    session("focused", "Mornings work")});
        LearningTechniquesService service;
        LearningTechniquesScreen screen(&service);
        screen.resize(800, 900);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
        QCOMPARE(screen.record()->mood, QStringLiteral("tired"));
        // 87.9 is expected as "87 / 100", so the composite is cut off, not rounded. The text is
        // polled because it may reach its final value only after loading has ended.
        QVERIFY(QTest::qWaitFor([&] { auto* c = screen.findChild<KitText*>(QStringLiteral("techniquesComposite")); return c && c->text() == QStringLiteral("87 / 100"); }, 2000));
        // This pointer is used again after both reloads, so the screen has to keep the same field
        // widget and only change its text.
        auto* field = screen.findChild<sheet_parts::NoteField*>(QStringLiteral("reflectionField"));
        QVERIFY(field);
        field->setText(QStringLiteral("typing"));
        testing_support::awaitTask(screen.load());  // fails
        // Unlike the debrief sheet, which drops its result when a load fails, this screen keeps
        // its last good record.
        QVERIFY(screen.record());
        QCOMPARE(screen.record()->mood, QStringLiteral("tired"));
        QCOMPARE(field->text(), QStringLiteral("typing"));
        testing_support::awaitTask(screen.load());
        QCOMPARE(screen.record()->mood, QStringLiteral("focused"));
        // A saved reflection that is not empty wins over unsaved typing.
        QCOMPARE(field->text(), QStringLiteral("Mornings work"));
    }
};

REGISTER_TEST(MockDebriefSheetTest);
#include "mock_debrief_sheet_test.moc"
