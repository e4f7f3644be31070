#include <QLineEdit>
#include <QVBoxLayout>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/leaderboard/leaderboard.h"
#include "app/modules/leaderboard/store/leaderboard_content.h"
#include "app/modules/leaderboard/view/all_leader_board_select_test_list.h"
#include "app/modules/leaderboard/view/leader_board_category_screen.h"
#include "app/modules/leaderboard/view/leaderboard_parts.h"
#include "app/modules/leaderboard/view/leaderboard_preview_card.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/modules/leaderboard/view/mock_leaderboard_screen.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/mock/mock_schedule_service.h"
#include "app/shell/navigator.h"
#include "app/shell/page_style_sheet.h"
#include "app/shell/routes.h"
#include "app/widgets/border_line.h"
#include "app/widgets/category_tile_icon.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/shared_views/empty_state.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/report_cards/tint_box.h"
#include "tests/support/test_registry.h"

namespace leaderboard_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

const QString kTabRoute = QStringLiteral("leaderboardTab");
const QString kPreviewRoute = QStringLiteral("previewPage");

// The leaderboard's window against the sandbox: the category store in scope, the module's
// routes and a route that shows the dashboard tab's page.
struct LeaderboardWorld {
    SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    TestCategoryStore* store = nullptr;

    explicit LeaderboardWorld(bool dark) : world(QStringLiteral("leaderboard"), dark, {1180, 780}) {
        if (!world.ready()) return;
        store = new TestCategoryStore({}, owner.get());
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), store);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        leaderboard_module::registerModule(registry);
        QList<RouteRow> rows = registry.routes();
        rows.append(RouteRow{kTabRoute, ArgumentShape::none, RouteTransition::instant, true,
                             [](const RouteArgs&) -> QWidget* { return leaderboard::newCategoryTab(); }, {}});
        // A page holding one exam's preview card in a readable column, as a detail page would.
        rows.append(RouteRow{kPreviewRoute, ArgumentShape::map, RouteTransition::instant, true,
                             [](const RouteArgs& args) -> QWidget* {
                                 auto* page = new QWidget;
                                 auto* column = new QVBoxLayout(page);
                                 column->setContentsMargins(24, 24, 24, 24);
                                 // A row measures each item's height at its own width.
                                 auto* row = new QHBoxLayout;
                                 auto* card = leaderboard::newPreviewCard(args.text(QStringLiteral("examId")));
                                 card->setFixedWidth(560);
                                 row->addStretch();
                                 row->addWidget(card);
                                 row->addStretch();
                                 column->addLayout(row);
                                 column->addStretch();
                                 return page;
                             },
                             {}});
        world.useRoutes(rows);
    }
    ~LeaderboardWorld() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
    template <typename T>
    T* page() {
        for (T* p : world.window()->findChildren<T*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
};

template <typename T>
QList<T*> visible(QWidget* root, const QString& name) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisibleTo(root)) out << w;
    return out;
}

QStringList tileTitles(QWidget* root) {
    QStringList out;
    for (KitText* t : visible<KitText>(root, QStringLiteral("tileTitle"))) out << t->text();
    return out;
}

// The tiles of the last rebuild (the replaced ones go when the event loop runs).
bool settlesOn(QWidget* screen, const QStringList& titles) {
    return SandboxScreenWorld::waitFor([&] { return tileTitles(screen) == titles; }, 3000);
}

QString textOf(QWidget* root, const QString& name) {
    auto* t = root->findChild<KitText*>(name);
    return t && t->isVisibleTo(root) ? t->text() : QString();
}

Tappable* pill(QWidget* root, const QString& track) {
    for (Tappable* t : root->findChildren<Tappable*>(QStringLiteral("trackPill")))
        if (t->accessibleName() == track) return t;
    return nullptr;
}

MockScheduleData scheduleByStatus(const QList<MockScheduleData>& list, const QString& status) {
    for (const auto& s : list)
        if (s.visibility.status == status) return s;
    return {};
}

