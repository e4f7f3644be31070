/*
 * Builds the older book pages directly from models and plain arguments, without a server or
 * routes, and compares the texts they draw with literal expectations. drawnTexts() finds labels by
 * object name, so those names are part of what the tests rely on. Most pages are never shown; the
 * cover and the reading column are, because they need real painting or layout. The data tables put
 * cases on both sides of each boundary: no saving and a saving, fractional and whole prices,
 * narrow and wide windows.
 */
#include <QScrollArea>
#include <QTest>

#include "app/modules/printed_notes/view/hard_copy_address_detail_screen.h"
#include "app/modules/printed_notes/view/hardcopy_details_screen.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/modules/printed_notes/view/view_hard_copy_note_details_screen.h"
#include "app/modules/printed_notes/view/volume_pages.h"
#include "app/core/app_scope.h"
#include "app/models/json_kit.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/morventa_image.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/support/test_registry.h"

namespace {

// A null name, the default, matches every KitText below w. Visibility is not looked at, since most
// pages here are built but not shown, and then isVisible() would be false for all their labels.
QStringList drawnTexts(QWidget* w, const QString& name = QString()) {
    QStringList out;
    for (KitText* t : w->findChildren<KitText*>(name)) out << t->text();
    return out;
}

// Chapters are numbered from 1, and a count of 0 gives a volume with an empty overview.
book_model::VolumeDetails volumeWith(const char* name, int chapters) {
    book_model::VolumeDetails v;
    v.volumeName = QString::fromLatin1(name);
    for (int i = 0; i < chapters; ++i) {
        book_model::ChapterOverview c;
        c.chapterName = QStringLiteral("Chapter %1").arg(i + 1);
        c.chapter = i + 1;
        v.notesOverview << c;
    }
    return v;
}

}  // namespace

// The older book pages drawn from their arguments: the details page's captions and prices, the
// volume index's counts and captions, the chapter page's title, and the reading column's width.
class OlderBookPagesTest : public QObject {
    Q_OBJECT
private slots:
    void detailsPage_data() {
        QTest::addColumn<std::optional<qint64>>("combo");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("saving");
        QTest::newRow("no combo") << std::optional<qint64>() << "₹1499" << "";
        // A combo price of 0 counts as no combo: the page keeps the full price instead of offering
        // the book for nothing.
        QTest::newRow("combo 0") << std::optional<qint64>(0) << "₹1499" << "";
        QTest::newRow("combo equal to the price") << std::optional<qint64>(1499) << "₹1499" << "";
        // The saving is the price less the combo price, 1499 - 999 = 500.
        QTest::newRow("combo 999") << std::optional<qint64>(999) << "₹999" << "Save ₹500";
    }
    void detailsPage() {
        QFETCH(std::optional<qint64>, combo);
        BookModel b;
        b.id = QStringLiteral("bk");
        b.bookName = QStringLiteral("Cardiology");
        // Differs from the two volumes listed below, so the test can tell the sources apart: the
        // cover caption takes this 3, the heading's badge the length of the list, 2.
        b.volume = 3;
        b.totalPage = 412;
        b.price = 1499;
        b.comboPrice = combo;
        b.volumedetails = {volumeWith("Heart", 1), volumeWith("Vessels", 0)};
        HardcopyDetailsScreen page(b);
        QCOMPARE(drawnTexts(&page, QStringLiteral("coverCaption")), QStringList{QStringLiteral("3 Volumes · 412 Pages")});
        // QTEST compares with the data column directly, so "price" and "saving" need no QFETCH.
        // value(0) gives an empty string when no such label exists, which is how the rows without
        // a saving match "".
        QTEST(drawnTexts(&page, QStringLiteral("effectivePrice")).value(0), "price");
        QTEST(drawnTexts(&page, QStringLiteral("saving")).value(0), "saving");
        const QStringList all = drawnTexts(&page);
        QVERIFY(all.contains(QStringLiteral("1 chapter")));
        QVERIFY(all.contains(QStringLiteral("0 chapters")));
        QVERIFY(all.contains(QStringLiteral("01")) && all.contains(QStringLiteral("02")));
        QVERIFY(all.contains(QStringLiteral("2")));  // the heading's badge counts the volumes listed
        const QVariantMap buy = HardcopyDetailsScreen::checkoutArguments(b);
        const QVariantMap line = buy.value(QStringLiteral("books")).toList().first().toMap();
        // With a single book in the hand-over, its line price and the total have to agree in each
        // combo case.
        QCOMPARE(line.value(QStringLiteral("price")), buy.value(QStringLiteral("totalPrice")));
    }

