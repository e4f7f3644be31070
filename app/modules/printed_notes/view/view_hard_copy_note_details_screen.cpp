/*
 * Builds the whole page once, in the constructor, from the book kept in bookDetails_. A header
 * band sits above a scrolling column, which holds a summary card and then one row for each entry
 * of the book's notes overview. Nothing here listens for changes, so showing another book takes a
 * new widget. Missing optional fields fall back to a default text or leave their part out, so a
 * sparse record still gives a page.
 */
#include <QScrollArea>

#include "app/modules/printed_notes/view/view_hard_copy_note_details_screen.h"

#include <cmath>

#include "app/modules/printed_notes/store/book_list_cart.h"
#include "app/modules/printed_notes/store/shop_format.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"

using namespace shop_parts;

ViewHardCopyNoteDetailsScreen::ViewHardCopyNoteDetailsScreen(GetAllBookModel book, QWidget* parent)
    : QWidget(parent), bookDetails_(std::move(book)) {
    setAccessibleName(QStringLiteral("Select Notes"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(headerBand(this, QStringLiteral("Notes"), QStringLiteral("Select Notes")));
    PageScroll page = PageScroll::make(this, QMargins(16, 16, 16, 24), 8);
    // The body stops growing at its maximum width; in a wider window this alignment centres it
    // instead of leaving it at the left edge.
    page.area->setAlignment(Qt::AlignHCenter);
    page.body->setMaximumWidth(832);
    outer->addWidget(page.area, 1);
    // The constructor's argument has been moved from by now, so the fields must be read through
    // the member.
    const GetAllBookModel& b = bookDetails_;
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, this);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 14, 14, 14);
    col->setSpacing(8);
    // A note, not a book, stands in where the picture cannot be drawn.
    col->addWidget(assetCover(QStringLiteral("assets/image/viewNote.png"), 320, 180, card, QStringLiteral("sticky_note_2")));
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* name = text(b.bookName.value_or(QString()), [](const QObject* o) { return AppTokens::titleMd(o); }, card);
    name->setMaxLines(2);
    left->addWidget(name);
    auto* meta = new QHBoxLayout;
    // A missing type and an empty one are treated alike: no label is added. The dereference is
    // reached only when the optional holds a non-empty text.
    if (!b.bookType.value_or(QString()).isEmpty()) meta->addWidget(text(*b.bookType, [](const QObject* o) { return AppTokens::caption(o); }, card));
    // This figure is the record's own volume field, 0 when missing. The heading further down
    // counts the overview entries instead, so the two numbers can differ.
    auto* volumes = pill(QStringLiteral("library_books"), QStringLiteral("%1 Volumes").arg(b.volume.value_or(0)), &AppTokens::accent, card);
    volumes->setObjectName(QStringLiteral("volumeBadge"));
    meta->addWidget(volumes);
    meta->addStretch(1);
    left->addLayout(meta);
    // The stretch gives the name column the spare width and keeps the price at the right edge.
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(text(QStringLiteral("Price"), [](const QObject* o) { return AppTokens::caption(o); }, card), 0, Qt::AlignRight);
    // The fraction is cut off, not rounded: 499.99 shows as ₹499. The cast to an integer also
    // keeps decimals and exponents out of the text.
    auto* price = text(QStringLiteral("₹%1").arg(qint64(std::trunc(BookListCart::numberOf(b.price)))),
                       [](const QObject* o) { return AppTokens::base(o, 800, 18, AppTokens::accent(o)); }, card);
    price->setObjectName(QStringLiteral("price"));
    right->addWidget(price, 0, Qt::AlignRight);
    row->addLayout(right);
    col->addLayout(row);
    page.column->addWidget(card);
    // A local copy, because value_or returns a temporary; the references taken in the loop below
    // point into this list. A missing overview becomes an empty list, which gives "(0 volumes)"
    // and no rows.
    const QList<NotesOverviewModel> overview = b.notesOverview.value_or(QList<NotesOverviewModel>());
    auto* heading = text(QStringLiteral("Notes Overview (%1 volumes)").arg(overview.size()), [](const QObject* o) { return AppTokens::titleMd(o); }, this);
    heading->setObjectName(QStringLiteral("overviewHeading"));
    page.column->addSpacing(8);
    page.column->addWidget(heading);
    for (int i = 0; i < overview.size(); ++i) {
        const NotesOverviewModel& n = overview[i];
        auto* r = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
        r->setObjectName(QStringLiteral("noteRow"));
        auto* rl = new QHBoxLayout(r);
        rl->setContentsMargins(12, 10, 12, 10);
        auto* badge = new RoundedBox(&AppTokens::accentSoft, ColorRole(), 18, r);
        badge->setFixedSize(36, 36);
        auto* bl = new QVBoxLayout(badge);
        bl->setContentsMargins(0, 0, 0, 0);
        // The badge shows the row's position counted from 1, not the chapter number, which has its
        // own line below.
        bl->addWidget(text(shop_format::twoDigits(i + 1), [](const QObject* o) { return AppTokens::base(o, 800, 13, AppTokens::accent(o)); }, badge), 0, Qt::AlignCenter);
        rl->addWidget(badge);
        auto* info = new QVBoxLayout;
        auto* cn = text(n.chapterName.value_or(QString()), [](const QObject* o) { return AppTokens::titleSm(o); }, r);
        cn->setMaxLines(2);
        info->addWidget(cn);
        // Without a chapter number the line keeps the bare word, so every row has the same
        // two-line shape.
        auto* chapter = text(n.chapter ? QStringLiteral("Chapter %1").arg(*n.chapter) : QStringLiteral("Chapter"), [](const QObject* o) { return AppTokens::caption(o); }, r);
        chapter->setObjectName(QStringLiteral("chapterLine"));
        info->addWidget(chapter);
        rl->addLayout(info, 1);
        if (!n.pageNumber.value_or(QString()).isEmpty()) rl->addWidget(pill(QStringLiteral("description"), *n.pageNumber, &AppTokens::muted, r));
        page.column->addWidget(r);
    }
    // Takes up the leftover height, so a short list stays at the top of the page.
    page.column->addStretch(1);
}
