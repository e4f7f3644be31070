/*
 * Runs the projections screen on a fake transport that gives one canned answer to the GET of
 * /brain/projections, then checks which widgets are visible. snapshot() builds the body of a good
 * answer; ProjectionsHost signs in, registers the answer and only then creates the screen. A test
 * has to call settled() before it looks at widgets, and again after anything that reloads. shown()
 * and textsIn() read back only what is visible, while the requests recorded by the transport tell
 * how many loads ran and with which target.
 */
#include <QSlider>
#include <QTest>
#include <QUrlQuery>

#include "app/modules/coach/view/brain_projections_screen.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/kit_text.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

// Named, not anonymous: the area's test files are compiled as one unit.
namespace projections_screen_test {

using coach_testing::CoachWorld;
using testing_support::SandboxScreenWorld;
using Answer = testing_support::FakeTransport::Answer;

Json topic(const char* id, const char* name, double pKnown, std::optional<int> days) {
    Json t{{"topic_id", id}, {"topic_name", name}, {"p_known", pKnown}, {"attempts_needed", 14}, {"p_correct_next", 0.625}};
    // Without a value the key is left out altogether rather than sent as null; the card must then
    // show no calendar chip.
    if (days) t["days_to_target"] = *days;
    return t;
}

// Only the bottleneck id varies. The other figures are picked for the texts that cards() expects:
// 55 days required against 40 remaining, with feasible false, gives the "Behind" headline, and the
// average of 0.634 reads as 63%.
Json snapshot(const Json& bottleneck) {
    return Json{{"success", true},
                {"target", 0.9},
                {"daily_mcq_throughput", 40},
                {"days_remaining", 40},
                {"days_required_bottleneck", 55},
                {"feasible", false},
                {"bottleneck_topic_id", bottleneck},
                {"average_p_known", 0.634},
                {"projections", Json::array({topic("t1", "Cardiology", 0.72, 12), topic("t2", "Renal", 0.3999, std::nullopt)})}};
}

// The screen on the fake transport, in a window of its own.
struct ProjectionsHost {
    // Comes first, so it is constructed before the service and destroyed after it.
    CoachWorld world;
    QWidget window;
    BrainService service;
    BrainProjectionsScreen* screen = nullptr;

    explicit ProjectionsHost(Answer answer) {
        world.signIn();
        // The answer is in place before the screen exists, so the first load finds it whenever
        // that load starts.
        world.net().on("GET", CoachWorld::path(QStringLiteral("/brain/projections")), answer);
        window.resize(900, 900);
        screen = new BrainProjectionsScreen(&service, &window);
        // No layout joins the two, so the screen has to be given the window's size by hand.
        screen->resize(window.size());
        window.show();
    }
    // Returns whether loading ended within the wait. The clean-up below runs either way, so a test
    // should check the result before it trusts the widgets.
    bool settled() {
        const bool ok = SandboxScreenWorld::waitFor([this] { return !screen->loading(); });
        // Widgets dropped with deleteLater stay in the tree until this event is delivered, and
        // findChildren would still return them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return ok;
    }
    int loads() const { return world.sent("GET", QStringLiteral("/brain/projections")); }
    // Reads the last request of any kind, so it is meaningful only while a projections load is the
    // latest thing sent. The value is the text as it stood in the query.
    QString lastTarget() { return QUrlQuery(world.net().requests.last().url).queryItemValue(QStringLiteral("target")); }
};

template <typename T>
QList<T*> shown(QWidget* root, const QString& name = {}) {
    // With the default null name findChildren matches every T, whatever its object name. isVisible
    // also needs visible ancestors, so nothing is found before the window is shown.
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) out << w;
    return out;
}

QStringList textsIn(QWidget* root) {
    QStringList out;
    for (KitText* t : shown<KitText>(root)) out << t->text();
    return out;
}

