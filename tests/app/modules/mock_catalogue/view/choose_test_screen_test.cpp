#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include "app/widgets/rounded_box.h"
#include <QVBoxLayout>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/view/all_select_test_list.h"
#include "app/modules/mock_catalogue/view/choose_test_screen.h"
#include "app/modules/mock_catalogue/view/series_insight_cards.h"
#include "app/modules/mock_catalogue/view/series_test_card.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/enrichment/illustration_lookup_service.h"
#include "app/services/mock/series_list_bundle.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "tests/app/modules/mock_catalogue/view/mock_catalogue_world.h"
#include "tests/support/test_registry.h"

using mock_catalogue_testing::MockCatalogueWorld;

namespace {
Tappable* chooseControlStartingWith(QWidget* root, const QString& prefix) {
    for (auto* t : root->findChildren<Tappable*>())
        if (t->accessibleName().startsWith(prefix) && t->isVisible()) return t;
    return nullptr;
}
QStringList chooseTexts(QWidget* root, const QString& objectName) {
    QStringList out;
    for (auto* t : root->findChildren<KitText*>(objectName))
        if (t->isVisible()) out << t->text();
    return out;
}
// The control once it is on show: the screen rebuilds its rows from the event loop after the
// data lands, or after it comes back on top, and a busy machine gets there late.
Tappable* chooseControlOnceShown(QWidget* root, const QString& prefix) {
    Tappable* found = nullptr;
    MockCatalogueWorld::waitFor([&] { return (found = chooseControlStartingWith(root, prefix)) != nullptr; });
    return found;
}
void choosePress(Tappable* t) {
    QVERIFY(t);
    t->setFocus(Qt::TabFocusReason);
    QTest::keyClick(t, Qt::Key_Space);
    QTest::qWait(30);
}
ChooseTestScreen* chooseScreenOf(MockCatalogueWorld& world) {
    for (auto* s : world.window()->findChildren<ChooseTestScreen*>())
        if (s->isVisible()) return s;
    return nullptr;
}
int visibleCards(QWidget* root) {
    int n = 0;
    for (auto* c : root->findChildren<SeriesTestCard*>())
        n += c->isVisible() ? 1 : 0;
    return n;
}
}  // namespace

