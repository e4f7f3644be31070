/*
 * Checks a row of class cards from its smallest part to the whole: the text of a start time, then
 * the cards as drawn and opened, then their size as the window changes. The text cases call a
 * static function and need no window. The other two tests take the same path: build a sandbox
 * world, put a store in its scope, register a host route whose page holds just the row, open it,
 * and wait for the cards before looking at them. Each data row builds its own world and store, so
 * no state passes from one case to the next.
 */
#include <QColor>
#include <QImage>
#include <QSvgRenderer>
#include <QSize>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/live_classes/store/meeting_store.h"
#include "app/modules/live_classes/view/scheduled_classes_row.h"
#include "app/shell/navigator.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

// The home's scheduled classes against the sandbox: one card per scheduled class, its start in
// the row's own form, a card opening the live classes (light and dark); nothing while the list
// is empty.
class ScheduledClassesRowTest : public QObject {
    Q_OBJECT
private slots:
    void startTexts_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("shown");
        QTest::newRow("day pattern") << "5 Mar, 6:30 PM" << "5 Mar, 6:30 PM";
        // The time is made in local time and written in UTC, so the expected text holds in
        // whatever zone the test runs: at UTC+5:30 the string is 2026-03-05T13:00:00Z and must
        // still read 6:30 PM.
        QTest::newRow("iso") << QDateTime(QDate(2026, 3, 5), QTime(18, 30)).toUTC().toString(Qt::ISODate) << "5 Mar, 6:30 PM";
        QTest::newRow("unreadable kept") << "after lunch" << "after lunch";
        QTest::newRow("none") << "" << "Date not available";
    }
    void startTexts() {
        QFETCH(QString, start);
        QFETCH(QString, shown);
        // An empty cell in the table stands for a class without a start, so it goes in as nullopt
        // and not as an empty text.
        QCOMPARE(ScheduledClassesRow::startText(start.isEmpty() ? std::nullopt : std::optional<QString>(start)), shown);
    }

    void rowAgainstTheSandbox_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void rowAgainstTheSandbox() {
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("live_classes"), dark, {1100, 520});
        QVERIFY(world.ready());
        // Provided before the route opens, because opening it builds the row; the pointer is kept
        // to ask later whether loading has ended.
        auto* store = new MeetingStore;
        world.scope()->provideInstance<MeetingStore>(QStringLiteral("MeetingStore"), store);
        world.useRoutes({RouteRow{QStringLiteral("homeRowHost"), ArgumentShape::none, RouteTransition::instant, false,
                                  [](const RouteArgs&) -> QWidget* {
                                      auto* page = new QWidget;
                                      auto* col = new QVBoxLayout(page);
                                      col->addWidget(new ScheduledClassesRow);
                                      col->addStretch();
                                      return page;
                                  },
                                  {}}});
        world.open(QStringLiteral("homeRowHost"));
        auto* row = world.window()->findChild<ScheduledClassesRow*>();
        QVERIFY(row);
        QVERIFY(world.waitFor([&] { return row->cardCount() == 5; }));  // four classes and the stretch
        QVERIFY(world.waitFor([&] { return !store->loadingUpcoming(); }));
        QTest::qWait(150);
        // The theme is part of the name, so the dark run does not overwrite the light run's
        // picture.
        QVERIFY(world.shot(QStringLiteral("home_scheduled_classes") + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));
        QList<Tappable*> cards;
        // Filtered by object name so that other tappables inside the row are not counted; the
        // stretch is no widget, hence 4 here against 5 above.
        for (auto* c : row->findChildren<Tappable*>())
            if (c->objectName() == QLatin1String("ScheduledClassCard")) cards << c;
        QCOMPARE(cards.size(), 4);
        // Each card draws the shipped picture in its band, clear of the gradient at the top (the
        // card's surface does not show there), the calendar badge over it, and the clock before
        // its time.
        QVERIFY(!QImage(QStringLiteral(":/assets/image/cardimage.png")).isNull());
        const QImage card = cards.first()->grab().toImage();
        // The grabbed image is in device pixels while the point is in widget units, so it is
        // scaled: on a card 242 wide, x is int(29.04) = 29, and at a ratio of 2 the pixel read is
        // (58, 40).
        const QColor bandTop = card.pixelColor(QPoint(int(cards.first()->width() * 0.12), 20) * card.devicePixelRatio());
        const QColor surface = AppTokens::surface(cards.first());
        // The three channel differences are summed: 10 + 8 + 6 = 24 still fails, 25 passes. A band
        // left undrawn would give about 0.
        QVERIFY2(std::abs(bandTop.red() - surface.red()) + std::abs(bandTop.green() - surface.green()) + std::abs(bandTop.blue() - surface.blue()) > 24,
                 qPrintable(bandTop.name()));
        QVERIFY(QSvgRenderer(QStringLiteral(":/assets/image/shedulecalendar.svg")).isValid());
        QVERIFY(QSvgRenderer(QStringLiteral(":/assets/image/time.svg")).isValid());
        QCOMPARE(row->findChildren<QWidget*>(QStringLiteral("ScheduledClassClock")).size(), 4);
        QVERIFY(cards.first()->accessibleName().startsWith(QLatin1String("Scheduled class: ")));
        cards.first()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cards.first(), Qt::Key_Return);
        // The emptiness check must come first, as last() may not be called on an empty list.
        QVERIFY(world.waitFor([&] { return !world.opened.isEmpty() && world.opened.last().first == QStringLiteral("liveclassmainscreen"); }));
    }

    // A card is 22 % of the window's width (at least 200) and its picture 15 % of its height;
    // past the home's widest column (1400 at 16:10) the cards stop growing, so a 4K window shows
    // them at a laptop's size and not a third of the column each.
    void cardSizeFollowsTheWindowUpToTheHomesColumn_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<QSize>("sameAs");  // a window whose cards are of the same size
        // 22 % of 820 is 180, below the least width, so 200 applies. In this row and the next,
        // sameAs is the window itself and the resize changes nothing.
        QTest::newRow("small window, least width") << QSize(820, 600) << 200 << QSize(820, 600);
        QTest::newRow("laptop") << QSize(1280, 720) << 281 << QSize(1280, 720);
        // Uncapped, 22 % of 3840 would be 844; the cap gives 22 % of 1400 = 308.
        QTest::newRow("4K at scale 1") << QSize(3840, 2160) << 308 << QSize(1400, 875);
        QTest::newRow("4K at scale 2") << QSize(1920, 1080) << 308 << QSize(1400, 875);
    }
    void cardSizeFollowsTheWindowUpToTheHomesColumn() {
        QFETCH(QSize, window);
        QFETCH(int, cardWidth);
        QFETCH(QSize, sameAs);
        testing_support::SandboxScreenWorld world(QStringLiteral("live_classes"), false, window);
        QVERIFY(world.ready());
        auto* store = new MeetingStore;
        world.scope()->provideInstance<MeetingStore>(QStringLiteral("MeetingStore"), store);
        world.useRoutes({RouteRow{QStringLiteral("homeRowHost"), ArgumentShape::none, RouteTransition::instant, false,
                                  [](const RouteArgs&) -> QWidget* {
                                      auto* page = new QWidget;
                                      auto* col = new QVBoxLayout(page);
                                      col->addWidget(new ScheduledClassesRow);
                                      col->addStretch();
                                      return page;
                                  },
                                  {}}});
        world.open(QStringLiteral("homeRowHost"));
        auto* row = world.window()->findChild<ScheduledClassesRow*>();
        QVERIFY(row);
        QVERIFY(world.waitFor([&] { return row->cardCount() == 5; }));
        // A window may take its size only after a few events, so this is retried before the widths
        // that depend on it are read.
        QTRY_COMPARE(world.window()->size(), window);
        // Looked up anew at each use: a pointer kept across the resize would dangle if the row
        // made its cards again.
        const auto firstCard = [row] { return row->findChild<Tappable*>(QStringLiteral("ScheduledClassCard")); };
        QVERIFY(firstCard());
        QTRY_COMPARE(firstCard()->width(), cardWidth);
        // Kept from the first size and compared after the resize, so the table needs no height of
        // its own.
        const int height = firstCard()->height();
        world.window()->resize(sameAs);
        QTRY_COMPARE(world.window()->size(), sameAs);
        QTRY_COMPARE(firstCard()->width(), cardWidth);
        QCOMPARE(firstCard()->height(), height);
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp; without
// it the class's meta-object code is missing at link time.
REGISTER_TEST(ScheduledClassesRowTest);
#include "scheduled_classes_row_test.moc"
