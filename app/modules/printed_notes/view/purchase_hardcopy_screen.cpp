/*
 * Draws the shop page from two pieces of state: the store's catalogue and a cart of positions into
 * that catalogue. Store signals, cart edits and a change in the number of grid columns all end in
 * `rebuild`, which discards the column and the tray and makes them again. The first show starts
 * the fetch, and the Retry button starts it again. Because the cart holds positions and not books,
 * `rebuild` prunes it against the current catalogue before the tray looks anything up. Continue
 * opens the checkout route with the map from `handOver`.
 */
#include <QScrollArea>

#include "app/modules/printed_notes/view/purchase_hardcopy_screen.h"

#include <QGridLayout>
#include <QResizeEvent>

#include "app/core/task_starter.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/printed_notes/printed_notes.h"
#include "app/modules/printed_notes/store/book_list_cart.h"
#include "app/modules/printed_notes/store/shop_format.h"
#include "app/modules/printed_notes/store/shop_metatypes.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"

using namespace shop_parts;
using sheet_parts::CtaButton;

PurchaseHardcopyScreen::PurchaseHardcopyScreen(HardcopyStore* store, QWidget* parent) : QWidget(parent), store_(store) {
    setAccessibleName(QStringLiteral("Purchase Hardcopy"));
    // Adopts the store only when it has no parent; a store that already has one stays with that
    // owner and must outlive this screen, which keeps using the raw pointer.
    if (!store_->parent()) store_->setParent(this);
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);
    outer_->addWidget(headerBand(this, QStringLiteral("Store"), QStringLiteral("Purchase Hardcopy")));
    PageScroll page = PageScroll::make(this, QMargins(16, 16, 16, 24), 12);
    outer_->addWidget(page.area, 1);
    column_ = page.column;
    tray_ = new QWidget(this);
    outer_->addWidget(tray_);
    // Loading, books and error each trigger a full rebuild, so one fetch may redraw the page
    // several times. `rebuild` therefore has to cope with any combination of the three, and it
    // reads them afresh from the store each time.
    connect(store_, &HardcopyStore::isLoadingChanged, this, &PurchaseHardcopyScreen::rebuild);
    connect(store_, &HardcopyStore::booksChanged, this, &PurchaseHardcopyScreen::rebuild);
    connect(store_, &HardcopyStore::errorChanged, this, &PurchaseHardcopyScreen::rebuild);
    rebuild();
}

// A widget can be shown many times, for instance when the user comes back to the page. `started_`
// limits the automatic fetch to the first show; later fetches come from the Retry button.
void PurchaseHardcopyScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("older catalogue"), store_->fetchAllBooks());
}

void PurchaseHardcopyScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds only when the column count changes, since recreating the cards at each pixel of a
    // window drag would be wasted work. The count must stay at 1 or more, because `rebuild`
    // divides by it.
    const int c = older_shop::gridColumns(event->size().width());
    if (c != columns_) {
        columns_ = c;
        rebuild();
    }
}

// Adds the position at the end or takes it out, so a position is in the cart at most once. From an
// empty cart, toggling 4, 1, 4 leaves just 1.
void PurchaseHardcopyScreen::toggle(int position) {
    if (cart_.contains(position)) cart_.removeAll(position);
    else cart_.append(position);
    rebuild();
}

void PurchaseHardcopyScreen::removeFromCart(int position) {
    cart_.removeAll(position);
    rebuild();
}

qint64 PurchaseHardcopyScreen::total() const {
    qint64 sum = 0;
    for (int p : cart_)
        if (p < store_->books().size()) sum += store_->books()[p].price;
    return sum;
}