// The tab as the dashboard holds it: built once the dashboard is the only page, with nothing
// under it to go back to.
QCoro::Task<void> leaderboardTabAlone(Navigator& navigator) {
    const QString host = QStringLiteral("leaderboardTabHost");
    // The page under the tab is drawn by the kit alone; the tab takes the window's sheet itself.
    if (!Routes::hasRow(host))
        Routes::addRows({RouteRow{host, ArgumentShape::any, RouteTransition::instant, false,
                                  [](const RouteArgs&) -> QWidget* {
                                      auto* page = new QWidget;
                                      auto* column = new QVBoxLayout(page);
                                      column->setContentsMargins(0, 0, 0, 0);
                                      QTimer::singleShot(100, page, [column] {
                                          QWidget* tab = leaderboard::newCategoryTab();
                                          PageStyleSheet::wantSheet(tab);
                                          column->addWidget(tab);
                                      });
                                      return page;
                                  },
                                  {}}});
    co_await navigator.pushNamedAndRemoveUntil(host, Navigator::removeAll(), QVariant());
}

}  // namespace

// The leaderboard tab against the sandbox: series, filters, a series' mocks, and one scheduled
// mock's leaderboard before and after its ranks are declared.
class LeaderboardScreensTest : public QObject {
    Q_OBJECT
private slots:
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // The tab lists the mock series with declared results (a subject's topic tests are no
    // mocks), narrows them by track, resets, and a tile opened with Enter lists its mocks; a mock
    // card opens its rank list. With fewer than five series there is no search field.
    void seriesToMocksToRankList_data() { theme_data(); }
    void seriesToMocksToRankList() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        LeaderboardWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(kTabRoute);
        auto* screen = w.page<LeaderBoardCategoryScreen>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !tileTitles(screen).isEmpty(); }));
        QCOMPARE(tileTitles(screen), QStringList({"Grand mocks"}));
        // The grand mocks' three declared mocks, the ones the home and the progress page count;
        // the series counts its ranked attempts.
        QCOMPARE(textOf(screen, QStringLiteral("cohortFirst")), QStringLiteral("3 mocks with declared results"));
        const QString students = textOf(screen, QStringLiteral("cohortSecond"));
        QVERIFY2(students.endsWith(QStringLiteral(" attempts")), qPrintable(students));
        // The series badge is the shipped category picture in the accent colour, on its soft
        // square, not a font glyph.
        auto* seriesTile = visible<Tappable>(screen, QStringLiteral("categoryTile")).value(0);
        QVERIFY(seriesTile);
        auto* badge = seriesTile->findChild<CategoryTileIcon*>(QStringLiteral("tileIcon"));
        QVERIFY(badge && badge->isVisibleTo(seriesTile));
        QCOMPARE(badge->width(), badge->height());
        QCOMPARE(badge->fillColour(), AppTokens::accentSoft(badge));
        const QImage glyph = badge->glyph();
        QVERIFY(!glyph.isNull());
        const qreal ratio = glyph.devicePixelRatio();
        const QColor inked = glyph.pixelColor(QPoint(qRound(14 * ratio), qRound(30 * ratio)));
        QCOMPARE(inked.alpha(), 255);
        QCOMPARE(inked.rgb(), AppTokens::accent(badge).rgb());
        for (KitIconView* glyphIcon : seriesTile->findChildren<KitIconView*>()) QVERIFY(glyphIcon->name() != QStringLiteral("sticky_note_2"));
        auto* search = screen->findChild<KitTextField*>(QStringLiteral("searchField"));
        QVERIFY(!search || !search->isVisibleTo(screen));
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("categories_") + theme));

        // The track pill: the grand mocks are a NEET SS series, so none is left under
        // INI-SS-ET; the totals stay, the track is named, and the empty state resets.
        QTest::mouseClick(pill(screen, QStringLiteral("INI-SS-ET")), Qt::LeftButton);
        QVERIFY(settlesOn(screen, {}));
        QCOMPARE(textOf(screen, QStringLiteral("cohortFirst")), QStringLiteral("3 mocks with declared results"));
        QCOMPARE(textOf(screen, QStringLiteral("cohortSecond")), students + QStringLiteral(" in INI-SS-ET"));
        auto* empty = visible<EmptyState>(screen, QStringLiteral("emptyState")).value(0);
        QVERIFY(empty);
        QCOMPARE(empty->title(), QStringLiteral("No matching mocks"));
        QVERIFY(w.world.shot(QStringLiteral("categories_no_match_") + theme));
        QTest::mouseClick(empty->action(), Qt::LeftButton);
        QCOMPARE(screen->track(), QStringLiteral("All"));
        QVERIFY(settlesOn(screen, {"Grand mocks"}));

        // Enter on the tile opens the series' mocks.
        auto* tile = visible<Tappable>(screen, QStringLiteral("categoryTile")).value(0);
        QVERIFY(tile && tile->focusPolicy() != Qt::NoFocus);
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Return);
        AllLeaderBoardSelectTestList* list = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            list = w.page<AllLeaderBoardSelectTestList>();
            return list && visible<Tappable>(list, QStringLiteral("paperCard")).size() == 3;
        }));
        QCOMPARE(list->categoryId(), QStringLiteral("cat-mocks"));
        // Each card's pill follows the paper's window and the student's attempt, as sent.
        for (const TestExamPaperListModel& p : w.store->alltestexam()) {
            QVERIFY(p.participantCount.value_or(0) > 0);
            // The card's score is the mock's top score, in first place, whoever sat it.
            QVERIFY(p.highestScore.value_or(0) > 0);
            QCOMPARE(p.highestScoreRank.value_or(0), qint64(1));
        }
        const auto pillLabels = visible<StatusPill>(list, QStringLiteral("statusPill"));
        int expectedPills = 0;
        for (const TestExamPaperListModel& p : w.store->alltestexam())
            expectedPills += leaderboard_content::pillFor(p, Clock::now()) != leaderboard_content::Pill::none;
        QCOMPARE(int(pillLabels.size()), expectedPills);
        // The card's chips: an 11 px icon and the overline text, on a wash of their colour, in
        // a row that wraps.
        const auto metaChips = visible<TintPill>(list, QStringLiteral("metaChip"));
        QVERIFY(!metaChips.isEmpty());
        const QFont overline = AppTokens::overline(list).font;
        for (TintPill* chip : metaChips) {
            QCOMPARE(chip->iconSize(), 11.0);
            QCOMPARE(chip->textFont().pixelSize(), overline.pixelSize());
            QCOMPARE(chip->textFont().weight(), overline.weight());
            QCOMPARE(chip->textFont().letterSpacing(), overline.letterSpacing());
        }
        QVERIFY(dynamic_cast<ChipFlowLayout*>(metaChips.first()->parentWidget()->layout()));
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("mocks_") + theme));

        QTest::mouseClick(visible<Tappable>(list, QStringLiteral("paperCard")).value(0), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, leaderboard::kRankListRoute);
        QCOMPARE(w.world.opened.last().second.value(leaderboard::kExamIdKey).toString(), QStringLiteral("mock-grand-1"));
    }

    // The tab lies in one column with the page's margins: the heading, the cohort strip and the
    // series' cards start on one line, and a lone card takes its column's share of the row, at
    // the narrow window as at a wide one.
    void seriesShareTheColumnWithTheHeading_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1180x780") << QSize(1180, 780);
    }
    void seriesShareTheColumnWithTheHeading() {
        QFETCH(QSize, size);
        LeaderboardWorld w(false);
        QVERIFY(w.world.ready());
        w.world.window()->resize(size);
        // As the dashboard shows it: the tab with no page under it, so no back button.
        w.world.open(kTabRoute);
        startTask(QStringLiteral("test tab alone"), leaderboardTabAlone(w.world.navigator()));
        QTest::qWait(300);
        auto* screen = w.page<LeaderBoardCategoryScreen>();
        QVERIFY(screen);
        QVERIFY(settlesOn(screen, {"Grand mocks"}));
        QTest::qWait(200);
        QVERIFY(w.world.shot(QStringLiteral("categories_column_%1x%2").arg(size.width()).arg(size.height())));
        const auto box = [screen](const QWidget* part) { return QRect(part->mapTo(screen, QPoint()), part->size()); };
        auto* title = visible<KitText>(screen, QStringLiteral("pageTitle")).value(0);
        auto* strip = visible<QWidget>(screen, QStringLiteral("cohortStrip")).value(0);
        auto* tile = visible<Tappable>(screen, QStringLiteral("categoryTile")).value(0);
        QVERIFY(title && strip && tile);
        QVERIFY(visible<QWidget>(screen, QStringLiteral("backButton")).isEmpty());
        const QString seen = QStringLiteral("heading at %1, strip %2..%3, card %4..%5 in a page %6 wide")
                                 .arg(box(title).left()).arg(box(strip).left()).arg(box(strip).right())
                                 .arg(box(tile).left()).arg(box(tile).right()).arg(screen->width());
        QVERIFY2(box(strip).left() >= 16, qPrintable(seen));
        QVERIFY2(box(title).left() == box(strip).left(), qPrintable(seen));
        QVERIFY2(box(tile).left() == box(strip).left(), qPrintable(seen));
        // Three cards to a row at most, 8 between them: one card is at least a third of it.
        QVERIFY2(box(tile).width() >= (box(strip).width() - 2 * 8) / 3, qPrintable(seen));
        QVERIFY2(box(tile).right() <= box(strip).right(), qPrintable(seen));
    }

    // A mock whose ranks are out: the stats strip, the podium and the anonymous rows; one still
    // in its window: the countdown page.
    // The series failing to load (the server answering 503) says so, not "no declared results";
    // its retry, with the server back, lists the series.
    void aFailedLoadSaysSoAndRetries() {
        LeaderboardWorld w(false);
        QVERIFY(w.world.ready());
        const QString root = ServiceRoots::apiRoot();
        const QString admin = root.left(root.lastIndexOf(QLatin1Char('/')));
        const auto faults = [&](const QByteArray& method, const QByteArray& body) {
            awaitTask(resilient_http_shim::send(method, QUrl(admin + QStringLiteral("/__sandbox/faults")),
                                                HttpHeaders{{"Content-Type", "application/json"}}, body));
        };
        faults("POST", R"({"path_prefix": "/api/getLeaderBoardCategory", "mode": "503", "count": 1000})");
        w.world.open(kTabRoute);
        auto* screen = w.page<LeaderBoardCategoryScreen>();
        QVERIFY(screen);
        const bool failedShown = SandboxScreenWorld::waitFor([&] { return visible<EmptyState>(screen, QStringLiteral("failedState")).size() == 1; }, 20000);
        QVERIFY(failedShown);
        QVERIFY(textOf(screen, QStringLiteral("cohortFirst")).isEmpty());
        for (KitText* t : screen->findChildren<KitText*>())
            QVERIFY2(!t->isVisibleTo(screen) || !t->text().contains(QStringLiteral("No mocks with declared results")), qPrintable(t->text()));
        w.world.shot(QStringLiteral("leaderboard_failed_light"));
        faults("DELETE", {});
        auto* retry = screen->findChild<QWidget*>(QStringLiteral("retryCategories"));
        QVERIFY(retry && retry->isVisibleTo(screen));
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return tileTitles(screen) == QStringList{QStringLiteral("Grand mocks")}; }));
    }

    void scheduledMockLeaderboard_data() { theme_data(); }
    void scheduledMockLeaderboard() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        LeaderboardWorld w(dark);
        QVERIFY(w.world.ready());
        // Every seeded mock is open now: the sectional one is moved to have closed a week ago,
        // its ranks out.
        QString base = w.world.apiRoot().toString();
        base.chop(4);  // the API root without "/api"
        const HttpReply moved = awaitTask(resilient_http_shim::send("POST", QUrl(base + QStringLiteral("/__sandbox/mocks/window")),
                                                                     HttpHeaders{{"Content-Type", "application/json"}},
                                                                     R"({"exam":"mock-sectional-1","opens_in_days":-10,"closes_in_days":-7})"));
        QCOMPARE(moved.statusCode, 200);
        const QList<MockScheduleData> schedules = awaitTask(MockScheduleService().list(10));
        const MockScheduleData declared = scheduleByStatus(schedules, QStringLiteral("results_declared"));
        QVERIFY(!declared.id.isEmpty());
        w.world.open(mock_catalogue::kLeaderboardRoute, QVariantMap{{QStringLiteral("schedule"), QVariant::fromValue(declared)}});
        MockLeaderboardScreen* board = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (board = w.page<MockLeaderboardScreen>()) && !board->loading(); }));
        QCOMPARE(textOf(board, QStringLiteral("pageTitle")), QStringLiteral("Leaderboard - ") + declared.displayName);
        QCOMPARE(visible<QWidget>(board, QStringLiteral("statsStrip")).size(), 1);
        // Each caption of the strip stands on one line, never broken inside its word.
        for (KitText* caption : visible<QWidget>(board, QStringLiteral("statsStrip")).first()->findChildren<KitText*>())
            QVERIFY2(caption->width() >= caption->sizeHint().width(), qPrintable(caption->text()));
        QCOMPARE(visible<QWidget>(board, QStringLiteral("podium")).size(), 1);
        QVERIFY(!visible<QWidget>(board, QStringLiteral("rankRow")).isEmpty());
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("mock_board_") + theme));
        // The ranking column fills the page inside its 16 px inset up to its 760 px cap, centred
        // past it; it never shrinks to its content's natural width.
        auto* column = board->findChild<QWidget*>(QStringLiteral("boardColumn"));
        QVERIFY(column);
        QWidget* body = column->parentWidget();
        QCOMPARE(column->width(), 760);
        QVERIFY(qAbs(column->x() - (body->width() - column->x() - column->width())) <= 1);
        w.world.window()->resize(600, 780);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return column->width() < 760; }));
        QCOMPARE(column->width(), body->width() - 2 * 16);
        QCOMPARE(column->x(), 16);
        w.world.window()->resize(1180, 780);
        QTest::keyClick(board, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.page<MockLeaderboardScreen>(); }));

        // A live sitting whose ranks are still to come (one whose paper has declared them shows
        // its board while it is open, as its report shows the rank).
        MockScheduleData live;
        for (const MockScheduleData& s : schedules)
            if (s.visibility.status == QLatin1String("live") && !s.results.rankDeclared) live = s;
        QVERIFY(!live.id.isEmpty());
        w.world.open(mock_catalogue::kLeaderboardRoute, QVariantMap{{QStringLiteral("schedule"), QVariant::fromValue(live)}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (board = w.page<MockLeaderboardScreen>()) && !board->loading(); }));
        const QString line = textOf(board, QStringLiteral("declarationLine"));
        QVERIFY2(line.startsWith(QStringLiteral("Rankings declared in ")), qPrintable(line));
        QVERIFY(w.world.shot(QStringLiteral("mock_board_not_ready_") + theme));
    }

    // The preview card of a mock: closed at first with the summary in its header; Space on the
    // header opens it, the choice is kept for every such card; an exam without a board takes no
    // space.
    void previewCard_data() { theme_data(); }
    void previewCard() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        LeaderboardWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(kPreviewRoute, QVariantMap{{QStringLiteral("examId"), QStringLiteral("mock-grand-1")}});
        LeaderboardPreviewCard* card = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (card = w.page<LeaderboardPreviewCard>()) && !card->loading(); }));
        auto* shell = card->findChild<CollapsibleInsightCard*>();
        QVERIFY(shell && card->preview());
        QCOMPARE(textOf(card, QStringLiteral("insightSubtitle")), leaderboard_content::previewSummary(*card->preview()));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !shell->expanded(); }));
        QVERIFY(!shell->body()->isVisible());
        shell->header()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(shell->header(), Qt::Key_Space);
        QVERIFY(shell->expanded() && shell->body()->isVisible());
        QCOMPARE(Preferences::instance().getBool(QStringLiteral("insights.leaderboard")), std::optional<bool>(true));
        QCOMPARE(visible<QWidget>(card, QStringLiteral("statLine")).size(), 3);
        QCOMPARE(visible<KitText>(card, QStringLiteral("topRowName")).size(), 3);
        // The body's gaps are exactly its own: 4 under the top rows, the 1 px rule, 8 down to the
        // first stat line, 12 from the last one to the position strip; the stat lines add none.
        const auto rows = visible<QWidget>(card, QStringLiteral("topRankRow"));
        const auto stats = visible<QWidget>(card, QStringLiteral("statLine"));
        // BorderLine has no meta-object of its own, so findChild would take any widget.
        BorderLine* rule = nullptr;
        for (QWidget* child : shell->body()->findChildren<QWidget*>())
            if (auto* line = dynamic_cast<BorderLine*>(child); line && !rule) rule = line;
        auto* strip = card->findChild<QWidget*>(QStringLiteral("positionStrip"));
        QVERIFY(rows.size() == 3 && rule && strip);
        const auto bottom = [](const QWidget* w) { return w->y() + w->height(); };
        QCOMPARE(rule->height(), 1);
        QCOMPARE(rule->y() - bottom(rows.last()), 4);
        QCOMPARE(stats.first()->y() - bottom(rule), 8);
        QCOMPARE(strip->y() - bottom(stats.last()), 12);
        for (QWidget* stat : stats) {
            QRect texts;
            for (auto* text : stat->findChildren<KitText*>()) texts |= text->geometry();
            QCOMPARE(texts.top(), 0);
            QCOMPARE(texts.height(), stat->height());
        }
        QVERIFY(w.world.shot(QStringLiteral("preview_card_") + theme));

        w.world.open(kPreviewRoute, QVariantMap{{QStringLiteral("examId"), QStringLiteral("no-such-exam")}});
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* c : w.world.window()->findChildren<LeaderboardPreviewCard*>())
                if (c != card && !c->loading()) return !c->isVisible();
            return false;
        }));
    }

    // The strip under the figures: green with a star once the student's best reaches the top 10 %
    // mark (the mark itself included), the accent with a flag below it, in either theme.
    void positionStripTone_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("best");
        QTest::addColumn<bool>("inTop10");
        for (bool dark : {false, true}) {
            const char* theme = dark ? "dark" : "light";
            QTest::addRow("%s: below the mark", theme) << dark << 118 << false;
            QTest::addRow("%s: at the mark", theme) << dark << 141 << true;
            QTest::addRow("%s: above it", theme) << dark << 170 << true;
        }
    }
    void positionStripTone() {
        QFETCH(bool, dark);
        QFETCH(int, best);
        QFETCH(bool, inTop10);
        LeaderboardWorld w(dark);
        QVERIFY(w.world.ready());
        testing_support::FakeTransport fake;
        const Json preview{{"success", true}, {"available", true}, {"total_attempters", 1240}, {"avg_score", 92}, {"median_score", 95},
                           {"top10_threshold", 141}, {"max_score", 200}, {"top3", Json::array()}, {"your_best", best}, {"your_rank", 233}};
        fake.on("GET", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/student/exam/mock-tone/leaderboard-preview")).path(),
                testing_support::FakeTransport::Answer::json(200, QByteArray::fromStdString(preview.dump())));
        w.world.open(kPreviewRoute, QVariantMap{{QStringLiteral("examId"), QStringLiteral("mock-tone")}});
        LeaderboardPreviewCard* card = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (card = w.page<LeaderboardPreviewCard>()) && !card->loading(); }));
        auto* strip = card->findChild<TintBox*>(QStringLiteral("positionStrip"));
        QVERIFY(strip);
        auto* icon = strip->findChild<KitIconView*>();
        QVERIFY(icon);
        const QColor tone = inTop10 ? QColor(0x15, 0x80, 0x3D) : AppTokens::accent(strip);
        QCOMPARE(strip->color(), tone);
        QCOMPARE(icon->name(), inTop10 ? QStringLiteral("star") : QStringLiteral("flag"));
        QCOMPARE(icon->color(), tone);
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("positionSecond"))->text(),
                 inTop10 ? QStringLiteral("You're already in the top 10% on this exam.") : QStringLiteral("+23 marks to break into the top 10%."));
    }
};

REGISTER_TEST(LeaderboardScreensTest);
#include "leaderboard_screens_test.moc"
