/*
 * Scripted HTTP replies drive the catalogue screen from its route to its drawn rows, its cart and
 * the pages it opens. Each test builds its own CatalogueWorld, scripts the list and any showcase
 * bodies through open(), then checks the screen's data and the widgets on show. Replies have to be
 * scripted before the route opens, because open() then waits for loading to finish. Widget checks
 * mostly poll, since drawing can trail the data. The showcase test is one long sequence over a
 * single cart, so each step counts on the cart the step before it left.
 */
#include <QLineEdit>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/printed_notes/view/hardcopy_catalogue_screen.h"
#include "app/modules/printed_notes/view/hardcopy_checkout_screen.h"
#include "app/modules/printed_notes/view/hardcopy_showcase_screen.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/platform/platform_http.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/fake_transport.h"
#include "tests/app/modules/printed_notes/shop_screen_probe.h"
#include "tests/support/test_registry.h"

namespace {

using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;
using namespace shop_probe;

// The list body for books b1 to b<count>, each priced at 100 times its number: books(3) ends with
// b3, "Book 3", 300. Tests rely on this rule when they expect ids, names and fallback prices.
QByteArray books(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(Json{{"_id", "b" + std::to_string(i)}, {"bookName", "Book " + std::to_string(i)}, {"price", 100 * i}});
    return QByteArray::fromStdString(list.dump());
}

// A showcase body that always has 320 pages and two volumes. Passing empty texts and a price of 0
// gives a showcase that has nothing to replace the list's values with.
QByteArray showcase(const char* name, const char* description, qint64 price) {
    const Json book{{"name", name}, {"description", description}, {"price", price}, {"total_page", 320}};
    return QByteArray::fromStdString(
        Json{{"success", true}, {"data", {{"book", book}, {"volumes", Json::array({Json{{"volume_number", 1}}, Json{{"volume_number", 2}}})}}}}.dump());
}

// The `screen` pointer is null until open() has found the page, and it isn't owned here. Use it
// only after open() returned true.
struct CatalogueWorld : ShopWorld {
    HardcopyCatalogueScreen* screen = nullptr;

    // False when the world doesn't start, when the catalogue isn't the top page, or when loading
    // doesn't finish in the wait. Each showcase pair is a book id and the body served for that id.
    bool open(FakeTransport::Answer list, const QList<QPair<QString, QByteArray>>& showcases = {}) {
        if (!start()) return false;
        fake->on("GET", QStringLiteral("/api/getAllBook"), list);
        for (const auto& [id, body] : showcases)
            fake->on("GET", QStringLiteral("/api/book/") + id + QStringLiteral("/showcase"), FakeTransport::Answer::json(200, body));
        world.open(QStringLiteral("hardcopyCatalogue"));
        screen = top<HardcopyCatalogueScreen>();
        return screen && SandboxScreenWorld::waitFor([&] { return !screen->loading(); });
    }
    // Null when no text field is shown, because value(0) on an empty list gives a default pointer.
    // The tests use that to tell whether the field exists.
    KitTextField* search() const { return shown<KitTextField>(screen).value(0); }
};

}  // namespace

