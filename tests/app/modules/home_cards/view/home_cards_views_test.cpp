#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/modules/home_cards/store/hero_card_data.h"
#include "app/modules/home_cards/view/daily_pearl_card.h"
#include "app/modules/home_cards/view/daily_spark_card.h"
#include "app/modules/home_cards/view/daily_streak_card.h"
#include "app/modules/home_cards/view/exam_countdown_card.h"
#include "app/modules/home_cards/view/hero_card.h"
#include "app/modules/home_cards/view/home_server_cards_rail.h"
#include "app/modules/home_cards/view/home_top_shelf.h"
#include "app/modules/home_cards/view/server_driven_card.h"
#include "app/modules/home_cards/view/smart_resume_banner.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

using testing_support::SandboxScreenWorld;

namespace {

// The home's card column as the home places it: the countdown, the server's rail and the top
// shelf, on one page of the sandbox world.
struct HomeCardsWorld {
    SandboxScreenWorld world;
    explicit HomeCardsWorld(bool dark = false, QSize size = {1100, 900}) : world(QStringLiteral("home_cards"), dark, size) {
        if (!world.ready()) return;
        world.scope()->provide<DailyStreakService>(QStringLiteral("DailyStreakService"), [](AppScope&) { return new DailyStreakService(PlatformHttp()); });
        world.scope()->provide<UICardsService>(QStringLiteral("UICardsService"), [](AppScope&) { return new UICardsService(PlatformHttp()); });
        RouteRow page{QStringLiteral("homeCardsPage"), ArgumentShape::any, RouteTransition::instant, true,
                      [this](const RouteArgs&) -> QWidget* {
                          auto* w = new QWidget;
                          auto* col = new QVBoxLayout(w);
                          col->addWidget(new ExamCountdownCard([this] { return countdown; }, w));
                          col->addWidget(new HomeServerCardsRail(world.scope()->get<UICardsService>(), w));
                          col->addWidget(new HomeTopShelf(w));
                          col->addStretch(1);
                          return w;
                      },
                      {}};
        world.useRoutes({page});
    }
    ~HomeCardsWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
    template <typename T>
    T* find() const { return world.window()->findChild<T*>(); }
    QVariantMap countdown;
};

bool homeCardsShown(QWidget* w) { return w && w->isVisible() && w->height() > 0; }

}  // namespace