QVariantMap PurchaseHardcopyScreen::handOver() const {
    QVariantList books;
    for (int p : cart_) {
        if (p >= store_->books().size()) continue;
        const BookModel& b = store_->books()[p];
        // These keys are the contract with the checkout route. Note that the model's `breadth`
        // travels as "width".
        books << QVariantMap{{QStringLiteral("id"), b.id},         {QStringLiteral("name"), b.bookName},
                             {QStringLiteral("type"), b.bookType}, {QStringLiteral("price"), b.price},
                             {QStringLiteral("imageUrl"), b.bookImg}, {QStringLiteral("height"), b.height},
                             {QStringLiteral("width"), b.breadth}, {QStringLiteral("length"), b.length},
                             {QStringLiteral("weight"), b.weight}};
    }
    return QVariantMap{{QStringLiteral("books"), books}, {QStringLiteral("totalPrice"), total()}};
}

void PurchaseHardcopyScreen::rebuild() {
    // Clears only the scrolling column; the tray sits in `outer_` and is replaced separately at
    // the end.
    clearLayout(column_);
    // A reload can shorten the catalogue: drop cart positions it no longer has.
    cart_.removeIf([this](int p) { return p >= store_->books().size(); });
    // Loading is tested first, so the spinner wins even if an earlier error or an older list is
    // still in the store. The tray below does not depend on which branch runs.
    if (store_->isLoading()) {
        column_->addSpacing(48);
        column_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, this), 0, Qt::AlignHCenter);
    } else if (store_->error()) {
        auto* panel = messagePanel(QStringLiteral("error_outline"), &AppTokens::danger, QStringLiteral("Error\n") + *store_->error(),
                                   QStringLiteral("Retry"), [this] { startTask(QStringLiteral("older catalogue retry"), store_->fetchAllBooks()); }, this);
        column_->addWidget(panel);
    } else if (store_->books().isEmpty()) {
        // The empty label makes `messagePanel` leave out its button, so the empty action is not
        // used.
        column_->addWidget(messagePanel(QStringLiteral("menu_book"), &AppTokens::muted, QStringLiteral("No books available"), QString(), {}, this));
    } else {
        auto* grid = new QGridLayout;
        grid->setSpacing(12);
        // Fills row by row: with 2 columns, book 5 lands in row 2, column 1, both counted from
        // zero.
        for (int i = 0; i < store_->books().size(); ++i) grid->addWidget(card(i), i / columns_, i % columns_);
        column_->addLayout(grid);
        auto* more = new CtaButton(CtaButton::Kind::link, QStringLiteral("View More Books"), QString(),
                                   [this] { kit_host::openRoute(this, printed_notes::bookListRoute()); }, 36, this);
        more->setTrailingIcon(QStringLiteral("arrow_forward"));
        more->setObjectName(QStringLiteral("viewMoreBooks"));
        more->setAccessibleName(QStringLiteral("View More Books"));
        column_->addWidget(more, 0, Qt::AlignHCenter);
    }
    column_->addStretch(1);
    // The old tray goes before its successor is added, so `outer_` holds one tray at a time, in
    // last place. With an empty cart a hidden blank widget takes its place: it uses no room, and
    // `tray_` still points to a live widget for the next rebuild.
    delete tray_;
    tray_ = cart_.isEmpty() ? new QWidget(this) : tray();
    tray_->setVisible(!cart_.isEmpty());
    outer_->addWidget(tray_);
}

