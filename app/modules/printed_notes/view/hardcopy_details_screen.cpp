/*
 * Shows one book from a BookModel that the screen owns and does not change, so the page is built
 * once in the constructor. The static methods hold the rules: comboApplies() decides on the combo
 * price, effectivePrice() and the price bar follow it, and two builders turn the model into
 * argument maps for the index and checkout routes. The bar and the checkout arguments use the same
 * price method, which keeps the shown and the passed price equal.
 */
#include <QScrollArea>

#include "app/modules/printed_notes/view/hardcopy_details_screen.h"

#include "app/modules/checkout/checkout.h"
#include "app/modules/printed_notes/printed_notes.h"
#include "app/modules/printed_notes/store/shop_format.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using namespace shop_parts;
using sheet_parts::CtaButton;

// The optional is tested before it is read. With a price of 1000, a combo price of 800 applies,
// while 0, 1000 and 1200 do not, so a combo never raises the price.
bool HardcopyDetailsScreen::comboApplies(const BookModel& b) { return b.comboPrice && *b.comboPrice > 0 && *b.comboPrice < b.price; }

// Reads the optional only after comboApplies() has found it set. For a price of 1000 it gives 800
// with a combo of 800, and 1000 with a combo of 1200.
qint64 HardcopyDetailsScreen::effectivePrice(const BookModel& b) { return comboApplies(b) ? *b.comboPrice : b.price; }

QVariantMap HardcopyDetailsScreen::indexArguments(const BookModel& b, int position) {
    // value() gives a default-made volume when position is out of range, where [] must not be
    // used. The const reference keeps that temporary alive to the end of the method.
    const book_model::VolumeDetails& v = b.volumedetails.value(position);
    QVariantList chapters;
    // Chapters keep their order. The key names are the agreement with the index route, so a
    // renamed key has to be changed on both sides.
    for (const book_model::ChapterOverview& c : v.notesOverview)
        chapters << QVariantMap{{QStringLiteral("name"), c.chapterName}, {QStringLiteral("number"), c.chapter},
                                {QStringLiteral("pages"), c.pageNumber}, {QStringLiteral("chapterFile"), c.chapterFile}};
    // position counts from 0 but volumes are numbered from 1, so position 0 gives volume 1. The
    // cast makes the variant hold a 64-bit integer.
    return QVariantMap{{QStringLiteral("volumeName"), v.volumeName}, {QStringLiteral("volumeNumber"), qint64(position + 1)},
                       {QStringLiteral("chapters"), chapters}};
}

QVariantMap HardcopyDetailsScreen::checkoutArguments(const BookModel& b) {
    // Taken once for both the book entry and totalPrice, which agree because exactly one book is
    // passed. When a combo price of 800 applies, both hold 800 and the list price is not passed at
    // all.
    const qint64 price = effectivePrice(b);
    const QVariantMap book{{QStringLiteral("id"), b.id},          {QStringLiteral("name"), b.bookName}, {QStringLiteral("type"), b.bookType},
                           {QStringLiteral("price"), price},      {QStringLiteral("imageUrl"), b.bookImg}, {QStringLiteral("height"), b.height},
                           {QStringLiteral("width"), b.breadth},  {QStringLiteral("length"), b.length}, {QStringLiteral("weight"), b.weight}};
    return QVariantMap{{QStringLiteral("books"), QVariantList{book}}, {QStringLiteral("totalPrice"), price}};
}

