/*
 * The checkout is opened with a cart passed as route arguments, and the texts it draws are
 * compared with sums worked out by hand. The address reply is scripted before the route opens.
 * Expected texts are polled, as the screen may still be drawing, and the checks that something is
 * absent come after a text that proves drawing is done.
 */
#include <QTest>

#include "app/modules/printed_notes/view/hardcopy_checkout_screen.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/printed_notes/shop_screen_probe.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;
using namespace shop_probe;

namespace {

// The summary card's texts in reading order.
QStringList summaryTexts(QWidget* screen) {
    // No card on show gives an empty list, so a polling caller just tries again until the card
    // appears.
    const QList<QWidget*> cards = shown<QWidget>(screen, QStringLiteral("summaryCard"));
    QStringList out;
    if (cards.isEmpty()) return out;
    for (KitText* t : shown<KitText>(cards.first())) out << t->text();
    return out;
}

}  // namespace

// The printed-notes checkout as it draws its cart: the summary's lines (a quantity named from two
// copies on, the delivery speed, the GST split of the total) and the pay button's amount, and
// the empty cart.
class HardcopyCheckoutScreenTest : public QObject {
    Q_OBJECT
private slots:
    void summaryAsDrawn_data() {
        QTest::addColumn<bool>("express");
        // The heading comes first, then label and amount in turn, so a missing or reordered line
        // fails the whole comparison.
        QTest::addColumn<QStringList>("summary");
        QTest::addColumn<QString>("pay");
        // 590 + 590 × 2 = 1770: 1500 before GST and 270 of GST.
        QTest::newRow("standard") << false
                                  << QStringList{"Order summary", "Renal set", "₹590", "Hardcopy notes × 2", "₹1180", "Delivery", "Free",
                                                 "Subtotal (excl. GST)", "₹1500", "GST (18%)", "₹270", "Total payable", "₹1770"}
                                  << "Pay ₹1770 →";
        // 2270 with express: 1924 before GST (2270 ÷ 1.18 = 1923.7) and 346 of GST.
        QTest::newRow("express") << true
                                 << QStringList{"Order summary", "Renal set", "₹590", "Hardcopy notes × 2", "₹1180", "Delivery (Express)", "₹500",
                                                "Subtotal (excl. GST)", "₹1924", "GST (18%)", "₹346", "Total payable", "₹2270"}
                                 << "Pay ₹2270 →";
    }
    void summaryAsDrawn() {
        QFETCH(bool, express);
        QFETCH(QStringList, summary);
        QFETCH(QString, pay);
        ShopWorld w;
        QVERIFY(w.start());
        w.fake->on("GET", QStringLiteral("/api/getAllUserAddress"), FakeTransport::Answer::json(200, "[]"));
        // The two books cover both input forms: "id" with a numeric price and no quantity, which
        // counts as one copy, and "_id" with a price as text and two copies. The second has no
        // name, so the summary calls it "Hardcopy notes".
        const QVariantList books{QVariantMap{{"id", "b1"}, {"name", "Renal set"}, {"price", 590}},
                                 QVariantMap{{"_id", "b2"}, {"price", "590"}, {"qty", 2}}};
        w.world.open(QStringLiteral("hardcopyCheckout"), QVariantMap{{"books", books}});
        HardcopyCheckoutScreen* screen = w.top<HardcopyCheckoutScreen>();
        QVERIFY(screen);
        if (express) {
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !shown<ShopCard>(screen, QStringLiteral("deliveryExpress")).isEmpty(); }));
            // Express adds 500 to the 1770 of the books, and the GST split is then taken from the
            // new total of 2270.
            QTest::mouseClick(shown<ShopCard>(screen, QStringLiteral("deliveryExpress")).first(), Qt::LeftButton);
        }
        QTRY_COMPARE(summaryTexts(screen), summary);
        const QList<sheet_parts::CtaButton*> payButtons = shown<sheet_parts::CtaButton>(screen, QStringLiteral("payButton"));
        QCOMPARE(payButtons.size(), 1);
        QCOMPARE(payButtons.first()->label(), pay);
    }

    void emptyCart() {
        ShopWorld w;
        QVERIFY(w.start());
        w.fake->on("GET", QStringLiteral("/api/getAllUserAddress"), FakeTransport::Answer::json(200, "[]"));
        // The cart isn't empty as passed: its one book has no id and is dropped, which leaves
        // nothing to pay for.
        w.world.open(QStringLiteral("hardcopyCheckout"), QVariantMap{{"books", QVariantList{QVariantMap{{"name", "no id"}}}}});
        HardcopyCheckoutScreen* screen = w.top<HardcopyCheckoutScreen>();
        QVERIFY(screen);
        // Waiting for this text first gives the two checks at the end their meaning, since before
        // anything is drawn they would pass too.
        QTRY_COMPARE(shown<KitText>(screen, QStringLiteral("emptyCart")).size(), 1);
        QCOMPARE(shown<KitText>(screen, QStringLiteral("emptyCart")).first()->text(), QStringLiteral("Your cart is empty."));
        QVERIFY(shown<QWidget>(screen, QStringLiteral("summaryCard")).isEmpty());
        QVERIFY(shown<sheet_parts::CtaButton>(screen, QStringLiteral("payButton")).isEmpty());
    }
};

// As the class is defined in this source file, its moc output has to be included below.
REGISTER_TEST(HardcopyCheckoutScreenTest);
#include "hardcopy_checkout_screen_test.moc"
