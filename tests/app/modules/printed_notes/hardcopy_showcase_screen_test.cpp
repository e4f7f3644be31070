/*
 * Opens the product page in a sandbox window on a scripted showcase reply and checks what a
 * student would see and where the buttons lead. ShowcaseWorld does the opening: it starts the
 * world, scripts the route, opens the page and waits for loading to end, after which the tests
 * read the live widget tree. Widgets are found by object name and labels by their exact text, so
 * changing either in the page breaks these tests. Layout and navigation settle through the event
 * loop, which is why sizes and the top page are awaited before they are checked.
 */
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/service_roots.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"

#include "app/modules/printed_notes/view/hardcopy_checkout_screen.h"
#include "app/modules/printed_notes/view/hardcopy_showcase_screen.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/modules/printed_notes/view/volume_flipbook_viewer.h"
#include "tests/app/modules/printed_notes/shop_screen_probe.h"
#include "tests/support/test_registry.h"

namespace {

using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;
using namespace shop_probe;

// Wraps the showcase in the envelope of a successful reply, {"success": true, "data": …}.
QByteArray reply(const Json& data) { return QByteArray::fromStdString(Json{{"success", true}, {"data", data}}.dump()); }

// The price of 1499 is what the struck price rows compare against, and the 2 volumes and 412 pages
// come back in the cart line of previewAndBuy. There is no id in it, so an id seen later must come
// from the route.
Json baseBook() { return Json{{"name", "Cardiology set"}, {"price", 1499}, {"volume_count", 2}, {"total_page", 412}, {"cover_image_url", ""}}; }

// One opened product page together with its fake server; a test makes its own, so no scripted
// reply is shared between tests.
struct ShowcaseWorld : ShopWorld {
    // A borrowed pointer, null until open has found the page on top. Check the result of open
    // before using it.
    HardcopyShowcaseScreen* screen = nullptr;
    // Returns false when the world does not start, when the page is not on top or when it goes on
    // loading. A server error still gives true, since loading ends then too; errorAndRetry depends
    // on that.
    bool open(FakeTransport::Answer answer, const QString& id = QStringLiteral("b1")) {
        if (!start()) return false;
        // The route is scripted before the page opens, so that the page's first request finds its
        // answer.
        fake->on("GET", QStringLiteral("/api/book/") + id + QStringLiteral("/showcase"), answer);
        world.open(QStringLiteral("hardcopyShowcase"), QVariantMap{{QStringLiteral("book_id"), id}});
        screen = top<HardcopyShowcaseScreen>();
        return screen && SandboxScreenWorld::waitFor([&] { return !screen->loading(); });
    }
    // Collects the text of the labels found by shown, in the order they are found.
    QStringList texts() {
        QStringList out;
        // The end of loading does not mean that the labels are built, so the first one is awaited.
        // The result is ignored on purpose of the caller's check: a page without labels gives an
        // empty list.
        SandboxScreenWorld::waitFor([&] { return !shown<KitText>(screen).isEmpty(); }, 2000);
        for (KitText* t : shown<KitText>(screen)) out << t->text();
        return out;
    }
};

}  // namespace