HardcopyDetailsScreen::HardcopyDetailsScreen(BookModel book, QWidget* parent) : QWidget(parent), book_(std::move(book)) {
    setAccessibleName(QStringLiteral("Details"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(headerBand(this, QStringLiteral("Hardcopy"), QStringLiteral("Details")));
    PageScroll page = PageScroll::make(this, QMargins(16, 16, 16, 24), 8);
    // Centres the page body when it is narrower than the scroll area.
    page.area->setAlignment(Qt::AlignHCenter);
    keepReadingColumn(this, page.body);
    outer->addWidget(page.area, 1);
    auto* cardBox = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, this);
    auto* cc = new QVBoxLayout(cardBox);
    cc->setContentsMargins(0, 0, 0, 14);
    MorventaImage::Props props;
    // A fixed picture of the app's own assets stands in for a book without a cover.
    props.url = book_.bookImg.isEmpty() ? QStringLiteral("qrc:/assets/image/bookCover.png") : book_.bookImg;
    props.height = 180;
    props.fit = BoxFit::cover;
    props.shadeBottom = kit_color::at(Qt::black, 0.2);
    // Made without a parent because the picture does not exist yet. It is handed over through
    // props as the view for a picture that cannot be shown.
    auto* fallback = new RoundedBox(&AppTokens::surface2, ColorRole(), 0, nullptr);
    auto* fl = new QVBoxLayout(fallback);
    fl->addWidget(new ShopIcon(QStringLiteral("menu_book"), 40, &AppTokens::muted, fallback), 0, Qt::AlignCenter);
    props.errorWidget = fallback;
    auto* picture = new MorventaImage(props, cardBox);
    picture->setObjectName(QStringLiteral("coverPicture"));
    picture->setFixedHeight(180);
    cc->addWidget(picture);
    auto* name = text(book_.bookName, [](const QObject* o) { return AppTokens::titleLg(o); }, cardBox);
    auto* caption = text(QStringLiteral("%1 Volumes · %2 Pages").arg(book_.volume).arg(book_.totalPage), [](const QObject* o) { return AppTokens::caption(o); }, cardBox);
    caption->setObjectName(QStringLiteral("coverCaption"));
    auto* textBox = new QVBoxLayout;
    textBox->setContentsMargins(14, 8, 14, 0);
    textBox->addWidget(name);
    textBox->addWidget(caption);
    cc->addLayout(textBox);
    page.column->addWidget(cardBox);
    // Without volumes the heading and the count pill are left out as well, and the price bar
    // follows the cover card.
    if (!book_.volumedetails.isEmpty()) {
        auto* head = new QHBoxLayout;
        head->addWidget(text(QStringLiteral("Volumes"), [](const QObject* o) { return AppTokens::titleMd(o); }, this));
        head->addWidget(pill(QStringLiteral("library_books"), QString::number(book_.volumedetails.size()), &AppTokens::accent, this));
        head->addStretch(1);
        page.column->addSpacing(8);
        page.column->addLayout(head);
        for (int i = 0; i < book_.volumedetails.size(); ++i) {
            const book_model::VolumeDetails& v = book_.volumedetails[i];
            auto* row = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
            row->setObjectName(QStringLiteral("volumeRow"));
            auto* r = new QHBoxLayout(row);
            r->setContentsMargins(12, 10, 12, 10);
            auto* badge = new RoundedBox(&AppTokens::accentSoft, ColorRole(), 8, row);
            badge->setFixedSize(36, 36);
            auto* bl = new QVBoxLayout(badge);
            bl->setContentsMargins(0, 0, 0, 0);
            bl->addWidget(text(shop_format::twoDigits(i + 1), [](const QObject* o) { return AppTokens::base(o, 800, 13, AppTokens::accent(o)); }, badge), 0, Qt::AlignCenter);
            r->addWidget(badge);
            auto* info = new QVBoxLayout;
            auto* vn = text(v.volumeName, [](const QObject* o) { return AppTokens::titleSm(o); }, row);
            vn->setMaxLines(2);
            info->addWidget(vn);
            // One chapter reads "1 chapter"; other counts, 0 included, take the s.
            const qsizetype n = v.notesOverview.size();
            info->addWidget(text(QStringLiteral("%1 chapter%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s")), [](const QObject* o) { return AppTokens::caption(o); }, row));
            r->addLayout(info, 1);
            // The button's callback keeps its own copy of the arguments, so a tap depends on
            // neither the loop index nor the reference v, which are both gone by then.
            const QVariantMap args = indexArguments(book_, i);
            auto* index = new CtaButton(CtaButton::Kind::outline, QStringLiteral("View Index"), QString(),
                                        [this, args] { kit_host::openRoute(this, printed_notes::volumeIndexRoute(), args); }, 34, row);
            index->setTrailingIcon(QStringLiteral("arrow_forward"));
            index->setAccessibleName(QStringLiteral("View Index of ") + v.volumeName);
            index->setObjectName(QStringLiteral("viewIndex"));
            r->addWidget(index);
            page.column->addWidget(row);
        }
    }
    page.column->addStretch(1);
    auto* bar = new QWidget(this);
    auto* br = new QHBoxLayout(bar);
    br->setContentsMargins(16, 10, 16, 14);
    // The price and the button stand under the page's column; the bar runs from edge to edge.
    ColumnSides::keep(bar, 16);
    auto* prices = new QVBoxLayout;
    prices->addWidget(text(QStringLiteral("Price"), [](const QObject* o) { return AppTokens::overline(o); }, bar));
    auto* priceRow = new QHBoxLayout;
    auto* main = text(QStringLiteral("₹%1").arg(effectivePrice(book_)), [](const QObject* o) { return AppTokens::base(o, 900, 22, AppTokens::accent(o)); }, bar);
    main->setObjectName(QStringLiteral("effectivePrice"));
    priceRow->addWidget(main);
    // The list price is struck through only beside a lower combo price. Otherwise the main price
    // is the list price itself, and showing it twice would suggest a saving.
    if (comboApplies(book_)) {
        auto* struck = text(QStringLiteral("₹%1").arg(book_.price), [](const QObject* o) {
            TextStyle st = AppTokens::caption(o);
            st.font.setStrikeOut(true);
            return st;
        }, bar);
        priceRow->addWidget(struck);
    }
    priceRow->addStretch(1);
    prices->addLayout(priceRow);
    if (comboApplies(book_)) {
        // comboApplies() has made sure that the combo price is set and lower, so the difference is
        // above 0: 1000 and 800 give "Save ₹200".
        auto* save = text(QStringLiteral("Save ₹%1").arg(book_.price - *book_.comboPrice), [](const QObject* o) { return AppTokens::base(o, 700, 12, AppTokens::success(o)); }, bar);
        save->setObjectName(QStringLiteral("saving"));
        prices->addWidget(save);
    }
    br->addLayout(prices, 1);
    // The arguments are built from book_ at the tap, through the same effectivePrice() that filled
    // the bar.
    auto* buy = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Buy now"), QStringLiteral("shopping_bag"),
                              [this] { kit_host::openRoute(this, checkout::checkoutRoute(), checkoutArguments(book_)); }, 48, bar);
    buy->setAccessibleName(QStringLiteral("Buy now"));
    buy->setObjectName(QStringLiteral("buyNow"));
    br->addWidget(buy);
    outer->addWidget(bar);
}