    // The cover fills its band under a shade that is clear at the top and darkest at the foot.
    void coverUnderAShade() {
        // Declared before the page, so it is destroyed after it and the page never outlives the
        // scope it is attached to.
        AppScope scope;
        auto* loader = new FakeImageLoader;
        scope.provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), loader);
        BookModel b;
        b.bookName = QStringLiteral("Cardiology");
        b.bookImg = QStringLiteral("https://cdn.example/cover.png");
        HardcopyDetailsScreen page(b);
        AppScope::attach(&page, &scope);
        page.resize(600, 700);
        page.show();
        auto* cover = page.findChild<MorventaImage*>(QStringLiteral("coverPicture"));
        QVERIFY(cover);
        // The picture arrives after show(); grabbing the cover earlier could catch it without its
        // image.
        QTRY_COMPARE(cover->state(), MorventaImage::State::loaded);
        QCOMPARE(cover->height(), 180);
        const QImage drawn = cover->grab().toImage();
        // Its blue channel, 0xD5 or 213, is the brightest of the three, so a dark shade shows up
        // most clearly there.
        const QColor picture(0x3A, 0x7B, 0xD5);
        // The pixel positions come from the grabbed image, not from the widget, so they also hold
        // on a screen with a scale factor.
        const QColor top = drawn.pixelColor(drawn.width() / 2, 0);
        const QColor foot = drawn.pixelColor(drawn.width() / 2, drawn.height() - 1);
        QVERIFY2(qAbs(top.blue() - picture.blue()) <= 3, qPrintable(top.name()));
        // Light: the foot is darker, yet the picture still reads through it.
        QVERIFY2(foot.blue() < picture.blue() - 20 && foot.blue() > picture.blue() / 2, qPrintable(foot.name()));
    }

    void volumeIndex() {
        // The name is empty and the number, 7, differs from the entry's place in the list, so the
        // caption "Chapter 07" can only come from "number".
        const QVariantList one{QVariantMap{{"name", ""}, {"number", 7}, {"pages", "12-30"}, {"chapterFile", "a.pdf"}}};
        VolumeIndexScreen index(QStringLiteral("Heart"), 3, one);
        QCOMPARE(drawnTexts(&index, QStringLiteral("chapterCount")), QStringList{QStringLiteral("1 chapter")});
        QCOMPARE(drawnTexts(&index, QStringLiteral("chapterCaption")), QStringList{QStringLiteral("Chapter 07")});
        QVERIFY(drawnTexts(&index).contains(QStringLiteral("Volume 3")));
        VolumeIndexScreen none(QStringLiteral("Empty"), 1, {});
        QCOMPARE(drawnTexts(&none, QStringLiteral("chapterCount")), QStringList{QStringLiteral("0 chapters")});
        QVERIFY(none.findChildren<QWidget*>(QStringLiteral("chapterRow")).isEmpty());
        // Padding goes to two digits, so a number that already has two stays as it is.
        QCOMPARE(VolumeIndexScreen::chapterCaption(12), QStringLiteral("Chapter 12"));
    }

    void chapterPage() {
        ChapterDetailsScreen unnamed(QString(), QString(), 1);
        const QStringList texts = drawnTexts(&unnamed);
        QVERIFY2(texts.contains(QStringLiteral("Chapter")), qPrintable(texts.join(u'|')));
        // Either casing passes; what counts is the number padded to two digits.
        QVERIFY(texts.contains(QStringLiteral("CHAPTER 01")) || texts.contains(QStringLiteral("Chapter 01")));
        // Zooming out at the start has no effect, as 1.0 is the lower bound.
        unnamed.zoomOut();
        QCOMPARE(unnamed.zoom(), 1.0);
        // Eight equal steps of 0.25 lead from 1.0 to 3.0. The ninth, below, has to leave the zoom
        // at that upper bound.
        for (int i = 0; i < 8; ++i) unnamed.zoomIn();
        QCOMPARE(unnamed.zoom(), 3.0);
        unnamed.zoomIn();
        QCOMPARE(unnamed.zoom(), 3.0);
    }

    // The older record's page: the volume badge, the price's integer part, the overview count
    // and each entry's chapter line.
    void olderRecord_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("chapters");
        // Missing fields fall back to a zero price and an empty overview. The badge keeps its
        // plural even for 1.
        QTest::newRow("no overview, no price") << QByteArray(R"({"volume": 1})") << "1 Volumes" << "₹0" << "Notes Overview (0 volumes)" << QStringList{};
        // The volume 2.0 is drawn without its decimals, and 499.9 is cut to 499, not rounded to
        // 500. An entry without a chapter number keeps the bare word "Chapter".
        QTest::newRow("real price, two entries")
            << QByteArray(R"({"volume": 2.0, "price": 499.9, "notesOverview": [{"chapterName": "Valves", "pageNumber": ""}, {"chapter": 4, "pageNumber": "12-20"}]})")
            << "2 Volumes" << "₹499" << "Notes Overview (2 volumes)" << QStringList{"Chapter", "Chapter 4"};
    }
    void olderRecord() {
        QFETCH(QByteArray, record);
        ViewHardCopyNoteDetailsScreen page(GetAllBookModel::fromJson(json_kit::parse(record)));
        // The object name sits on the badge's own widget, so the text is looked up among the
        // labels inside it.
        QTEST(drawnTexts(page.findChild<QWidget*>(QStringLiteral("volumeBadge"))).value(0), "badge");
        QTEST(drawnTexts(&page, QStringLiteral("price")).value(0), "price");
        QTEST(drawnTexts(&page, QStringLiteral("overviewHeading")).value(0), "heading");
        QTEST(drawnTexts(&page, QStringLiteral("chapterLine")), "chapters");
        const QList<QWidget*> rows = page.findChildren<QWidget*>(QStringLiteral("noteRow"));
        // Only the record with two entries draws rows. The second one has no chapterName and still
        // keeps an empty label in that place.
        if (rows.size() == 2) {
            QCOMPARE(drawnTexts(rows[0]), (QStringList{"01", "Valves", "Chapter"}));  // an empty page label: no chip
            QCOMPARE(drawnTexts(rows[1]), (QStringList{"02", "", "Chapter 4", "12-20"}));
        }
    }

    // The older purchase charges the integer part of the total in paise; below one rupee nothing.
    void olderCharge_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<qint64>("paise");
        // The fraction goes before the conversion: 898 * 100 = 89800, not 89820.
        QTest::newRow("898.2") << 898.2 << qint64(89800);
        QTest::newRow("1") << 1.0 << qint64(100);
        QTest::newRow("0.99") << 0.99 << qint64(0);
        QTest::newRow("0") << 0.0 << qint64(0);
    }
    void olderCharge() {
        QFETCH(double, total);
        QTEST(ConfirmHardCopyPurchaseSheet::paiseOf(total), "paise");
    }

    void readingColumn_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("limit");
        // QWIDGETSIZE_MAX is Qt's value for a widget without a maximum width. The two rows sit on
        // either side of the switch at 1024.
        QTest::newRow("1023: the whole window") << 1023 << QWIDGETSIZE_MAX;
        QTest::newRow("1024: 800 centred") << 1024 << 832;
    }
    void readingColumn() {
        QFETCH(int, window);
        // Checked twice: here as a plain function of the window width, and below on the page that
        // has to apply it.
        QTEST(shop_parts::readingColumnLimit(window), "limit");
        BookModel b;
        HardcopyDetailsScreen page(b);
        page.resize(window, 700);
        page.show();
        // The page takes its limit from its real width, so the window has to be up before the
        // column is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* area = page.findChild<QScrollArea*>();
        QVERIFY(area);
        QTEST(area->widget()->maximumWidth(), "limit");
    }
};

REGISTER_TEST(OlderBookPagesTest);
#include "older_book_pages_test.moc"