// The projections screen: the empty text on a failed read, the cards of a snapshot, and the
// target slider that reloads once per drag.
class ProjectionsScreenTest : public QObject {
    Q_OBJECT
private slots:
    void emptyOnFailure_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("not found") << 404;
    }
    void emptyOnFailure() {
        QFETCH(int, status);
        ProjectionsHost host(CoachWorld::reply(status, {{"success", false}}));
        QVERIFY(host.settled());
        const QList<KitText*> empty = shown<KitText>(host.screen, QStringLiteral("projectionsEmpty"));
        QCOMPARE(empty.size(), 1);
        QCOMPARE(empty.first()->text(),
                 QStringLiteral("Not enough practice data yet to project a runway.\nAttempt MCQs across a few topics and check back here."));
        // With nothing to project there is no target to choose either, so the slider must be gone
        // too.
        QVERIFY(shown<QSlider>(host.screen).isEmpty());
    }

    void cards_data() {
        QTest::addColumn<QString>("bottleneck");
        QTest::addColumn<int>("badges");
        // t2 is the second topic of the snapshot, so its badge belongs in rows[1].
        QTest::newRow("bottleneck named") << QStringLiteral("t2") << 1;
        QTest::newRow("empty id marks none") << QString() << 0;
    }
    void cards() {
        QFETCH(QString, bottleneck);
        QFETCH(int, badges);
        ProjectionsHost host(CoachWorld::ok(snapshot(bottleneck.toStdString())));
        QVERIFY(host.settled());
        BrainProjectionsScreen* s = host.screen;
        QCOMPARE(shown<KitText>(s, QStringLiteral("projectionsHeadline")).first()->text(), QStringLiteral("Behind \u2014 bottleneck needs 55d, only 40d left."));
        QCOMPARE(shown<KitText>(s, QStringLiteral("projectionsCaption")).first()->text(),
                 QStringLiteral("Average p_known 63% \u00b7 throughput 40 MCQs/day \u00b7 target 90%"));
        const QList<QWidget*> rows = shown<QWidget>(s, QStringLiteral("projectionRow"));
        QCOMPARE(rows.size(), 2);
        const QStringList first = textsIn(rows[0]);
        // 0.625 is 62.5 percent and the half rounds up to 63%. The list's contains() compares
        // whole texts, so "72%" has to be a label of its own.
        QVERIFY2(first.contains(QStringLiteral("72%")) && first.contains(QStringLiteral("14 attempts")) && first.contains(QStringLiteral("~12d")) &&
                     first.contains(QStringLiteral("next P(correct) 63%")),
                 qPrintable(first.join(QLatin1Char('|'))));
        const QStringList second = textsIn(rows[1]);
        // 0.3999 is 39.99 percent, which rounds to 40%.
        QVERIFY(second.contains(QStringLiteral("40%")));
        QVERIFY2(!second.join(QLatin1Char('|')).contains(QLatin1Char('~')), "no calendar chip without days_to_target");
        QCOMPARE(shown<QWidget>(s, QStringLiteral("bottleneckBadge")).size(), badges);
        // The count above covers the whole screen; this one proves that the badge sits on the row
        // of t2.
        if (badges) QVERIFY(shown<QWidget>(rows[1], QStringLiteral("bottleneckBadge")).size() == 1);
    }

    // A drag from 90 % to 75 %: the percentage and its bubble follow every step, and one load
    // with the new target starts on release.
    void dragReloadsOnce() {
        ProjectionsHost host(CoachWorld::ok(snapshot("t2")));
        QVERIFY(host.settled());
        QCOMPARE(host.loads(), 1);
        QCOMPARE(host.lastTarget(), QStringLiteral("0.9"));
        auto* slider = shown<QSlider>(host.screen, QStringLiteral("targetSlider")).first();
        // Puts the slider in its pressed state without mouse positions; the value changes that
        // follow then count as parts of one drag.
        slider->setSliderDown(true);
        QVERIFY(shown<QWidget>(host.screen, QStringLiteral("targetBubble")).size() == 1);
        // On these steps the text is 60 plus 5 times the step: 5 gives 85%, 4 gives 80% and 3
        // gives 75%.
        for (const auto& [step, text] : QList<QPair<int, QString>>{{5, "85%"}, {4, "80%"}, {3, "75%"}}) {
            slider->setValue(step);
            QCOMPARE(shown<KitText>(host.screen, QStringLiteral("targetValue")).first()->text(), text);
            QCOMPARE(shown<KitText>(host.screen, QStringLiteral("targetBubbleText")).first()->text(), text);
        }
        // Three value changes have passed and the count is still that of the first load.
        QCOMPARE(host.loads(), 1);
        slider->setSliderDown(false);
        QVERIFY(host.settled());
        QCOMPARE(host.loads(), 2);
        // A double may be written with a tail of digits, so only the first four characters are
        // compared; the next line checks the number itself within a tolerance.
        QCOMPARE(host.lastTarget().left(4), QStringLiteral("0.75"));
        QVERIFY(qAbs(host.screen->target() - 0.75) < 1e-9);
        QVERIFY(shown<QWidget>(host.screen, QStringLiteral("targetBubble")).isEmpty());
        // The reload keeps the chosen target on the slider.
        QCOMPARE(shown<QSlider>(host.screen, QStringLiteral("targetSlider")).first()->value(), 3);
    }
};

REGISTER_TEST(ProjectionsScreenTest);

}  // namespace projections_screen_test

#include "projections_screen_test.moc"