// `position` must be a valid catalogue index; the grid loop in `rebuild` guarantees that. The card
// is a snapshot: its label, icon and colour reflect the cart at this moment, which is why `toggle`
// ends in a rebuild.
QWidget* PurchaseHardcopyScreen::card(int position) {
    const BookModel& b = store_->books()[position];
    const bool inCart = cart_.contains(position);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    card->setObjectName(QStringLiteral("bookCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(10, 10, 10, 10);
    col->setSpacing(6);
    col->addWidget(assetCover(QStringLiteral("assets/image/bookCover.png"), 120, 150, card));
    auto* name = text(b.bookName, [](const QObject* o) { return AppTokens::titleSm(o); }, card);
    name->setSingleLine();
    col->addWidget(name);
    auto* type = text(b.bookType, [](const QObject* o) { return AppTokens::caption(o); }, card);
    type->setSingleLine();
    col->addWidget(type);
    auto* price = text(QStringLiteral("₹") + shop_format::formatThousands(b.price), [](const QObject* o) { return AppTokens::base(o, 800, 16, AppTokens::accent(o)); }, card);
    price->setObjectName(QStringLiteral("cardPrice"));
    col->addWidget(price);
    auto* row = new QHBoxLayout;
    auto* add = new CtaButton(CtaButton::Kind::link, inCart ? QStringLiteral("Added") : QStringLiteral("Add"), inCart ? QStringLiteral("check") : QStringLiteral("add"),
                              [this, position] { toggle(position); }, 32, card);
    add->setObjectName(QStringLiteral("toggleBook"));
    // A book in the cart reads "Added" in the success colour; one that is not, "Add" in the accent.
    if (inCart) add->setInk(&AppTokens::success);
    add->setAccessibleName((inCart ? QStringLiteral("Remove ") : QStringLiteral("Add ")) + b.bookName);
    row->addWidget(add);
    row->addStretch(1);
    // Captures the book by value although `b` is a reference, so the click still has its data if
    // the store's list changes meanwhile. The Add button captures the position instead, because
    // the cart is keyed by it.
    auto* details = new CtaButton(CtaButton::Kind::link, QStringLiteral("Details"), QString(), [this, b] {
        kit_host::openRoute(this, printed_notes::bookDetailsRoute(), QVariant::fromValue(b));
    }, 32, card);
    details->setAccessibleName(QStringLiteral("Details of ") + b.bookName);
    row->addWidget(details);
    col->addLayout(row);
    return card;
}

// Call only with a cart already pruned, as `rebuild` does: the loop indexes the catalogue without
// a range check. Rows follow the order in which books were added.
QWidget* PurchaseHardcopyScreen::tray() {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, this);
    box->setObjectName(QStringLiteral("cartTray"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(16, 12, 16, 14);
    col->setSpacing(6);
    for (int p : cart_) {
        const BookModel& b = store_->books()[p];
        auto* row = new QHBoxLayout;
        row->addWidget(new ShopIcon(QStringLiteral("menu_book"), 16, &AppTokens::accent, box));
        auto* n = text(b.bookName, [](const QObject* o) { return AppTokens::body(o); }, box);
        n->setSingleLine();
        row->addWidget(n, 1);
        auto* pr = text(shop_format::rupees(b.price), [](const QObject* o) { return AppTokens::titleSm(o); }, box);
        pr->setObjectName(QStringLiteral("trayPrice"));
        row->addWidget(pr);
        auto* remove = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("close"), [this, p] { removeFromCart(p); }, 28, box);
        remove->setFixedSize(28, 28);
        remove->setAccessibleName(QStringLiteral("Remove ") + b.bookName);
        row->addWidget(remove);
        col->addLayout(row);
    }
    auto* line = new RoundedBox(&AppTokens::border, ColorRole(), 0, box);
    line->setFixedHeight(1);
    col->addWidget(line);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(text(QStringLiteral("Total"), [](const QObject* o) { return AppTokens::titleSm(o); }, box), 1);
    auto* t = text(shop_format::rupees(total()) + QStringLiteral(" (GST Included)"), [](const QObject* o) { return AppTokens::titleSm(o); }, box);
    t->setObjectName(QStringLiteral("trayTotal"));
    totalRow->addWidget(t);
    col->addLayout(totalRow);
    auto* cont = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Continue"), QString(),
                               [this] { kit_host::openRoute(this, checkout::checkoutRoute(), handOver()); }, 48, box);
    cont->setTrailingIcon(QStringLiteral("arrow_forward"));
    cont->setObjectName(QStringLiteral("continue"));
    cont->setAccessibleName(QStringLiteral("Continue"));
    col->addWidget(cont);
    return box;
}
