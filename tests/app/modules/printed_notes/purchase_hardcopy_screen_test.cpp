/*
 * Opens the purchase hardcopy page in the sandbox with scripted replies to its catalogue request,
 * then reads prices, button labels and colours back from the visible widgets. Each test builds its
 * own GridWorld and must call open() first, because that sets the screen pointer the other helpers
 * search under. Data runs from the scripted JSON through the page's store to the cards; clicks on
 * the toggles fill the cart, which feeds the tray and the map from handOver(). Widgets are looked
 * up again for each check, so a rebuilt view is not read through an old pointer.
 */
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/modules/printed_notes/store/hardcopy_store.h"
#include "app/modules/printed_notes/view/purchase_hardcopy_screen.h"
#include "tests/app/modules/printed_notes/shop_screen_probe.h"
#include "tests/support/test_registry.h"

namespace {

using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;
using namespace shop_probe;

// The prices lie on either side of a thousand, so grouping shows on one card only, and they add up
// to 2000. Only the first book has a breadth.
const char* kTwoBooks = R"([{"_id":"a","bookName":"Cardiology","bookType":"Printed notes","price":1200,"breadth":21},
                            {"_id":"b","bookName":"Nephrology","bookType":"Printed notes","price":800}])";

struct GridWorld : ShopWorld {
    PurchaseHardcopyScreen* screen = nullptr;
    // start() has to run first because it creates the fake, and the replies are scripted before
    // the page opens and can ask for them. False means the sandbox did not start, another page is
    // on top, or the load did not finish in time.
    bool open(QList<FakeTransport::Answer> replies) {
        if (!start()) return false;
        fake->on("GET", QStringLiteral("/api/getAllBook"), replies);
        world.open(QStringLiteral("purchasehardcopy"));
        screen = top<PurchaseHardcopyScreen>();
        return screen && SandboxScreenWorld::waitFor([&] { return !screen->store()->isLoading(); });
    }
    QStringList named(const QString& name) {
        QStringList out;
        for (KitText* t : shown<KitText>(screen, name)) out << t->text();
        return out;
    }
    // Waits until more than card toggles are on show, as cards may appear after loading ends. On a
    // timeout value() gives null, not an out-of-range read.
    sheet_parts::CtaButton* toggle(int card) {
        SandboxScreenWorld::waitFor([&] { return shown<sheet_parts::CtaButton>(screen, QStringLiteral("toggleBook")).size() > card; }, 3000);
        return shown<sheet_parts::CtaButton>(screen, QStringLiteral("toggleBook")).value(card);
    }
    bool trayShown() { return !shown<QWidget>(screen, QStringLiteral("cartTray")).isEmpty(); }
};

}  // namespace