// The series list against the sandbox: the papers of a category drawn with the series bundle,
// tabs, the curated groups, and the ways to a paper's exam page.
class ChooseTestScreenTest : public QObject {
    Q_OBJECT
private slots:
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // A card shows four topic chips and "+N more"; the toggle shows them all and "Show less";
    // four topics need no toggle. A recommended record carries "AI PICK"; two attempts with the
    // best's score and rank both get the star.
    void seriesCardChipsAndAttempts_data() {
        QTest::addColumn<int>("topics");
        QTest::addColumn<QString>("toggle");
        QTest::newRow("six") << 6 << "+2 more";
        QTest::newRow("four") << 4 << "";
    }
    void seriesCardChipsAndAttempts() {
        QFETCH(int, topics);
        QFETCH(QString, toggle);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        Json names = Json::array();
        for (int i = 0; i < topics; ++i) names.push_back(QStringLiteral("Topic %1").arg(i + 1).toStdString());
        const auto paper = TestExamPaperListModel::fromJson({{"_id", "p1"}, {"exam_name", "Mock 1"}, {"isAttempt", true}, {"topic_names", names}});
        const auto record = series_list::SeriesTest::fromJson(
            {{"exam_id", "p1"}, {"status", "recommended"},
             {"attempts", {{{"attempt_index", 1}, {"score", 120}, {"total", 200}, {"rank", 4}},
                           {{"attempt_index", 2}, {"score", 90}, {"total", 200}, {"rank", 9}},
                           {{"attempt_index", 3}, {"score", 120}, {"total", 200}, {"rank", 4}}}},
             {"best", {{"attempt_index", 1}, {"score", 120}, {"total", 200}, {"rank", 4}}}});
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* card = new SeriesTestCard(paper, record, [] {}, QString(), page);
        column->addWidget(card);
        world.showPage(page);
        const auto shown = [card](const QString& prefix) {
            QStringList out;
            for (auto* t : card->findChildren<KitText*>())
                if (t->isVisible() && t->text().startsWith(prefix)) out << t->text();
            return out;
        };
        QCOMPARE(shown(QStringLiteral("Topic ")).size(), std::min(topics, 4));
        QCOMPARE(shown(QStringLiteral("+")), toggle.isEmpty() ? QStringList{} : QStringList{toggle});
        QVERIFY(shown(QStringLiteral("Show less")).isEmpty());
        QCOMPARE(shown(QStringLiteral("AI PICK")).size(), 1);
        // The pick's pill is an accent gradient: its two ends differ.
        auto* pick = card->findChild<QWidget*>(QStringLiteral("aiPick"));
        QVERIFY(pick);
        const QImage face = pick->grab().toImage();
        const int midY = face.height() / 2;
        QVERIFY(face.pixelColor(2, midY) != face.pixelColor(face.width() - 3, midY));
        QCOMPARE(card->findChildren<KitIconView*>(QStringLiteral("bestStar")).size(), 2);
        if (toggle.isEmpty()) return;
        auto* chip = card->findChild<QAbstractButton*>(QStringLiteral("chipToggle"));
        QVERIFY(chip);
        chip->click();
        QVERIFY(MockCatalogueWorld::waitFor([&] { return card->topicsExpanded() && shown(QStringLiteral("Show less")).size() == 1; }));
        QCOMPARE(shown(QStringLiteral("Topic ")).size(), topics);
        QVERIFY(shown(QStringLiteral("+")).isEmpty());
        card->findChild<QAbstractButton*>(QStringLiteral("chipToggle"))->click();
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !card->topicsExpanded() && shown(QStringLiteral("Topic ")).size() == 4; }));
    }

    // The series row checks its openers' keys when the route is asked for: the category id and
    // the kind of list are texts that must be there, the two flags booleans when given. A
    // wrong one fails the navigation and opens nothing.
    void seriesRowChecksItsKeys_data() {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("opens");
        QTest::newRow("id and type") << QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}} << true;
        QTest::newRow("with both flags") << QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}, {"isTrend", true}, {"showPredictive", false}} << true;
        QTest::newRow("no type") << QVariantMap{{"id", "cat-mocks"}} << false;
        QTest::newRow("type a number") << QVariantMap{{"id", "cat-mocks"}, {"type", 3}} << false;
        QTest::newRow("no id") << QVariantMap{{"type", "topic"}} << false;
        QTest::newRow("showPredictive a text") << QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}, {"showPredictive", "yes"}} << false;
        QTest::newRow("isTrend a number") << QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}, {"isTrend", 1}} << false;
    }
    void seriesRowChecksItsKeys() {
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, opens);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        bool failed = false;
        try {
            const PageRoutePtr route = Routes::onGenerateRouted(RouteSettings{mock_catalogue::kSeriesListRoute, arguments});
            QVERIFY(route);
        } catch (const RouteTypeError&) {
            failed = true;
        }
        QCOMPARE(failed, !opens);
    }

    // A mock left paused is still to do: the tabs, the group's bar and the series overview agree
    // that only the submitted one is completed, and the paused one is marked as such on its row.
    void pausedMockIsNotCompleted() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        QVERIFY(!world.takeMock(QStringLiteral("mock-grand-1"), 4, false).isEmpty());
        QVERIFY(!world.takeMock(QStringLiteral("mock-grand-2"), 8).isEmpty());  // a fifth answered: scored
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}, {"isTrend", true}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor(
            [&] { return screen->bundle().has_value() && screen->illustrations().size() == 3 && !world.categories().isLoading(); }));
        QTest::qWait(50);
        QCOMPARE(chooseTexts(screen, "overviewCompleted"), QStringList{QStringLiteral("1/3 completed")});
        for (const char* tab : {"All  3", "Completed  1", "Remaining  2"}) QVERIFY2(chooseControlStartingWith(screen, QLatin1String(tab)), tab);
        QVERIFY(chooseControlStartingWith(screen, QStringLiteral("All mocks, 1/3 done")));
        // On its cover the paused mock's row carries the warning mark, the submitted one the check.
        auto markOn = [&](const QString& title) {
            for (auto* card : screen->findChildren<SeriesTestCard*>()) {
                auto* row = card->findChild<QWidget*>(QStringLiteral("seriesTestCard"));
                auto* tile = card->findChild<QWidget*>(QStringLiteral("illustratedTile"));
                if (row && tile && card->isVisible() && row->accessibleName().startsWith(title)) return tile->property("statusIcon").toString();
            }
            return QString();
        };
        QCOMPARE(markOn(QStringLiteral("Grand Mock 1")), QStringLiteral("warning_amber"));
        QCOMPARE(markOn(QStringLiteral("Grand Mock 2")), QStringLiteral("check_circle"));
    }

    // A mock handed in with too few answers to be scored (2 of 40) is a completed mock on the
    // whole page: its overview, its tabs and its group's bar count it, its row is marked
    // incomplete (no marks to show), and the next recommended mock is another one.
    void thinHandedInMockIsCompletedOnTheWholePage() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        QVERIFY(!world.takeMock(QStringLiteral("mock-grand-1"), 2).isEmpty());
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}, {"isTrend", true}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor(
            [&] { return screen->bundle().has_value() && screen->illustrations().size() == 3 && !world.categories().isLoading(); }));
        QTest::qWait(50);
        QCOMPARE(chooseTexts(screen, "overviewCompleted"), QStringList{QStringLiteral("1/3 completed")});
        for (const char* tab : {"All  3", "Completed  1", "Remaining  2"}) QVERIFY2(chooseControlStartingWith(screen, QLatin1String(tab)), tab);
        QVERIFY(chooseControlStartingWith(screen, QStringLiteral("All mocks, 1/3 done")));
        QVERIFY(screen->bundle()->recommendation);
        QVERIFY(screen->bundle()->recommendation->examId != QLatin1String("mock-grand-1"));
        for (auto* card : screen->findChildren<SeriesTestCard*>()) {
            auto* row = card->findChild<QWidget*>(QStringLiteral("seriesTestCard"));
            auto* tile = card->findChild<QWidget*>(QStringLiteral("illustratedTile"));
            if (row && tile && card->isVisible() && row->accessibleName().startsWith(QStringLiteral("Grand Mock 1")))
                QCOMPARE(tile->property("statusIcon").toString(), QStringLiteral("warning_amber"));
        }
    }

    // A mock left paused while the series stayed below it: back on the series, its
    // recommendation is read again and says the mock waits paused, with its answers.
    void backOnTheSeriesReadsAPausedMock() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}, {"isTrend", true}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return screen->bundle() && screen->bundle()->recommendation; }));
        QCOMPARE(screen->bundle()->recommendation->reason, QStringLiteral("Next in the series"));
        const QString examId = screen->bundle()->recommendation->examId;
        world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"id", examId}, {"type", "topic"}});
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !screen->isVisible(); }));
        QVERIFY(!world.takeMock(examId, 4, false).isEmpty());
        world.navigator().maybePop();
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            return screen->isVisible() && screen->bundle() && screen->bundle()->recommendation &&
                   screen->bundle()->recommendation->reason.startsWith(QStringLiteral("In progress · 4 answered"));
        }));
    }

    // A mock link names a series by its id; a link by a mock's own id (no series has it) opens
    // that mock's page in the series page's place instead of an empty series.
    void mockLinkOpensSeriesOrMock_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("examId");  // the mock whose page opens; empty: the series stays
        QTest::newRow("a series' id") << "morventazqd://mocks/exam/cat-mocks" << "";
        QTest::newRow("a mock's id") << "morventazqd://mocks/exam/mock-grand-1" << "mock-grand-1";
    }
    void mockLinkOpensSeriesOrMock() {
        QFETCH(QString, link);
        QFETCH(QString, examId);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        DeepLinkRouter::Dependencies deps;
        deps.push = [&world](const QString& route, const std::optional<QVariantMap>& arguments) {
            world.open(route, arguments.value_or(QVariantMap()));
            return true;
        };
        deps.privateRoutesOpen = [] { return true; };
        DeepLinkRouter router(deps);
        QVERIFY(router.handle(QUrl(link)));
        QCOMPARE(world.opened.first().first, mock_catalogue::kSeriesListRoute);
        if (examId.isEmpty()) {
            QVERIFY(MockCatalogueWorld::waitFor([&] {
                ChooseTestScreen* screen = chooseScreenOf(world);
                return screen && screen->bundle().has_value() && visibleCards(screen) == 3;
            }));
            QTest::qWait(50);
            QCOMPARE(world.opened.size(), 1);
            return;
        }
        QVERIFY(MockCatalogueWorld::waitFor([&] { return world.opened.size() == 2; }));
        QCOMPARE(world.opened.last().first, mock_catalogue::kExamDetailRoute);
        QCOMPARE(world.opened.last().second.value(QStringLiteral("id")).toString(), examId);
        const auto paper = world.opened.last().second.value(QStringLiteral("testExamPaperListModel")).value<TestExamPaperListModel>();
        QVERIFY(paper.examName.value_or(QString()).startsWith(QStringLiteral("Grand Mock 1")));
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            for (auto* page : world.window()->findChildren<AllSelectTestList*>())
                if (page->isVisible()) return true;
            return false;
        }));
        QVERIFY(!chooseScreenOf(world));
        QVERIFY(!chooseTexts(world.window(), QString()).contains(QStringLiteral("No tests available yet")));
    }

    // Each series page carries its own series' name, the one its row in the catalogue shows.
    void eachSeriesCarriesItsName_data() {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("name");
        QTest::newRow("the grand mocks") << QStringLiteral("cat-mocks") << QStringLiteral("Grand mocks");
        QTest::newRow("the live mocks") << QStringLiteral("cat-mocks-live") << QStringLiteral("Live mock series");
    }
    void eachSeriesCarriesItsName() {
        QFETCH(QString, series);
        QFETCH(QString, name);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", series}, {"type", "topic"}, {"isTrend", true}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return screen->bundle().has_value() && !world.categories().isLoading(); }));
        QTest::qWait(50);
        QCOMPARE(chooseTexts(screen, "appBarTitle"), QStringList{name});
    }

    // A mock submitted while the series stayed below it: back on the series, its overview, its
    // tabs and the group's bar all count the mock as completed.
    void backOnTheSeriesCountsASubmittedMock() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}, {"isTrend", true}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return screen->bundle().has_value() && !world.categories().isLoading(); }));
        QVERIFY(chooseControlOnceShown(screen, QStringLiteral("Completed  0")));
        world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"id", "mock-grand-2"}, {"type", "topic"}});
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !screen->isVisible(); }));
        QVERIFY(!world.takeMock(QStringLiteral("mock-grand-2"), 8).isEmpty());  // a fifth answered: scored
        world.navigator().maybePop();
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            return screen->isVisible() && chooseTexts(screen, "overviewCompleted") == QStringList{QStringLiteral("1/3 completed")} &&
                   chooseControlStartingWith(screen, QStringLiteral("Completed  1"));
        }));
        QVERIFY(chooseControlStartingWith(screen, QStringLiteral("Remaining  2")));
        QVERIFY(chooseControlStartingWith(screen, QStringLiteral("All mocks, 1/3 done")));
    }

    void seriesWithItsBundle_data() { theme_data(); }
    void seriesWithItsBundle() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}, {"isTrend", true}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        // The covers come last and redraw the list once more: the checks wait for them.
        QVERIFY(MockCatalogueWorld::waitFor(
            [&] { return screen->bundle().has_value() && screen->illustrations().size() == 3 && !world.categories().isLoading(); }));
        QTest::qWait(50);
        QCOMPARE(chooseTexts(screen, "appBarTitle"), QStringList{QStringLiteral("Grand mocks")});
        QCOMPARE(chooseTexts(screen, "appBarSubtitle"), QStringList{QStringLiteral("Mock Exam Series · Full-length super-speciality mocks")});
        QCOMPARE(chooseTexts(screen, "overviewCompleted"), QStringList{QStringLiteral("0/3 completed")});
        QVERIFY(screen->findChild<QWidget*>("curatedHeader"));
        QCOMPARE(screen->findChild<QWidget*>("curatedCount")->findChild<KitText*>()->text(), QStringLiteral("1 groups · 3 tests"));
        QCOMPARE(chooseTexts(screen->findChild<QWidget*>("curatedHeader"), QString()).filter(QStringLiteral("Curated by")),
                 QStringList{QStringLiteral("Curated by your educator  ·  Updated recently")});
        QCOMPARE(chooseTexts(screen, "groupLabel"), QStringList{QStringLiteral("All mocks")});
        // The tabs name their counts over every paper.
        for (const char* tab : {"All  3", "Completed  0", "Remaining  3"}) QVERIFY2(chooseControlStartingWith(screen, QLatin1String(tab)), tab);
        // The header's tile draws an icon of the font the app ships, never a bare emoji.
        auto* groupIcon = screen->findChild<KitIconView*>(QStringLiteral("groupIcon"));
        QVERIFY(groupIcon && groupIcon->isVisible());
        QVERIFY(!groupIcon->name().isEmpty());
        QCOMPARE(groupIcon->name().toUtf8(), groupIcon->name().toLatin1());
        QCOMPARE(visibleCards(screen), 3);
        QVERIFY(world.shot(QStringLiteral("series_") + theme));

        // The group folds from the keyboard and opens again.
        choosePress(chooseControlStartingWith(screen, QStringLiteral("All mocks, 0/3 done")));
        QCOMPARE(visibleCards(screen), 0);
        choosePress(chooseControlStartingWith(screen, QStringLiteral("All mocks, 0/3 done")));
        QCOMPARE(visibleCards(screen), 3);

        // Nothing is completed yet: that tab says so.
        choosePress(chooseControlStartingWith(screen, QStringLiteral("Completed")));
        QCOMPARE(screen->tab(), series_list_content::Tab::completed);
        QCOMPARE(chooseTexts(screen, "emptyTitle"), QStringList{QStringLiteral("No completed tests yet")});
        choosePress(chooseControlStartingWith(screen, QStringLiteral("All")));

        // A card opens its paper's page with the paper and the series flag.
        world.opened.clear();
        choosePress(chooseControlStartingWith(screen, QStringLiteral("Grand Mock 2")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, mock_catalogue::kExamDetailRoute);
        QVariantMap args = world.opened.last().second;
        QCOMPARE(args.value("id").toString(), QStringLiteral("mock-grand-2"));
        QCOMPARE(args.value("type").toString(), QStringLiteral("topic"));
        QCOMPARE(args.value("showPredictive").toBool(), true);
        QCOMPARE(args.value("isTrend").toBool(), true);
        // Flags travel as flags: a 1 would read as true above and still be another argument.
        QCOMPARE(args.value("showPredictive").typeId(), int(QMetaType::Bool));
        QCOMPARE(args.value("isTrend").typeId(), int(QMetaType::Bool));
        QCOMPARE(args.value("id").typeId(), int(QMetaType::QString));
        QCOMPARE(args.value("testExamPaperListModel").value<TestExamPaperListModel>().sId.value_or(QString()), QStringLiteral("mock-grand-2"));
        world.navigator().maybePop();
        QTest::qWait(50);

        // The recommendation's start opens the paper it names.
        world.opened.clear();
        auto* start = qobject_cast<CustomButton*>(chooseControlOnceShown(screen, QStringLiteral("Start ")));
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton, {}, start->boxRect().center().toPoint());
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().second.value("id").toString(), screen->bundle()->recommendation->examId);
    }

    // The cards carry the covers the lookup found for their papers; F5 reloads the papers and the
    // bundle with an indicator until both are back, the covers staying as they were; a group's
    // chevron turns between right (folded) and down (open).
    void coversRefreshAndChevron() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return screen->bundle().has_value() && screen->illustrations().size() == 3; }));
        auto tiles = [&] {
            QList<QWidget*> out;
            for (auto* t : screen->findChildren<QWidget*>(QStringLiteral("illustratedTile")))
                if (t->isVisible()) out << t;
            return out;
        };
        QVERIFY(MockCatalogueWorld::waitFor([&] { return tiles().size() == 3; }));
        for (QWidget* tile : tiles()) {
            const QString url = tile->property("illustrationUrl").toString();
            QVERIFY2(url.endsWith(QStringLiteral("-landscape.png")), qPrintable(url));
            bool known = false;
            for (const IllustrationUrls& urls : screen->illustrations()) known = known || urls.landscape_url == url;
            QVERIFY(known);
        }
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            for (QWidget* tile : tiles())
                if (!tile->property("imageLoaded").toBool()) return false;
            return true;
        }));
        QVERIFY(screen->findChildren<QWidget*>(QStringLiteral("statusTile")).isEmpty());
        QVERIFY(world.shot(QStringLiteral("series_covers_light")));

        // F5: the indicator shows until the papers and the forced bundle are both back.
        const auto covers = screen->illustrations();
        screen->window()->activateWindow();
        QTest::keyClick(screen, Qt::Key_F5);
        QVERIFY(screen->refreshing());
        auto indicator = [&]() -> QWidget* {
            for (auto* w : screen->findChildren<QWidget*>(QStringLiteral("refreshIndicator")))
                if (w->isVisible()) return w;
            return nullptr;
        };
        QString seen;  // the indicator's name while it showed
        // The rebuild that adds the indicator is synchronous; it shows on the next turn of the
        // event loop, which on a busy machine may be the turn the replies arrive in.
        for (auto* w : screen->findChildren<QWidget*>(QStringLiteral("refreshIndicator")))
            if (!w->isHidden()) seen = w->accessibleName();
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            if (QWidget* shown = indicator()) seen = shown->accessibleName();
            return !screen->refreshing();
        }));
        QCOMPARE(seen, QStringLiteral("Refreshing"));
        QTest::qWait(30);
        QVERIFY(!indicator());
        QCOMPARE(screen->illustrations().size(), covers.size());
        QCOMPARE(visibleCards(screen), 3);

        // The open group's chevron points down; folding turns it to the right over 160 ms.
        // (The rebuilt header's chevron is the one aiming at the new position; the old one is
        // still around until its deferred deletion.)
        auto chevronAt = [&](double target) -> QPointer<QWidget> {
            for (auto* c : screen->findChildren<QWidget*>(QStringLiteral("groupChevron")))
                if (c->property("target").toDouble() == target) return c;
            return nullptr;
        };
        QVERIFY(chevronAt(90));
        QCOMPARE(chevronAt(90)->property("turn").toDouble(), 90.0);
        Tappable* header = chooseControlStartingWith(screen, QStringLiteral("All mocks, 0/3 done"));
        QVERIFY(header);
        header->setFocus(Qt::TabFocusReason);
        QTest::keyClick(header, Qt::Key_Space);
        QPointer<QWidget> turning = chevronAt(0);
        QVERIFY(turning);
        QCOMPARE(turning->property("turn").toDouble(), 90.0);  // it starts where it was, not at the end
        QTRY_VERIFY_WITH_TIMEOUT(turning && turning->property("turn").toDouble() == 0.0, 2000);
        QCOMPARE(visibleCards(screen), 0);
    }

    // Without the bundle the list still works on the papers alone, ungrouped.
    void papersWithoutBundle() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        QVERIFY(world.fault(QStringLiteral("/api/exam-series/"), QStringLiteral("html"), 3));
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == 3; }));
        QTest::qWait(300);
        QVERIFY(!screen->bundle());
        QCOMPARE(chooseTexts(screen, "appBarTitle"), QStringList{QStringLiteral("Choose Test")});
        QVERIFY(chooseTexts(screen, "appBarSubtitle").isEmpty());
        QVERIFY(!screen->findChild<QWidget*>("curatedHeader"));
        QVERIFY(chooseTexts(screen, "groupLabel").isEmpty());
        QVERIFY(world.shot(QStringLiteral("series_no_bundle_light")));
    }

    // With every paper sat: "Completed" lists them all under the curated group, whose header is
    // complete (check icon, full bar in the success tone); "Remaining" says none is left.
    void everyPaperSat() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        for (const char* mock : {"mock-grand-1", "mock-grand-2", "mock-sectional-1"}) QVERIFY(!world.takeMock(QLatin1String(mock), 10).isEmpty());
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return screen->bundle().has_value() && screen->illustrations().size() == 3 && visibleCards(screen) == 3; }));
        for (const char* tab : {"All  3", "Completed  3", "Remaining  0"}) QVERIFY2(chooseControlStartingWith(screen, QLatin1String(tab)), tab);
        Tappable* header = chooseControlStartingWith(screen, QStringLiteral("All mocks, 3/3 done"));
        QVERIFY(header);
        bool checked = false;
        for (auto* icon : header->findChildren<KitIconView*>()) checked = checked || icon->name() == QLatin1String("check_circle");
        QVERIFY(checked);
        // The progress sits on a pill tinted with its tone: success, every paper done.
        auto* progress = header->findChild<RoundedBox*>(QStringLiteral("groupProgressPill"));
        QVERIFY(progress);
        QCOMPARE(progress->fillColour().rgb(), AppTokens::success(progress).rgb());
        QVERIFY(progress->fillColour().alphaF() < 0.5);
        QVERIFY(progress->findChild<KitIconView*>()->name() == QLatin1String("check_circle"));
        choosePress(chooseControlStartingWith(screen, QStringLiteral("Completed")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == 3; }));
        QVERIFY(chooseControlStartingWith(screen, QStringLiteral("All mocks, 3/3 done")));
        choosePress(chooseControlStartingWith(screen, QStringLiteral("Remaining")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == 0; }));
        QCOMPARE(chooseTexts(screen, "emptyTitle"), QStringList{QStringLiteral("No active tests right now")});
        QVERIFY(chooseTexts(screen->findChild<QWidget*>("emptyExams"), QString()).contains(QStringLiteral("Switch tabs to see upcoming or completed tests.")));
        // No curated group holds a remaining paper, so none is drawn.
        QVERIFY(!chooseControlStartingWith(screen, QStringLiteral("All mocks")));
        QVERIFY(world.shot(QStringLiteral("series_remaining_empty_light")));
        // The narrow window: the tabs and the group header still fit.
        world.window()->resize(800, 600);
        choosePress(chooseControlStartingWith(screen, QStringLiteral("All  3")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == 3; }));
        QVERIFY(world.shot(QStringLiteral("series_800x600_light")));
    }

    // One paper sat: the completed tab lists it alone in its curated group, with the group's
    // figures of that tab.
    void completedTabKeepsTheCuratedGroup() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.takeMock(QStringLiteral("mock-grand-1"), 10);
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return screen->bundle().has_value() && screen->illustrations().size() == 3 && visibleCards(screen) == 3; }));
        QVERIFY(chooseControlStartingWith(screen, QStringLiteral("All mocks, 1/3 done")));
        choosePress(chooseControlStartingWith(screen, QStringLiteral("Completed  1")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == 1; }));
        QVERIFY(chooseControlStartingWith(screen, QStringLiteral("All mocks, 1/1 done")));
        QCOMPARE(screen->findChild<QWidget*>("curatedCount")->findChild<KitText*>()->text(), QStringLiteral("1 groups · 1 tests"));
        QVERIFY(chooseControlStartingWith(screen, QStringLiteral("Grand Mock 1")));
        // A folded group stays folded across tabs.
        choosePress(chooseControlStartingWith(screen, QStringLiteral("All mocks, 1/1 done")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == 0; }));
        choosePress(chooseControlStartingWith(screen, QStringLiteral("All  3")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == 0; }));
    }

    // A category without papers shows the empty state alone (no tabs); offline the screen shows
    // the no-connection view under its own app bar.
    void emptyAndOffline_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("a category without papers") << true;
        QTest::newRow("offline") << false;
    }
    void emptyAndOffline() {
        QFETCH(bool, online);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.setOnline(online);
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", online ? "cat-none" : "cat-mocks"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        if (online) {
            QVERIFY(MockCatalogueWorld::waitFor([&] { return !chooseTexts(screen, "emptyTitle").isEmpty(); }));
            QCOMPARE(chooseTexts(screen, "emptyTitle"), QStringList{QStringLiteral("No tests available yet")});
            QVERIFY(chooseTexts(screen->findChild<QWidget*>("emptyExams"), QString()).contains(QStringLiteral("Switch tabs to see upcoming or completed tests.")));
        } else {
            QVERIFY(MockCatalogueWorld::waitFor([&] {
                auto* none = screen->findChild<NoInternetWidget*>();
                return none && none->isVisible();
            }));
            QVERIFY(chooseControlStartingWith(screen, QStringLiteral("Refresh")));
        }
        QVERIFY(!screen->findChild<QWidget*>("seriesTabs"));
        QCOMPARE(visibleCards(screen), 0);
    }

    // A paper list that failed, or whose rows could not be read, is not taken for a series
    // without tests: it says so, and never "No tests available yet".
    void unreadablePapersAreNotAnEmptySeries_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("the list failed") << "503";
        QTest::newRow("the rows could not be read") << "html";
    }
    void unreadablePapersAreNotAnEmptySeries() {
        QFETCH(QString, fault);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        QVERIFY(world.fault(QStringLiteral("/api/v3/getAllTest/"), fault, 6));
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !chooseTexts(screen, "emptyTitle").isEmpty(); }));
        QCOMPARE(chooseTexts(screen, "emptyTitle"), QStringList{QStringLiteral("These tests could not be read")});
        QVERIFY(chooseTexts(screen->findChild<QWidget*>("emptyExams"), QString())
                    .contains(QStringLiteral("Something in the list did not come through as expected. Try again later.")));
        QCOMPARE(visibleCards(screen), 0);
    }

    // "Refresh" drops the cached bundle before it asks again: when the server then fails, the
    // series reopened at once asks the server too instead of showing the bundle refreshed away.
    void refreshDropsTheCachedBundle() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(QStringLiteral("dashboard"));
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return screen->bundle().has_value() && !world.categories().isLoading(); }));
        QVERIFY(world.fault(QStringLiteral("/api/exam-series/"), QStringLiteral("html"), 2));
        choosePress(chooseControlStartingWith(screen, QStringLiteral("Refresh")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !screen->bundle().has_value() && !world.categories().isLoading(); }));
        QCOMPARE(chooseTexts(screen, "appBarTitle"), QStringList{QStringLiteral("Choose Test")});
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == 3; }));
        world.navigator().maybePop();
        QTest::qWait(50);
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}});
        ChooseTestScreen* again = chooseScreenOf(world);
        QVERIFY(again && again != screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(again) == 3 && !world.categories().isLoading(); }));
        QTest::qWait(300);
        QVERIFY(!again->bundle().has_value());
    }

    // Without the server's curated groups: a tab of ten papers is one flat list; eleven are
    // grouped under headers, with the mode bar counting them.
    void longSeries_data() {
        QTest::addColumn<int>("papers");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("10: flat") << 10 << false;
        QTest::newRow("11: grouped") << 11 << true;
    }
    void longSeries() {
        QFETCH(int, papers);
        QFETCH(bool, grouped);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        QVERIFY(world.addSeriesMocks(QStringLiteral("cat-long"), papers));
        QVERIFY(world.fault(QStringLiteral("/api/exam-series/"), QStringLiteral("html"), 5));
        world.window()->resize(900, 1400);
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-long"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        // The covers are the last of the screen's loads: once they are in, nothing redraws it.
        QVERIFY(MockCatalogueWorld::waitFor([&] { return screen->illustrations().size() == papers && !world.categories().isLoading(); }));
        QTest::qWait(60);
        QVERIFY(!screen->bundle());
        auto* bar = screen->findChild<QWidget*>("groupModeBar");
        QCOMPARE(bar != nullptr, grouped);
        QCOMPARE(screen->findChildren<QWidget*>("groupHeader").isEmpty(), !grouped);
        if (!grouped) {
            QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == papers; }));
            return;
        }
        QCOMPARE(chooseTexts(screen, "modeBarCount"), QStringList{QString::number(papers)});
        QStringList pills;
        for (auto* t : bar->findChildren<Tappable*>()) pills << t->accessibleName() + (t->isChecked() ? QStringLiteral("*") : QString());
        QCOMPARE(pills, (QStringList{"Smart Topics*", "By Book", "Sequential", "Show All"}));
        // "Show All": one list without headers, the bar staying.
        choosePress(chooseControlStartingWith(bar, QStringLiteral("Show All")));
        QVERIFY(screen->findChildren<QWidget*>("groupHeader").isEmpty());
        QVERIFY(screen->findChild<QWidget*>("groupModeBar"));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == papers; }));
    }

    // A mode chosen on a long tab stays on a short one, where the bar is not shown.
    void chosenModeOnAShortTab() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        QVERIFY(world.addSeriesMocks(QStringLiteral("cat-long"), 15));
        for (const char* mock : {"cat-long-1", "cat-long-2", "cat-long-3", "cat-long-4"}) QVERIFY(!world.takeMock(QLatin1String(mock), 10).isEmpty());
        QVERIFY(world.fault(QStringLiteral("/api/exam-series/"), QStringLiteral("html"), 5));
        world.window()->resize(900, 1400);
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-long"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return screen->illustrations().size() == 15 && !world.categories().isLoading(); }));
        QTest::qWait(60);
        choosePress(chooseControlStartingWith(screen->findChild<QWidget*>("groupModeBar"), QStringLiteral("By Book")));
        choosePress(chooseControlStartingWith(screen, QStringLiteral("Completed  4")));
        QVERIFY(!screen->findChild<QWidget*>("groupModeBar"));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return visibleCards(screen) == 4; }));
        const QList<TestExamPaperListModel> done = series_list_content::papersOf(world.categories().alltestexam(), series_list_content::Tab::completed);
        QStringList expected;
        for (const SeriesGroup& g : groupSeriesPapers({}, SeriesGroupMode::book, done)) expected << g.label;
        QVERIFY(!expected.isEmpty());
        QCOMPARE(chooseTexts(screen, "groupLabel"), expected);
    }

    // "Bookmarks" opens the bookmarked questions.
    // The topic analysis lists the series' first eight topics, in the bundle's order; a topic
    // seen in one test only names that test and shows no change.
    void crossTopicsShowTheFirstEight() {
        QList<series_list::CrossTopic> topics;
        for (int i = 0; i < 10; ++i) {
            series_list::CrossTopic t;
            t.name = QStringLiteral("Topic %1").arg(i + 1);
            t.points = {series_list::CrossTopicPoint{1}};
            if (i > 0) t.points << series_list::CrossTopicPoint{3};
            t.firstAccuracy = 40;
            t.lastAccuracy = 40 + i;
            t.trend = QStringLiteral("improving");
            topics << t;
        }
        QWidget host;
        QWidget* card = series_insight_cards::crossTopics(topics, &host);
        QStringList names, changes;
        for (auto* t : card->findChildren<KitText*>()) {
            if (t->text().startsWith(QStringLiteral("Topic "))) names << t->text();
            if (t->text().startsWith(QLatin1Char('+'))) changes << t->text();
        }
        QStringList expected;
        for (int i = 0; i < 8; ++i) expected << QStringLiteral("Topic %1").arg(i + 1);
        QCOMPARE(names, expected);
        QCOMPARE(changes, (QStringList{"+1%", "+2%", "+3%", "+4%", "+5%", "+6%", "+7%"}));
        bool singlePath = false;
        for (auto* t : card->findChildren<KitText*>()) singlePath = singlePath || t->text() == QStringLiteral("T1: 40%");
        QVERIFY(singlePath);
    }

    void bookmarksButton() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        world.opened.clear();
        choosePress(chooseControlStartingWith(screen, QStringLiteral("Bookmarks")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, QStringLiteral("bookMarkScreen1"));
    }

    // Back pops when there is a page below, and puts the mock home in its place otherwise.
    void back_data() {
        QTest::addColumn<bool>("pageBelow");
        QTest::addColumn<bool>("escape");
        QTest::newRow("page below") << true << false;
        QTest::newRow("nothing below") << false << false;
        QTest::newRow("Escape, page below") << true << true;
        QTest::newRow("Escape, nothing below") << false << true;
    }
    void back() {
        QFETCH(bool, pageBelow);
        QFETCH(bool, escape);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        if (pageBelow) world.open(QStringLiteral("dashboard"));
        world.open(mock_catalogue::kSeriesListRoute, QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}});
        ChooseTestScreen* screen = chooseScreenOf(world);
        QVERIFY(screen);
        const int depth = world.navigator().depth();
        if (escape) {
            screen->setFocus();
            QTest::keyClick(screen, Qt::Key_Escape);
        } else {
            choosePress(chooseControlStartingWith(screen, QStringLiteral("Back")));
        }
        const QString expected = pageBelow ? QStringLiteral("dashboard") : mock_catalogue::kHomeRoute;
        QVERIFY(MockCatalogueWorld::waitFor([&] { return world.navigator().topRoute()->name() == expected; }));
        QCOMPARE(world.navigator().depth(), pageBelow ? depth - 1 : depth);
    }
};

REGISTER_TEST(ChooseTestScreenTest);
#include "choose_test_screen_test.moc"