// The newer printed-notes catalogue against scripted replies: the list's shapes, the search field
// from six books on, search by name or showcase description, the cart bar and its hand-over.
class HardcopyCatalogueScreenTest : public QObject {
    Q_OBJECT
private slots:
    void replyShapes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");  // empty with `error` set: the error panel
        QTest::addColumn<bool>("error");
        QTest::newRow("bare list") << 200 << books(2) << QStringList{"b1", "b2"} << false;
        QTest::newRow("data list") << 200 << QByteArray::fromStdString(Json{{"data", Json::parse(books(2).toStdString())}}.dump())
                                   << QStringList{"b1", "b2"} << false;
        // A 200 reply without a usable list counts as a failure, unlike the empty list in the last
        // row, which is a valid answer with nothing to sell.
        QTest::newRow("data null") << 200 << QByteArray(R"({"data": null})") << QStringList{} << true;
        QTest::newRow("no data") << 200 << QByteArray(R"({"books": []})") << QStringList{} << true;
        // The body here is a good list, so it's the status alone that has to cause the error.
        QTest::newRow("status 404") << 404 << books(2) << QStringList{} << true;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << QStringList{} << true;
        QTest::newRow("a number") << 200 << QByteArray("7") << QStringList{} << true;
        // Five members go in and two come out: "x" by its "_id" and "y" by its "id". The
        // nameless-id book, the bare number and the empty "_id" are dropped without failing the
        // whole list.
        QTest::newRow("members without an id are dropped, order kept")
            << 200 << QByteArray(R"([{"_id":"x"},{"bookName":"none"},5,{"id":"y"},{"_id":""}])") << QStringList{"x", "y"} << false;
        QTest::newRow("empty list") << 200 << QByteArray("[]") << QStringList{} << false;
    }
    void replyShapes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QFETCH(bool, error);
        CatalogueWorld w;
        QVERIFY(w.open(FakeTransport::Answer::json(status, body)));
        QStringList got;
        for (const CatalogueEntry& e : w.screen->entries()) got << e.id;
        QCOMPARE(got, ids);
        QCOMPARE(w.screen->error().has_value(), error);
        // Taken as a copy before the retry below sends further requests.
        const HttpRequest sent = w.fake->requests.first();
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
        QVERIFY(sent.headers.contains("Authorization"));
        if (error) {
            QTRY_COMPARE(panelTexts(w.screen), QStringList{QStringLiteral("Could not load notes catalogue.")});
            auto* retry = button(w.screen, QStringLiteral("Retry"));
            QVERIFY(retry);
            // Retry asks again; the second reply is a good list.
            w.fake->on("GET", QStringLiteral("/api/getAllBook"), FakeTransport::Answer::json(200, books(1)));
            retry->click();
            // The size is part of the condition because loading may not have begun yet just after
            // the click. The entries were empty before, so one entry proves the second reply was
            // taken in.
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.screen->loading() && w.screen->entries().size() == 1; }));
            QVERIFY(!w.screen->error());
            QTRY_COMPARE(shown<ShopCard>(w.screen, QStringLiteral("catalogueRow")).size(), 1);
        } else if (ids.isEmpty()) {
            QTRY_COMPARE(panelTexts(w.screen), QStringList{QStringLiteral("No hardcopy notes available right now.")});
            QVERIFY(button(w.screen, QStringLiteral("Refresh")));
        } else {
            QTRY_COMPARE(shown<ShopCard>(w.screen, QStringLiteral("catalogueRow")).size(), ids.size());
        }
    }

    // The search field shows from six books on; a text matches the name or the showcase's
    // description, and a text nothing matches says so with the query as typed.
    void search_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("field");
        QTest::newRow("5 books") << 5 << false;
        QTest::newRow("6 books") << 6 << true;
    }
    void search() {
        QFETCH(int, count);
        QFETCH(bool, field);
        CatalogueWorld w;
        FakeTransport::Answer list = FakeTransport::Answer::json(200, books(count));
        QVERIFY(w.open(list));
        // Five books give a null field and six give a real one. The return below keeps the
        // five-book case from using the null pointer.
        QCOMPARE(w.search() != nullptr, field);
        if (!field) return;
        // Spaces around the text and its case are ignored: among "Book 1" to "Book 6" only "Book
        // 3" is left.
        w.search()->lineEdit()->setText(QStringLiteral("  BOOK 3 "));
        QTRY_COMPARE(shown<ShopCard>(w.screen, QStringLiteral("catalogueRow")).size(), 1);
        // No showcase was scripted in this test, so there is no description that could contain
        // this word.
        w.search()->lineEdit()->setText(QStringLiteral("Renal"));
        QTRY_COMPARE(shown<ShopCard>(w.screen, QStringLiteral("catalogueRow")).size(), 0);
        QTRY_COMPARE(panelTexts(w.screen), QStringList{QStringLiteral("No notes match “Renal”")});
        w.search()->lineEdit()->clear();
        QTRY_COMPARE(shown<ShopCard>(w.screen, QStringLiteral("catalogueRow")).size(), count);
    }

    // A showcase's name, price and description replace the list's on the row, in search, in the
    // subtotal and in the hand-over; a showcase price of 0 keeps the list price.
    void showcaseData() {
        CatalogueWorld w;
        QVERIFY(w.open(FakeTransport::Answer::json(200, books(6)),
                       {{QStringLiteral("b2"), showcase("Nephrology set", "Dialysis and renal tubular acidosis", 1499)},
                        {QStringLiteral("b3"), showcase("", "", 0)}}));
        QCOMPARE(w.screen->entries().size(), 6);
        QCOMPARE(w.screen->entries().at(1).name(), QStringLiteral("Nephrology set"));
        // Book b3 is third in the list, so its price falls back to 3 × 100 = 300.
        QCOMPARE(w.screen->entries().at(2).effectivePrice(), qint64(300));
        // This word occurs only in b2's showcase description, so a single row shows that
        // descriptions are searched too.
        w.search()->lineEdit()->setText(QStringLiteral("tubular"));
        QTRY_COMPARE(shown<ShopCard>(w.screen, QStringLiteral("catalogueRow")).size(), 1);
        const QList<ShopCard*> rows = shown<ShopCard>(w.screen, QStringLiteral("catalogueRow"));
        QCOMPARE(rows.first()->accessibleName(), QStringLiteral("Nephrology set"));
        QStringList pills;
        for (KitText* t : shown<KitText>(rows.first())) pills << t->text();
        // The volume pill comes from the length of the showcase's volume list. The price here has
        // no thousands separator, while the cart line below writes ₹1,499.
        QVERIFY2(pills.contains(QStringLiteral("320 pages")) && pills.contains(QStringLiteral("2 vols")) && pills.contains(QStringLiteral("₹1499")),
                 qPrintable(pills.join(u'|')));
        w.search()->lineEdit()->clear();
        QTRY_COMPARE(shown<ShopCard>(w.screen, QStringLiteral("catalogueRow")).size(), 6);

        // The cart: Add twice leaves it as it was; one book, then two; the tail grows under the bar.
        auto* tail = w.screen->findChild<QWidget*>(QStringLiteral("listTail"));
        QCOMPARE(tail->height(), 24);
        // Rows drawn a moment ago show on the next turn of the event loop.
        auto addOf = [&](int row) -> sheet_parts::CtaButton* {
            // Waits for all six rows, so `row` equals the book's place in the list, and looks the
            // button up anew on each call instead of keeping a pointer across a redraw. Only valid
            // while no search is filtering the rows.
            SandboxScreenWorld::waitFor([&] { return shown<ShopCard>(w.screen, QStringLiteral("catalogueRow")).size() == 6; }, 3000);
            const QList<ShopCard*> rows = shown<ShopCard>(w.screen, QStringLiteral("catalogueRow"));
            return row < rows.size() ? rows.at(row)->findChild<sheet_parts::CtaButton*>(QStringLiteral("addToCart")) : nullptr;
        };
        // Reports a missing button as false so that QVERIFY fails the test at the calling line.
        auto press = [&](int row) {
            sheet_parts::CtaButton* b = addOf(row);
            if (b) b->click();
            return b != nullptr;
        };
        // An empty string stands for no cart line on show, which is how the test sees that the bar
        // has gone.
        auto cartLine = [&] { auto l = shown<KitText>(w.screen, QStringLiteral("cartLine")); return l.isEmpty() ? QString() : l.first()->text(); };
        QVERIFY(press(1));
        QTRY_COMPARE(cartLine(), QStringLiteral("1 book · ₹1,499"));
        QTRY_COMPARE(tail->minimumHeight(), 108);
        // The same button takes the book out again, so the line disappears and the tail shrinks
        // from 108 back to 24.
        QVERIFY(press(1));
        QTRY_COMPARE(cartLine(), QString());
        QTRY_COMPARE(tail->minimumHeight(), 24);
        QVERIFY(press(1));
        QVERIFY(press(2));
        // 1499 from b2's showcase plus 300 from b3's list price makes 1799.
        QTRY_COMPARE(cartLine(), QStringLiteral("2 books · ₹1,799"));
        // Called for its wait: the rows must be back on show before the picture is taken.
        QVERIFY(addOf(1));
        QVERIFY(w.world.shot(QStringLiteral("catalogue_cart_light")));
        w.world.window()->resize(800, 600);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen->width() <= 800; }));
        QVERIFY(w.world.shot(QStringLiteral("catalogue_cart_800x600")));
        w.world.window()->resize(900, 760);
        // The button's accessible name follows the cart: "Remove" for a book in it, "Add" for one
        // that isn't. The book part uses the showcase's name where there is one.
        QCOMPARE(addOf(1)->accessibleName(), QStringLiteral("Remove Nephrology set"));
        QCOMPARE(addOf(0)->accessibleName(), QStringLiteral("Add Book 1"));

        // The bar hands the cart over in the order the books were added, the catalogue stays below.
        QCOMPARE(shown<ShopCard>(w.screen, QStringLiteral("cartBar")).size(), 1);
        QTest::mouseClick(shown<ShopCard>(w.screen, QStringLiteral("cartBar")).first(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.onTop<HardcopyCheckoutScreen>(); }));
        auto* checkout = w.world.navigator().topPage()->findChild<HardcopyCheckoutScreen*>();
        // findChild looks only at descendants, so a top page that is itself the checkout needs the
        // cast.
        if (!checkout) checkout = qobject_cast<HardcopyCheckoutScreen*>(w.world.navigator().topPage());
        QStringList names;
        for (const HardcopyCartItem& l : checkout->store()->lines()) names << l.name;
        QCOMPARE(names, (QStringList{"Nephrology set", "Book 3"}));
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen->isVisible(); }));
        // The cart outlives the trip to the checkout and still holds the ids in the order they
        // were added.
        QCOMPARE(w.screen->cart().ids, (QStringList{"b2", "b3"}));
        // The cart keeps ids only, so the entries are passed in to supply names, prices and
        // counts.
        const QVariantList handed = w.screen->cart().handOver(w.screen->entries());
        const QVariantMap first = handed.first().toMap();
        QCOMPARE(first.value(QStringLiteral("name")).toString(), QStringLiteral("Nephrology set"));
        QCOMPARE(first.value(QStringLiteral("price")).toLongLong(), qint64(1499));
        QCOMPARE(first.value(QStringLiteral("volumeCount")).toLongLong(), qint64(2));
        QCOMPARE(first.value(QStringLiteral("pageCount")).toLongLong(), qint64(320));
        QCOMPARE(handed.at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Book 3"));

        // A row opens its product page with the book's id.
        QVERIFY(addOf(0));
        // The position is given because a click without one lands in the middle of the widget.
        QTest::mouseClick(shown<ShopCard>(w.screen, QStringLiteral("catalogueRow")).first(), Qt::LeftButton, {}, QPoint(200, 20));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.onTop<HardcopyShowcaseScreen>(); }));
    }
};

// The .moc include below is needed because a Q_OBJECT class defined in a source file has its
// meta-object code built from that file. Qt finds the test slots through it.
REGISTER_TEST(HardcopyCatalogueScreenTest);
#include "hardcopy_catalogue_screen_test.moc"
