/*
 * Opens the bookmarks hub, the error book and the search overlay with the tutor's routes
 * registered beside theirs, and checks that the Ask button appears on each and that its sheet
 * carries that screen's context. A world object puts the stores and services in the scope and
 * registers the modules before a test opens a route. The test then waits for the screen to load,
 * taps the button and reads the context from the sheet or from the shared context board. Button
 * placement is checked too, including at the largest text size. A test skips itself when the
 * sandbox is not available.
 */
#include <QAbstractButton>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/services/platform/platform_http.h"
#include "app/modules/error_book/error_book.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/view/error_book_screen.h"
#include "app/modules/error_book/view/error_book_tour.h"
#include "app/modules/global_search/view/global_search_overlay.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_ask_sheet.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/modules/unified_bookmarks/store/unified_bookmarks_hub_store.h"
#include "app/modules/unified_bookmarks/view/bookmarks_hub_tour.h"
#include "app/modules/unified_bookmarks/view/unified_bookmarks_screen.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

namespace tutor_module {
// Declared by hand instead of through a header, so the signature has to match the module's own
// definition or the link fails.
void registerModule(ModuleRegistry& registry);
}
namespace unified_bookmarks_module {
void registerModule(ModuleRegistry& registry);
}
namespace error_book_module {
void registerModule(ModuleRegistry& registry);
}
namespace global_search_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

// Feature screens with the tutor's route rows beside theirs, as in the app: each screen lays the
// tutor's Ask button over itself by route name and publishes its own context.
struct AskScreensWorld {
    testing_support::SandboxScreenWorld world;
    // Qt parent of the stores, the services and the board. It is released by hand in the
    // destructor, after the pages that use them are gone.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    // Belongs to owner and stays null when the sandbox is not ready, so a test must check
    // world.ready() before touching it.
    DuzeriContextBoard* board = nullptr;

    explicit AskScreensWorld(bool dark = false, QSize size = {1000, 800}) : world(QStringLiteral("tutor"), dark, size) {
        // Leaves the scope and the routes unset. A test therefore checks ready() straight after
        // construction and skips before opening anything.
        if (!world.ready()) return;
        world.scope()->provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), new DuzeriStore(DuzeriService(), owner.get()));
        board = new DuzeriContextBoard(owner.get());
        world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        world.scope()->provideInstance<UnifiedBookmarksService>(QStringLiteral("UnifiedBookmarksService"),
                                                                new UnifiedBookmarksService(PlatformHttp(), nullptr, nullptr, owner.get()));
        world.scope()->provideInstance<ErrorBookService>(QStringLiteral("ErrorBookService"), new ErrorBookService(ErrorBookApi(), owner.get()));
        // Both tours are marked as taken before any page opens, so that neither is still due when
        // the hub or the book is shown and the clicks go to the screen itself.
        WalkthroughService::instance().markTaken(QString::fromLatin1(BookmarksHubTour::kTourId));
        WalkthroughService::instance().markTaken(QString::fromLatin1(ErrorBookTour::kTourId));
        // The registry needs a place to collect startup steps, but nothing here runs them. Of what
        // the modules register, only the routes are used.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        tutor_module::registerModule(registry);
        unified_bookmarks_module::registerModule(registry);
        error_book_module::registerModule(registry);
        global_search_module::registerModule(registry);
        // The registry and the steps end with this constructor, so the rows have to be handed to
        // the world here.
        world.useRoutes(registry.routes());
    }
    // Teardown order matters: the pages go first, then the event loop runs for 30 ms so that work
    // they left pending can finish, and then the objects they were using are deleted. The world is
    // a member, so it is still alive throughout this body.
    ~AskScreensWorld() {
        // The predicate accepts no page, so popUntil finds none to stop at.
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
    }
    // Null until a sheet is open, which is what the tests poll for after the tap that should open
    // it.
    DuzeriAskSheet* sheet() const { return world.window()->findChild<DuzeriAskSheet*>(); }
    // The label that tells the student where the tutor thinks they are. It gives an empty string
    // when there is no sheet or label, so a comparison fails with a readable message instead of a
    // crash.
    QString where() const {
        auto* text = sheet() ? sheet()->findChild<KitText*>(QStringLiteral("duzeriAskWhere")) : nullptr;
        return text ? text->text() : QString();
    }
};

}  // namespace