// The product page against scripted showcases: which sections and lines show for which values,
// the error panel and its Retry, and the roads from the volumes' preview and the buy bar.
class HardcopyShowcaseScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Each row: the showcase's members beside "book", a text that must show and one that must not.
    void sections_data() {
        // An empty "present" or "absent" means that side is not checked. Labels are compared
        // whole, so a row has to give the full text and not a part of it.
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        QTest::newRow("stock strip") << QByteArray(R"({"stock_indicator":{"show":true,"left_count":7,"label":"sets left"}})") << "Only 7 sets left" << "";
        // The show flag is not enough: with 0 left the strip stays away even though the server
        // asks for it.
        QTest::newRow("stock 0 left: no strip") << QByteArray(R"({"stock_indicator":{"show":true,"left_count":0,"label":"sets left"}})") << "" << "Only 0 sets left";
        QTest::newRow("stock hidden: no strip") << QByteArray(R"({"stock_indicator":{"show":false,"left_count":5,"label":"sets left"}})") << "" << "Only 5 sets left";
        QTest::newRow("struck individual price") << QByteArray(R"({"bundle_value":{"individual_price":1999}})") << "₹1999" << "";
        // "₹1499 struck" is a marker and not a text of the page. 1499 is also the book's own
        // price, so a search by text could not tell a struck price from the normal one.
        QTest::newRow("individual price equal: not struck") << QByteArray(R"({"bundle_value":{"individual_price":1499}})") << "" << "₹1499 struck";
        QTest::newRow("previews count") << QByteArray(R"({"volumes":[{"vol_no":1,"label":"Heart"}],"volume_stats":{"volumes_with_preview":1}})")
                                        << "1 previews available" << "";
        // The volume's own line must still show, which proves that the section was drawn and only
        // the count was left out.
        QTest::newRow("no previews count at 0") << QByteArray(R"({"volumes":[{"vol_no":1,"label":"Heart"}],"volume_stats":{"volumes_with_preview":0}})")
                                                << "Vol 1 — Heart" << "0 previews available";
        // The average is rounded and not cut: 4.26 becomes 4.3.
        QTest::newRow("rating to one decimal") << QByteArray(R"({"social_proof":{"units_sold":40,"units_sold_label":"doctors bought","ratings_avg":4.26,"ratings_count":12}})")
                                               << "4.3 · 12 reviews" << "";
        // A testimonial keeps the section alive at 0 sold, and the count then shows as "0
        // students". The next row has no testimonial and loses the whole section.
        QTest::newRow("0 sold with a testimonial") << QByteArray(R"({"social_proof":{"units_sold":0,"units_sold_label":"students","testimonials":[{"name":"Dr A","text":"Clear"}]}})")
                                                   << "0 students" << "0 sold";
        QTest::newRow("nothing sold, no testimonials: no section") << QByteArray(R"({"social_proof":{"units_sold":0,"units_sold_label":"students"}})")
                                                                   << "" << "0 students";
        // Each stat is judged by itself: 300 MCQs show while the 0 topics beside them are dropped.
        QTest::newRow("stats above 0 only") << QByteArray(R"({"whats_inside":{"total_mcqs":300,"total_topics":0}})") << "MCQs" << "topics";
        QTest::newRow("no stats: no section") << QByteArray(R"({"whats_inside":{}})") << "" << "What's inside";
        QTest::newRow("cash on delivery") << QByteArray(R"({"delivery_promise":{"ships_in_days":3,"cod_available":true}})") << "Cash on Delivery available" << "";
        QTest::newRow("free shipping threshold") << QByteArray(R"({"delivery_promise":{"ships_in_days":3,"free_shipping_above_inr":999}})") << "Free shipping above ₹999"
                                                 << "Cash on Delivery available";
        // A threshold of 0 counts as no threshold, while the shipping time still shows.
        QTest::newRow("no threshold at 0") << QByteArray(R"({"delivery_promise":{"ships_in_days":2,"free_shipping_above_inr":0}})") << "Ships in 2 days"
                                           << "On all paid orders above the threshold";
        QTest::newRow("comparison") << QByteArray(R"({"comparison_table":[{"feature":"Diagrams","ours":"Colour","competitor":"Grey"}]})") << "Morventa" << "";
        QTest::newRow("no comparison") << QByteArray("{}") << "Delivery & returns" << "How we compare";
        // This row brings its own book, so baseBook is not used and the book has no price.
        QTest::newRow("inclusion box") << QByteArray(R"({"book":{"name":"X","inclusion":"Two volumes and a chart"}})") << "What's included" << "";
        QTest::newRow("savings pill") << QByteArray(R"({"bundle_value":{"savings_label":"Save ₹500","shows_bundle_savings":true}})") << "Save ₹500" << "";
    }
    void sections() {
        QFETCH(QByteArray, members);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        Json data = json_kit::parse(members);
        // Only rows without a "book" member get the base book, so a row can replace it as a whole.
        if (!data.contains("book")) data["book"] = baseBook();
        ShowcaseWorld w;
        QVERIFY(w.open(FakeTransport::Answer::json(200, reply(data))));
        QVERIFY(w.screen->showcase());
        const QStringList texts = w.texts();
        if (!present.isEmpty()) QVERIFY2(texts.contains(present), qPrintable(texts.join(u'|')));
        // The marker is turned into a search for the struckPrice widget, which must not be there.
        if (absent == QLatin1String("₹1499 struck")) QVERIFY(shown<KitText>(w.screen, QStringLiteral("struckPrice")).isEmpty());
        else if (!absent.isEmpty()) QVERIFY2(!texts.contains(absent), qPrintable(texts.join(u'|')));
        // Finding ₹1999 somewhere on the page is not enough; it has to stand in the struck label.
        if (present == QLatin1String("₹1999")) QCOMPARE(shown<KitText>(w.screen, QStringLiteral("struckPrice")).value(0)->text(), QStringLiteral("₹1999"));
    }

    // The comparison's header sits on the soft accent, its rows are parted by thin lines, and its
    // three columns share the width 3 : 2 : 2 however long each text is.
    void comparisonTable() {
        // The long middle text of the first row would push its column wider if the widths followed
        // the content. The short second row must come out with the same shares.
        const Json data{{"book", baseBook()},
                        {"comparison_table", Json::array({Json{{"feature", "Diagrams"}, {"ours", "Full colour, hand drawn for every topic"}, {"competitor", "Grey"}},
                                                          Json{{"feature", "Binding"}, {"ours", "Lay-flat"}, {"competitor", "Stapled"}}})}};
        ShowcaseWorld w;
        QVERIFY(w.open(FakeTransport::Answer::json(200, reply(data))));
        w.world.window()->resize(900, 1000);
        RoundedBox* header = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (header = w.screen->findChild<RoundedBox*>(QStringLiteral("comparisonHeader"))); }));
        QCOMPARE(header->fillColour(), AppTokens::accentSoft(w.screen));
        // Dividers stand between rows only, so 2 rows have 1.
        QCOMPARE(w.screen->findChildren<RoundedBox*>(QStringLiteral("comparisonDivider")).size(), 2 - 1);
        QCoreApplication::processEvents();
        // The header is measured along with the rows, because the columns line up only if all of
        // them share the same split.
        for (QWidget* line : QList<QWidget*>{header} + w.screen->findChildren<QWidget*>(QStringLiteral("comparisonRow"))) {
            // Direct children only: the three cells must sit right inside the line, and wrapping
            // one in another widget would change the count.
            const QList<KitText*> cells = line->findChildren<KitText*>(QString(), Qt::FindDirectChildrenOnly);
            QCOMPARE(cells.size(), 3);
            // The ratio 3 : 2 is tested by cross-multiplying to avoid division: widths of 300 and
            // 200 give 600 - 600 = 0. The slack of 6 and 2 allows for whole-pixel rounding.
            QVERIFY2(qAbs(cells[0]->width() * 2 - cells[1]->width() * 3) <= 6 && qAbs(cells[1]->width() - cells[2]->width()) <= 2,
                     qPrintable(QStringLiteral("%1 : %2 : %3").arg(cells[0]->width()).arg(cells[1]->width()).arg(cells[2]->width())));
        }
    }

    // A refused reply shows the error panel without a buy bar; Retry asks the server again even
    // though the service keeps showcases for a minute.
    void errorAndRetry() {
        ShowcaseWorld w;
        QVERIFY(w.open(FakeTransport::Answer::json(500, "{}")));
        QTRY_COMPARE(panelTexts(w.screen), QStringList{QStringLiteral("Could not load product info.")});
        QVERIFY(!button(w.screen, QStringLiteral("Buy now")));
        QVERIFY(w.texts().contains(QStringLiteral("Notes")));
        // The same route gets a good answer before the click, so the second request meets it.
        w.fake->on("GET", QStringLiteral("/api/book/b1/showcase"), FakeTransport::Answer::json(200, reply(Json{{"book", baseBook()}})));
        button(w.screen, QStringLiteral("Retry"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen->showcase().has_value(); }));
        // One request from opening and one from Retry. An answer taken from the kept showcases
        // would leave the count at 1.
        QCOMPARE(w.fake->count("GET", QStringLiteral("/api/book/b1/showcase")), 2);
        QTRY_VERIFY(button(w.screen, QStringLiteral("Buy now")));
    }

    // On a very wide window the buy bar's price and button keep to the page's column, centred
    // like the body above them, while the bar itself runs from edge to edge.
    void buyBarKeepsTheColumn_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("3840") << 3840;
        QTest::newRow("1920") << 1920;
    }
    void buyBarKeepsTheColumn() {
        QFETCH(int, width);
        ShowcaseWorld w;
        QVERIFY(w.open(FakeTransport::Answer::json(200, reply(Json{{"book", baseBook()}}))));
        w.world.window()->resize(width, 1000);
        // A resize reaches the page through events, so its new width is awaited before anything is
        // measured.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen->width() == width; }));
        sheet_parts::CtaButton* buy = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (buy = button(w.screen, QStringLiteral("Buy now"))) && buy->isVisible(); }));
        QCoreApplication::processEvents();
        // The button's direct parent is taken to be the bar itself. A wrapper between them would
        // make the width check measure the wrapper.
        QWidget* bar = buy->parentWidget();
        QCOMPARE(bar->width(), width);
        const int column = int(ResponsiveHelper::contentMaxWidth(w.screen));
        // The button's own geometry is relative to the bar, so it is mapped to the page before it
        // is compared with the column. From here on the name hides the button() helper.
        const QRect button(buy->mapTo(w.screen, QPoint()), buy->size());
        // The column is centred, so its edges lie at (width ± column) / 2. If it were 1200 wide in
        // a window of 3840, the button would have to stay between 1320 and 2520.
        QVERIFY2(button.right() <= (width + column) / 2, qPrintable(QStringLiteral("the button ends at %1").arg(button.right())));
        QVERIFY2(button.left() >= (width - column) / 2, qPrintable(QStringLiteral("the bar's row starts at %1").arg(button.left())));
    }

    // The looks a student sees: the hero's cover at 70 % of its card in the 500 : 707 shape,
    // following the window; each selling point's icon on a soft accent square; round testimonial
    // avatars, photo or not; and a hero cover that fails shows "Cover coming soon" while a
    // volume's shows the image view's own failure picture.
    void heroPointsAndAvatars() {
        Json book = baseBook();
        book["cover_image_url"] = "https://img.example/book.png";
        // One point has the icon name "unknown" and one testimonial has no photo, so the
        // substitutes are tested beside the regular looks.
        const Json data{{"book", book},
                        {"volumes", Json::array({Json{{"vol_no", 1}, {"label", "Heart"}, {"cover_image_url", "https://img.example/v1.png"}}})},
                        {"selling_points", Json::array({Json{{"icon", "Paper"}, {"title", "Thick paper"}, {"body", "No bleed"}},
                                                        Json{{"icon", "unknown"}, {"title", "Loved"}, {"body", "By toppers"}}})},
                        {"social_proof", Json{{"units_sold", 3}, {"units_sold_label", "sold"},
                                              {"testimonials", Json::array({Json{{"name", "Dr A"}, {"photo_url", "https://img.example/a.png"}, {"text", "Clear"}},
                                                                            Json{{"name", "Dr B"}, {"text", "Sharp"}}})}}}};
        ShowcaseWorld w;
        QVERIFY(w.open(FakeTransport::Answer::json(200, reply(data))));
        // Both widths are tried on the same open page, so a cover sized only once at opening would
        // fail the second pass. The picture taken afterwards has the last width, 760.
        for (const int width : {420, 760}) {
            w.world.window()->resize(width, 900);
            QWidget* heroCover = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                // The cover is looked up again at each poll, so the check does not depend on the
                // widget outliving the resize.
                heroCover = shown<QWidget>(w.screen, QStringLiteral("heroCover")).value(0);
                if (!heroCover) return false;
                // The cover sits in a frame and the frame in the card, hence two steps up. A card
                // 400 wide calls for a cover of 280.
                const int card = heroCover->parentWidget()->parentWidget()->width();
                return std::abs(heroCover->width() - int(std::lround(card * 0.7))) <= 1;
            }));
            // Integer arithmetic: a width of 280 gives 280 × 707 / 500 = 395, with one pixel of
            // slack.
            QVERIFY(std::abs(heroCover->height() - heroCover->width() * 707 / 500) <= 1);
            const QRect inFrame = heroCover->geometry();
            // Left and right gaps must match. QRect::right() is left + width - 1, hence the extra
            // 1: a 280 wide cover at 60 in a frame of 400 ends at 339 and leaves 400 - 339 - 1 =
            // 60.
            QVERIFY(std::abs(inFrame.left() - (heroCover->parentWidget()->width() - inFrame.right() - 1)) <= 1);
        }
        QVERIFY(w.world.shot(QStringLiteral("showcase_hero_760")));
        // The hero's failure picture is the coming-soon card; the volume's is the image view's own.
        auto* hero = qobject_cast<MorventaImage*>(shown<QWidget>(w.screen, QStringLiteral("heroCover")).value(0));
        QVERIFY(hero && hero->errorView());
        QVERIFY(!hero->errorView()->findChildren<KitText*>().isEmpty());
        QCOMPARE(hero->errorView()->findChildren<KitText*>().value(0)->text(), QStringLiteral("Cover coming soon"));
        const QList<ShopCard*> volumes = shown<ShopCard>(w.screen, QStringLiteral("volumeCard"));
        QCOMPARE(volumes.size(), 1);
        auto* volumeCover = volumes[0]->findChild<MorventaImage*>();
        QVERIFY(volumeCover && volumeCover->errorView());
        // An error view without any label passes too; only the hero's wording is ruled out.
        for (KitText* t : volumeCover->errorView()->findChildren<KitText*>()) QVERIFY(t->text() != QLatin1String("Cover coming soon"));
        // Stat cards and selling points alike lead with the soft accent square.
        QCOMPARE(shown<RoundedBox>(w.screen, QStringLiteral("softAccentSquare")).size(), 2);
        // Both points have their square, the one with the "unknown" icon included. The data holds
        // no stats, so no stat card adds to the count.
        for (RoundedBox* square : shown<RoundedBox>(w.screen, QStringLiteral("softAccentSquare")))
            QCOMPARE(square->size(), QSize(36, 36));
        // Avatars are circles: the photo rounded by half its side, the stand-in a round box.
        QList<QWidget*> avatars;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (avatars = w.screen->findChildren<QWidget*>(QStringLiteral("testimonialAvatar"))).size() == 2; }));
        auto* photo = qobject_cast<MorventaImage*>(avatars[0]);
        QVERIFY(photo);
        QCOMPARE(photo->size(), QSize(36, 36));
        // Half of the side of 36, which makes the square photo a circle.
        QCOMPARE(photo->borderRadius(), 18.0);
        QCOMPARE(avatars[1]->size(), QSize(36, 36));
        // The testimonial without a photo must not become an image view with nothing to load.
        QVERIFY(!qobject_cast<MorventaImage*>(avatars[1]));
    }

    // The sample is read as a book (one page at a time, turned sideways), and the shaded panel
    // with the buy button lies over the document's foot rather than below it.
    void flipbookPagesUnderItsPanel() {
        // The world is started without opening the product page: the viewer is built straight from
        // a volume and shown as a widget of its own.
        ShowcaseWorld w;
        QVERIFY(w.start());
        hardcopy_showcase::ShowcaseVolume volume;
        volume.volNo = 1;
        volume.label = QStringLiteral("Heart");
        volume.previewPageCount = 3;
        volume.previewPdfUrl = ServiceRoots::mediaRoot() + QStringLiteral("/samples/heart.pdf");
        VolumeFlipbookViewer flip(volume);
        flip.resize(420, 720);
        flip.show();
        QVERIFY(flip.pdfView());
        QVERIFY(flip.pdfView()->paged());
        QWidget* foot = flip.footPanel();
        QVERIFY(foot);
        // The panel has no useful geometry until it has been laid out, so the checks below wait
        // for a visible height.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return foot->isVisible() && foot->height() > 0; }));
        QWidget* layers = foot->parentWidget();
        // Document and panel are siblings in one parent, so their geometries share the same
        // coordinates and can be compared directly.
        QCOMPARE(flip.pdfView()->parentWidget(), layers);
        // The document fills the whole parent, also behind the panel. Stacking the two in a column
        // would make it shorter and fail here.
        QCOMPARE(flip.pdfView()->geometry(), layers->rect());
        QCOMPARE(foot->geometry().bottom(), layers->rect().bottom());
        QCOMPARE(foot->width(), layers->width());
        // The panel must leave the upper part of the document uncovered.
        QVERIFY(foot->geometry().top() > 0);
    }

    // Only a volume with a preview opens the sample pages; their buy button goes on to the
    // checkout with one copy of the book under the id the page was opened with.
    void previewAndBuy() {
        // The two volumes are crossed on purpose: the first has a document address but no preview
        // flag, the second has the flag but no address. The flag alone decides whether a card
        // opens.
        const Json data{{"book", baseBook()},
                        {"volumes", Json::array({Json{{"vol_no", 1}, {"label", "Heart"}, {"has_preview", false}, {"preview_pdf_url", "x.pdf"}},
                                                 Json{{"vol_no", 2}, {"label", "Valves"}, {"has_preview", true}, {"preview_page_count", 5}, {"spine_color_hex", "6B1FA8"}}})}};
        ShowcaseWorld w;
        QVERIFY(w.open(FakeTransport::Answer::json(200, reply(data))));
        w.world.window()->resize(800, 600);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen->width() <= 800; }));
        QVERIFY(w.world.shot(QStringLiteral("showcase_800x600")));
        QList<ShopCard*> cards;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (cards = shown<ShopCard>(w.screen, QStringLiteral("volumeCard"))).size() == 2; }));
        QTest::mouseClick(cards[0], Qt::LeftButton);
        // Gives a page change set off by the click the chance to happen, so that the check below
        // would notice it.
        QCoreApplication::processEvents();
        QVERIFY(w.onTop<HardcopyShowcaseScreen>());
        QTest::mouseClick(cards[1], Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.onTop<VolumeFlipbookViewer>(); }));
        // No preview document: the page says so, counts against its limit of 5 and still sells.
        auto* flip = w.top<VolumeFlipbookViewer>();
        QStringList flipTexts;
        for (KitText* t : flip->findChildren<KitText*>()) flipTexts << t->text();
        QVERIFY2(flipTexts.contains(QStringLiteral("Preview not available yet for this volume.")), qPrintable(flipTexts.join(u'|')));
        QVERIFY(flipTexts.contains(QStringLiteral("1 / 5")));
        // Page 1 of 5 is being shown, so 5 - 1 = 4 are left. The 5 comes from preview_page_count,
        // as there is no document to count.
        QVERIFY(flipTexts.contains(QStringLiteral("Sample preview · 4 pages left")));
        QVERIFY(flipTexts.contains(QStringLiteral("Vol 2 — Valves")));
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.onTop<HardcopyShowcaseScreen>(); }));
        // Leaving the viewer with back must not be taken for a purchase.
        QVERIFY(!w.onTop<HardcopyCheckoutScreen>());
        // The card found earlier is clicked again, which relies on the product page keeping its
        // widgets while the viewer lies over it.
        QTest::mouseClick(cards[1], Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.onTop<VolumeFlipbookViewer>(); }));
        auto* buyFull = w.top<VolumeFlipbookViewer>()->findChild<sheet_parts::CtaButton*>(QStringLiteral("buyFullSet"));
        QVERIFY(buyFull);
        buyFull->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.onTop<HardcopyCheckoutScreen>(); }));
        // The book in the reply carries no id, so "b1" can only be the id from the route.
        QCOMPARE(w.top<HardcopyCheckoutScreen>()->store()->lines().value(0).id, QStringLiteral("b1"));
        // A single step back from the checkout has to reach the product page, so the viewer must
        // no longer lie between them once its buy button was used.
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.onTop<HardcopyShowcaseScreen>(); }));
        QVERIFY(button(w.screen, QStringLiteral("Buy now")));
        button(w.screen, QStringLiteral("Buy now"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.onTop<HardcopyCheckoutScreen>(); }));
        const QList<HardcopyCartItem> lines = w.top<HardcopyCheckoutScreen>()->store()->lines();
        // The second way in, from the buy bar, must also give one line with one copy; name, price,
        // volumes and pages are carried over from the showcase's book.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].id, QStringLiteral("b1"));
        QCOMPARE(lines[0].name, QStringLiteral("Cardiology set"));
        QCOMPARE(lines[0].price, qint64(1499));
        QCOMPARE(lines[0].quantity, qint64(1));
        QCOMPARE(lines[0].volumeCount, qint64(2));
        QCOMPARE(lines[0].pageCount, qint64(412));
    }
};

REGISTER_TEST(HardcopyShowcaseScreenTest);
#include "hardcopy_showcase_screen_test.moc"