// The home's cards against the sandbox: the featured card with the daily cards beside it from
// 1100 and above it below, the server's cards with their calls to action and dismissal, and the
// countdown's hide choices.
class HomeCardsViewsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Preferences::instance().remove(DailyPearlCard::kClosedKey); }

    void topShelfFollowsTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("side");
        QTest::addColumn<bool>("dark");
        QTest::newRow("1099") << 1099 << false << false;
        QTest::newRow("1100") << 1100 << true << false;
        QTest::newRow("1100 dark") << 1100 << true << true;
        QTest::newRow("1099 dark") << 1099 << false << true;
    }
    void topShelfFollowsTheWidth() {
        QFETCH(int, width);
        QFETCH(bool, side);
        QFETCH(bool, dark);
        HomeCardsWorld w(dark, {width, 1000});
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.countdown = {{"target_iso", QDateTime::currentDateTime().addDays(3).addSecs(4 * 3600 + 330).toString(Qt::ISODate)}, {"exam_name", "NEET PG"}};
        w.world.open(QStringLiteral("homeCardsPage"));
        auto* shelf = w.find<HomeTopShelf>();
        QVERIFY(shelf);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->hero()->loaded(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->sideBySide() == side; }, 3000));
        QTest::qWait(50);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.find<DailyPearlCard>() && w.find<DailyPearlCard>()->loaded(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.find<DailySparkCard>() && w.find<DailySparkCard>()->loaded(); }));
        auto* hero = shelf->hero();
        QVERIFY(hero->fullShown());
        QVERIFY(hero->card()->headline.startsWith(QStringLiteral("Grand Mock")));
        auto* pearl = w.find<DailyPearlCard>();
        QVERIFY(!pearl->pearl().value_or(QString()).isEmpty());
        if (side) QVERIFY(pearl->mapTo(shelf, QPoint()).x() > hero->mapTo(shelf, QPoint()).x());
        else QVERIFY(pearl->mapTo(shelf, QPoint()).y() < hero->mapTo(shelf, QPoint()).y());
        auto* countdown = w.find<ExamCountdownCard>();
        QVERIFY(countdown->shown());
        QCOMPARE(countdown->heading(), QStringLiteral("COUNTDOWN TO NEET PG"));
        QCOMPARE(countdown->cellTexts().first(), QStringLiteral("DAYS 03"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.find<ServerDrivenCard>() != nullptr; }));
        w.world.shot(QStringLiteral("home_cards_%1%2").arg(width).arg(dark ? "_dark" : ""));
        // Minimising the featured card brings the daily cards above it.
        if (side) {
            hero->toggleCollapsed();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !shelf->sideBySide(); }, 3000));
            hero->toggleCollapsed();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return shelf->sideBySide(); }, 3000));
        }
    }

    // Every kind of call to action of the sandbox's cards, and the close control's rule.
    void serverCardsActAndDismiss() {
        HomeCardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("homeCardsPage"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChildren<ServerDrivenCard*>().size() == 4; }));
        auto card = [&](const char* id) -> ServerDrivenCard* {
            for (ServerDrivenCard* c : w.world.window()->findChildren<ServerDrivenCard*>())
                if (c->card().id == QLatin1String(id) && !c->isHidden()) return c;
            return nullptr;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card("card-mock4")->impressionRecorded(); }));
        QVERIFY(card("card-mock4")->showsClose());
        QVERIFY(!card("card-welcome")->showsClose());  // its button dismisses
        QVERIFY(!card("card-streak")->showsClose());
        QSignalSpy routes(card("card-streak"), &ServerDrivenCard::routeOpened);
        card("card-streak")->runCallToAction();
        QCOMPARE(routes.size(), 1);
        QCOMPARE(routes.first().first().toString(), QStringLiteral("testcategory"));
        w.world.back();
        card("card-welcome")->runCallToAction();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChildren<ServerDrivenCard*>().size() == 3 && !card("card-welcome"); }));
        QVERIFY(Preferences::instance().getBool(QStringLiteral("dismissed_card:card-welcome")).value_or(false));
    }

    void countdownHideChoices() {
        Preferences& prefs = Preferences::instance();
        for (const QString& k : {exam_countdown_keys::target, exam_countdown_keys::date, exam_countdown_keys::forGood}) prefs.remove(k);
        QVariantMap config{{"target_iso", QDateTime::currentDateTime().addDays(40).toString(Qt::ISODate)}};
        {
            ExamCountdownCard card([&] { return config; });
            QVERIFY(card.shown());
            card.applyHide(QStringLiteral("forever"));
            QVERIFY(!card.shown());
        }
        {
            ExamCountdownCard again([&] { return config; });
            QVERIFY(!again.shown());
        }
        config[QStringLiteral("target_iso")] = QDateTime::currentDateTime().addDays(41).toString(Qt::ISODate);
        {
            ExamCountdownCard retargeted([&] { return config; });
            QVERIFY(retargeted.shown());
            QVERIFY(!prefs.contains(exam_countdown_keys::forGood));
            retargeted.applyHide(QStringLiteral("today"));
            QVERIFY(!retargeted.shown());
        }
        ExamCountdownCard later([&] { return config; });
        QVERIFY(later.hiddenToday());
        // Without "allow_dismiss" false the close shows; false hides it.
        config[QStringLiteral("allow_dismiss")] = false;
        prefs.remove(exam_countdown_keys::date);
        ExamCountdownCard noClose([&] { return config; });
        QVERIFY(noClose.shown());
        QVERIFY(!noClose.findChild<QWidget*>(QStringLiteral("countdownClose"))->isVisibleTo(&noClose));
    }

    // The streak card's header with no snapshot, and its fold remembered.
    void streakPlaceholderAndFold() {
        Preferences::instance().remove(DailyStreakCard::kCollapsedKey);
        {
            DailyStreakCard card(nullptr);
            QCOMPARE(card.shownTexts().mid(0, 2), (QStringList{"Start your streak today", "A quick MCQ lights it up"}));
            QVERIFY(card.shownTexts().contains(QStringLiteral("Start one MCQ to light up today's stats ⚡")));
            card.toggleCollapsed();
        }
        DailyStreakCard again(nullptr);
        QVERIFY(again.collapsed());
        Preferences::instance().remove(DailyStreakCard::kCollapsedKey);
        DailySparkCard spark(nullptr);
        QCOMPARE(spark.shownQuote().text, QStringLiteral("Open one note. Attempt one MCQ. Streaks start small."));
    }

    void resumeTargets() {
        ResumeEntry note;
        note.kind = ResumeKind::note;
        note.primaryId = QStringLiteral("n1");
        note.title = QStringLiteral("Renal");
        const SmartResumeBanner::Target t = SmartResumeBanner::targetOf(note);
        QCOMPARE(t.route, QStringLiteral("notesreadview"));
        const QVariantMap a = t.arguments.toMap();
        QCOMPARE(a.value("topic_name").toString(), QString());
        QCOMPARE(a.value("category_name").toString(), QString());
        QVERIFY(a.contains("pageNo") && !a.value("pageNo").isValid());
        ResumeEntry mock;
        mock.kind = ResumeKind::mockExam;
        mock.primaryId = QStringLiteral("ue1");
        mock.extras = Json{{"currentQuestion", 12}};
        const QVariantMap m = SmartResumeBanner::targetOf(mock).arguments.toMap();
        QCOMPARE(m.value("fromPallete").toBool(), true);
        QCOMPARE(m.value("queNo").toInt(), 12);
        ResumeEntry custom = mock;
        custom.kind = ResumeKind::customTest;
        QVERIFY(!SmartResumeBanner::targetOf(custom).arguments.toMap().contains("fromPallete"));
    }
};

REGISTER_TEST(HomeCardsViewsTest);
#include "home_cards_views_test.moc"