// The Ask button on the screens beyond the home: it comes over the screen by the tutor's route
// name, and the sheet it opens carries that screen's own context.
class DuzeriAskScreensTest : public QObject {
    Q_OBJECT
private slots:
    // The bookmarks hub: the draggable button at the hub's default place; the sheet tells the
    // tutor which type tab is selected.
    void bookmarksHub() {
        AskScreensWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("bookmarksunified"));
        auto* screen = w.world.window()->findChild<UnifiedBookmarksScreen*>();
        QVERIFY(screen);
        // A finished load is not enough: the list must also hold bookmarks, so that the tab is
        // changed on a filled page.
        QVERIFY(w.world.waitFor([&] { return !screen->store()->loading() && !screen->store()->page().bookmarks.isEmpty(); }));
        QTest::mouseClick(screen->findChild<QAbstractButton*>(QStringLiteral("typeChips_mcq")), Qt::LeftButton);
        // Both conditions are needed. Right after the click loading() may still be false from the
        // earlier load, and the tab alone would not show that the new list has arrived.
        QVERIFY(w.world.waitFor([&] { return !screen->store()->loading() && screen->store()->tab() == "mcq"; }));
        DuzeriAware* aware = nullptr;
        // The lookup is repeated on every poll because the button is laid over the screen
        // separately from the screen's own loading. The assignment inside the lambda keeps the
        // found pointer for the steps below.
        QVERIFY(w.world.waitFor([&] { return (aware = screen->findChild<DuzeriAware*>()) != nullptr && aware->isVisible(); }));
        // Gives pending layout time to settle before the position is read.
        QTest::qWait(50);
        const QRect placed = aware->geometry();
        // QRect::right() is x + width - 1, so adding 1 gives the true edge. On a screen 1000 wide
        // the button has to end at 984.
        QCOMPARE(placed.right() + 1, screen->width() - 16);
        // The same correction downwards: on a screen 800 high the button's lower edge is at 670.
        QCOMPARE(placed.bottom() + 1, screen->height() - 130);
        QTest::mouseClick(aware->button(), Qt::LeftButton);
        // The first tap just widens the button. The test waits for the full width, since the next
        // tap aims at the centre of the widened rectangle and is the one that opens the sheet.
        QVERIFY(w.world.waitFor([&] { return aware->button()->expansion() >= 1.0; }));
        // Wide, it still keeps the screen's distance from the right edge.
        QCOMPARE(aware->geometry().right() + 1, screen->width() - 16);
        QTest::mouseClick(aware->button(), Qt::LeftButton, {}, aware->button()->rect().center());
        QVERIFY(w.world.waitFor([&] { return w.sheet() != nullptr; }));
        // The context uses its own screen name, which differs from the route name
        // "bookmarksunified" opened above.
        QCOMPARE(w.sheet()->context().screen, QStringLiteral("bookmarks"));
        QCOMPARE(w.where(), QStringLiteral("Bookmarks"));
        // The tab lies at the top level of the JSON. The empty default turns a missing key into a
        // failed comparison.
        QCOMPARE(w.sheet()->context().toJson().value("tab", std::string()), std::string("mcq"));
        QVERIFY(w.world.shot(QStringLiteral("ask_bookmarks_light")));
    }

    // The error book: the always-wide button in the book's corner, no dragging; one tap opens the
    // sheet with the book's context.
    void errorBook() {
        AskScreensWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(error_book::kBookRoute, QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}});
        auto* screen = w.world.window()->findChild<ErrorBookScreen*>();
        QVERIFY(screen);
        QVERIFY(w.world.waitFor([&] { return !screen->store()->loading(); }));
        DuzeriFloatingButton* button = nullptr;
        QVERIFY(w.world.waitFor([&] { return (button = screen->findChild<DuzeriFloatingButton*>()) != nullptr && button->isVisible(); }));
        // No DuzeriAware may exist here: that is the draggable holder used on the hub, while the
        // book has the plain floating button.
        QVERIFY(screen->findChild<DuzeriAware*>() == nullptr);
        // Already fully wide, so the single tap below is enough to open the sheet.
        QCOMPARE(button->expansion(), 1.0);
        QVERIFY(screen->rect().contains(button->geometry()));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(w.world.waitFor([&] { return w.sheet() != nullptr; }));
        QCOMPARE(w.sheet()->context().screen, QStringLiteral("error_book"));
        // Just the beginning is fixed, since the rest of the label depends on what the book shows.
        // On failure the whole label is printed.
        QVERIFY2(w.where().startsWith(QStringLiteral("Error Book · ")), qPrintable(w.where()));
        QVERIFY(w.world.shot(QStringLiteral("ask_error_book_light")));
    }

    // At the largest text size the book's Ask button holds its whole label, stands inside the
    // screen, and leaves the end of the page's text clear (it was built before it had a place
    // and kept the width of the smallest text, its label cut at its edge).
    void errorBookAtTheLargestTextSize_data() {
        // The two rows pair a theme with a width instead of crossing them. The screenshot name
        // depends on the theme alone, so a further row with the same theme would reuse a name.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        QTest::newRow("light, narrow") << false << QSize(820, 720);
        QTest::newRow("dark, wide") << true << QSize(1280, 720);
    }
    void errorBookAtTheLargestTextSize() {
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        AskScreensWorld w(dark, size);
        if (!w.world.ready()) QSKIP("sandbox not available");
        // Set before the route opens, so the screen and its button are built at 1.75 from the
        // start.
        theme_context::setTextScale(w.world.window(), 1.75);
        w.world.open(error_book::kBookRoute, QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}});
        auto* screen = w.world.window()->findChild<ErrorBookScreen*>();
        QVERIFY(screen);
        QVERIFY(w.world.waitFor([&] { return !screen->store()->loading(); }));
        DuzeriFloatingButton* button = nullptr;
        QVERIFY(w.world.waitFor([&] { return (button = screen->findChild<DuzeriFloatingButton*>()) != nullptr && button->isVisible(); }));
        QTest::qWait(50);
        // Measured with the font resolved for this button, so the text scale is part of the
        // expected width.
        const QFontMetrics label(AppTokens::base(button, 700, 13).font);
        // The least width that holds the label: for a label measured at 150 the button must be at
        // least kSide + 146 wide.
        const int labelRoom = DuzeriFloatingButton::kSide - 4 + label.horizontalAdvance(QStringLiteral("Ask Duzeri"));
        QVERIFY2(button->width() >= labelRoom, qPrintable(QStringLiteral("%1 < %2").arg(button->width()).arg(labelRoom)));
        QVERIFY(screen->rect().contains(button->geometry()));
        QCOMPARE(button->geometry().right() + 1, screen->width() - 16);
        // Every text of the page lies clear of the button once the page is scrolled to its end.
        if (auto* scroll = screen->findChild<QScrollArea*>()) scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // Lets the scroll and any layout it causes take effect before positions are read.
        QCoreApplication::processEvents();
        // The button and the texts sit at different depths of the widget tree, so both are mapped
        // to the screen's coordinates before they are compared.
        const QRect pill(button->mapTo(screen, QPoint(0, 0)), button->size());
        for (KitText* text : screen->findChildren<KitText*>()) {
            // The button's own label would always overlap it and is left out, as are hidden and
            // empty texts. Text scrolled out of view still counts as visible in Qt, so it is
            // compared at its mapped place.
            if (!text->isVisible() || text->text().isEmpty() || button->isAncestorOf(text)) continue;
            const QRect at(text->mapTo(screen, QPoint(0, 0)), text->size());
            QVERIFY2(!at.intersects(pill), qPrintable(text->text().left(40)));
        }
        QVERIFY(w.world.shot(dark ? QStringLiteral("ask_error_book_175_dark") : QStringLiteral("ask_error_book_175_light")));
    }

    // The search overlay: the sheet names what is being searched for, as it is typed.
    void searchOverlay() {
        AskScreensWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.world.window()->findChild<GlobalSearchOverlay*>();
        QVERIFY(overlay);
        // The board has no current context until the overlay publishes one, so the pointer is
        // tested before its screen name is read.
        QVERIFY(w.world.waitFor([&] { return w.board->current() && w.board->current()->screen == QStringLiteral("global_search"); }));
        QCOMPARE(w.board->current()->summary, QStringLiteral("Search"));
        QTest::keyClicks(overlay->field()->lineEdit(), QStringLiteral("  mitral stenosis "));
        // The spaces typed around the words are trimmed in both the summary and the query. There
        // is no wait here, so the overlay has to publish its context as the keys arrive.
        QCOMPARE(w.board->current()->summary, QStringLiteral("Search · \"mitral stenosis\""));
        QCOMPARE(w.board->current()->toJson().value("query", std::string()), std::string("mitral stenosis"));
        DuzeriAware* aware = nullptr;
        QVERIFY(w.world.waitFor([&] { return (aware = overlay->findChild<DuzeriAware*>()) != nullptr && aware->isVisible(); }));
        QTest::mouseClick(aware->button(), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return aware->button()->expansion() >= 1.0; }));
        QTest::mouseClick(aware->button(), Qt::LeftButton, {}, aware->button()->rect().center());
        QVERIFY(w.world.waitFor([&] { return w.sheet() != nullptr; }));
        QCOMPARE(w.sheet()->context().screen, QStringLiteral("global_search"));
    }
};
// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code is missing at link time.
REGISTER_TEST(DuzeriAskScreensTest);
#include "duzeri_ask_screens_test.moc"