// The older shop window against scripted catalogues: grouped prices on the cards and plain ones
// in the tray, the toggle and the tray's remove, the hand-over, and the error and empty views.
class PurchaseHardcopyScreenTest : public QObject {
    Q_OBJECT
private slots:
    void cartAndTray() {
        GridWorld w;
        QVERIFY(w.open({FakeTransport::Answer::json(200, kTwoBooks)}));
        QTRY_COMPARE(w.named(QStringLiteral("cardPrice")), (QStringList{"₹1,200", "₹800"}));
        QVERIFY(!w.trayShown());
        QVERIFY(w.toggle(0));
        QCOMPARE(w.toggle(0)->accessibleName(), QStringLiteral("Add Cardiology"));
        QCOMPARE(w.toggle(0)->labelColour(), AppTokens::accent(w.screen));
        w.toggle(0)->click();  // Add, then Added: the cart is empty again
        QTRY_VERIFY(w.trayShown());
        QCOMPARE(w.toggle(0)->accessibleName(), QStringLiteral("Remove Cardiology"));
        QCOMPARE(w.toggle(0)->label(), QStringLiteral("Added"));
        QCOMPARE(w.toggle(0)->labelColour(), AppTokens::success(w.screen));
        w.toggle(0)->click();
        QTRY_VERIFY(!w.trayShown());
        QVERIFY(w.screen->cart().isEmpty());
        w.toggle(0)->click();
        w.toggle(1)->click();
        QTRY_COMPARE(w.named(QStringLiteral("trayPrice")), (QStringList{"₹1200", "₹800"}));
        QCOMPARE(w.named(QStringLiteral("trayTotal")), QStringList{QStringLiteral("₹2000 (GST Included)")});
        const QVariantMap handed = w.screen->handOver();
        QCOMPARE(handed.value(QStringLiteral("totalPrice")).toLongLong(), qint64(2000));
        const QVariantList books = handed.value(QStringLiteral("books")).toList();
        QCOMPARE(books.size(), 2);
        QCOMPARE(books[0].toMap().value(QStringLiteral("id")).toString(), QStringLiteral("a"));
        // The catalogue's breadth of 21 is handed over under the key width.
        QCOMPARE(books[0].toMap().value(QStringLiteral("width")).toDouble(), 21.0);
        QCOMPARE(books[1].toMap().value(QStringLiteral("price")).toLongLong(), qint64(800));
        // The tray's remove control takes a book out; the last one hides the tray.
        QVERIFY(button(w.screen, QStringLiteral("Remove Nephrology")));
        // The search stays inside the tray because the card toggle of a book in the cart has the
        // same accessible name, such as "Remove Cardiology".
        for (const char* name : {"Remove Nephrology", "Remove Cardiology"}) {
            sheet_parts::CtaButton* remove = nullptr;
            for (auto* b : shown<sheet_parts::CtaButton>(w.screen->findChild<QWidget*>(QStringLiteral("cartTray"))))
                if (b->accessibleName() == QLatin1String(name)) remove = b;
            QVERIFY(remove);
            remove->click();
            // Lets work queued by the click run before the next pass looks up the tray again.
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(!w.trayShown());
    }

    // A refused load shows the error with the client's text; Retry brings the grid back with
    // nothing in the cart. An empty list is no error.
    void errorThenRetry() {
        GridWorld w;
        // The answers are used in turn: the opening load gets the 404 and Retry gets the two
        // books.
        QVERIFY(w.open({FakeTransport::Answer::json(404, "{}"), FakeTransport::Answer::json(200, kTwoBooks)}));
        QTRY_VERIFY(w.screen->store()->error().has_value());
        QCOMPARE(*w.screen->store()->error(), QStringLiteral("Exception: Failed to fetch books"));
        QTRY_COMPARE(panelTexts(w.screen), QStringList{QStringLiteral("Error\nException: Failed to fetch books")});
        QVERIFY(button(w.screen, QStringLiteral("Retry")));
        button(w.screen, QStringLiteral("Retry"))->click();
        // Not loading is also true while the error is showing, so the book count is waited for as
        // well.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen->store()->books().size() == 2 && !w.screen->store()->isLoading(); }));
        QVERIFY(!w.screen->store()->error());
        QVERIFY(w.toggle(1));
        QCOMPARE(w.toggle(1)->accessibleName(), QStringLiteral("Add Nephrology"));
        QVERIFY(!w.trayShown());
        QCOMPARE(w.screen->store()->toString(), QStringLiteral("isLoading: false,\nbooks: 2,\nerror: null"));
    }

    void emptyCatalogue() {
        GridWorld w;
        QVERIFY(w.open({FakeTransport::Answer::json(200, "[]")}));
        // The error view uses the same panel text name, so the store's missing error is what tells
        // the two cases apart.
        QTRY_COMPARE(panelTexts(w.screen), QStringList{QStringLiteral("No books available")});
        QVERIFY(!w.screen->store()->error());
    }
};

REGISTER_TEST(PurchaseHardcopyScreenTest);
#include "purchase_hardcopy_screen_test.moc"
