/*
 * Shows the catalogue as tiles with quantity buttons and a total area below. The first show finds
 * the store, connects its signals and starts two loads, one for the books and one for the offer;
 * either may finish first. `cart_` holds the quantities by list position and the offer's discount
 * text. A change to it is followed by `rebuild()`, which draws the tiles and the bottom area anew
 * from the store and the cart.
 */
#include <QScrollArea>

#include "app/modules/printed_notes/view/book_list_screen.h"


#include <QPointer>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/printed_notes/printed_notes.h"
#include "app/modules/printed_notes/store/shop_metatypes.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"

using namespace shop_parts;
using sheet_parts::CtaButton;

BookListScreen::BookListScreen(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Buy Hardcopy Notes"));
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);
    outer_->addWidget(headerBand(this, QStringLiteral("Catalog"), QStringLiteral("Buy Hardcopy Notes")));
    PageScroll page = PageScroll::make(this, QMargins(16, 16, 16, 24), 10);
    page.area->setAlignment(Qt::AlignHCenter);
    keepContentWidth(this, page.body);
    outer_->addWidget(page.area, 1);
    column_ = page.column;
    // An empty widget for now, so that `bottom_` is set from the start and `rebuild()` can replace
    // it the same way each time.
    bottom_ = new QWidget(this);
    outer_->addWidget(bottom_);
}

// This screen wires no gateway outcomes itself. The purchase sheet does, and leaves them wired
// when it closes during a payment, so they are cleared when the list goes.
BookListScreen::~BookListScreen() { RazorpayPayment::dispose(); }

void BookListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page is shown again; without this flag the signals would
    // be connected twice and a second load would reset the cart.
    if (started_) return;
    started_ = true;
    // `store_` may stay null when the lookup finds none; both loads then return at once and the
    // page keeps its spinner.
    store_ = AppScope::find<SubscriptionStore>(this);
    if (store_) {
        connect(store_, &SubscriptionStore::isLoadingChanged, this, &BookListScreen::rebuild);
        connect(store_, &SubscriptionStore::getAllhardCopyChanged, this, &BookListScreen::rebuild);
        connect(store_, &SubscriptionStore::bookOfferChanged, this, [this] {
            // The discount is copied into the cart before the rebuild, because the total is worked
            // out there. An offer that is gone clears the text, so an old discount does not
            // linger.
            cart_.discountText = store_->bookOffer() ? store_->bookOffer()->discount : std::nullopt;
            rebuild();
        });
    }
    startTask(QStringLiteral("older book list"), loadBooks());
    startTask(QStringLiteral("older book offer"), loadOffer());
    rebuild();
}

QCoro::Task<void> BookListScreen::loadBooks() {
    QPointer<BookListScreen> self(this);
    if (!store_) co_return;
    auto load = store_->onGetAllBookApiCall();
    co_await std::move(load);
    // The page may have been closed during the wait; `self` is then null and no member may be
    // read.
    if (!self) co_return;
    // The cart addresses quantities by list position, so it is reset to the length of the list
    // just loaded; positions chosen in an earlier list could point at other books.
    cart_.resetFor(store_->getAllhardCopy().size());
    rebuild();
}

QCoro::Task<void> BookListScreen::loadOffer() {
    QPointer<BookListScreen> self(this);
    if (!store_) co_return;
    auto load = store_->onGetBookOffer();
    co_await std::move(load);
    if (!self) co_return;
    cart_.discountText = store_->bookOffer() ? store_->bookOffer()->discount : std::nullopt;
    rebuild();
}

void BookListScreen::addBook(int position) {
    // A tile carries the position it was built with, so it is checked against the list as it
    // stands at the click.
    if (!store_ || position < 0 || position >= store_->getAllhardCopy().size()) return;
    cart_.add(position, store_->getAllhardCopy()[position]);
    rebuild();
}

void BookListScreen::removeBook(int position) {
    if (!store_ || position < 0 || position >= store_->getAllhardCopy().size()) return;
    cart_.remove(position, store_->getAllhardCopy()[position].id.value_or(QString()));
    rebuild();
}

void BookListScreen::purchase() {
    // The amount handed on is `total()`, not the `shownTotal()` printed in the bottom area: the
    // next step gets the uncut figure and cuts it for display itself.
    kit_host::openRoute(this, printed_notes::addressStepRoute(),
                        QVariantMap{{QStringLiteral("totalAmount"), cart_.total()}, {QStringLiteral("selectedBooks"), cart_.entries}});
}

void BookListScreen::rebuild() {
    clearLayout(column_);
    column_->addWidget(text(QStringLiteral("Select Hardcopy Notes"), [](const QObject* o) { return AppTokens::titleMd(o); }, this));
    // Loading is tested before emptiness; otherwise the first load would show the empty message
    // until its answer came.
    if (!store_ || store_->isLoading()) {
        column_->addSpacing(32);
        column_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, this), 0, Qt::AlignHCenter);
    } else if (store_->getAllhardCopy().isEmpty()) {
        column_->addSpacing(32);
        column_->addWidget(new EmptyState(QStringLiteral("menu_book"), QStringLiteral("No hardcopy notes available"),
                                          QStringLiteral("Check back later for new releases."), nullptr, this));
    } else {
        const QList<GetAllBookModel>& books = store_->getAllhardCopy();
        for (int i = 0; i < books.size(); ++i) column_->addWidget(tile(i, books[i]));
    }
    column_->addStretch(1);
    // This deletes the old bottom area and its purchase button at once, so a handler of that
    // button must not call `rebuild()` directly; `purchase()` only opens a route. The new area is
    // added last in `outer_` and thus stays below the list.
    delete bottom_;
    bottom_ = bottomArea();
    outer_->addWidget(bottom_);
}

QWidget* BookListScreen::tile(int position, const GetAllBookModel& b) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    card->setObjectName(QStringLiteral("bookTile"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    const QString img = b.bookImg.value_or(QString());
    row->addWidget(img.isEmpty() ? assetCover(QStringLiteral("assets/image/bookCover.png"), 80, 104, card)
                                 : cover(img, 80, 104, [](QWidget* p) { return assetCover(QStringLiteral("assets/image/bookCover.png"), 80, 104, p); }, card),
                   0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(6);
    // Both prices are cut to whole rupees before the subtraction further down. With 499.9 and
    // 399.5 the tile shows ₹499 and ₹399 and the chip says Save ₹100, so the figures on the tile
    // agree with each other.
    const qint64 price = qint64(std::trunc(BookListCart::numberOf(b.price)));
    const qint64 combo = qint64(std::trunc(BookListCart::numberOf(b.comboPrice)));
    // One answer decides three things together: which price is printed large, whether the plain
    // price appears struck through below it, and whether the saving chip appears.
    const bool applies = BookListCart::comboApplies(b);
    auto* head = new QHBoxLayout;
    auto* name = text(b.bookName.value_or(QString()), [](const QObject* o) { return AppTokens::titleSm(o); }, card);
    name->setMaxLines(2);
    head->addWidget(name, 1);
    auto* prices = new QVBoxLayout;
    prices->addWidget(text(QStringLiteral("₹%1").arg(applies ? combo : price), [](const QObject* o) { return AppTokens::base(o, 800, 16, AppTokens::accent(o)); }, card), 0, Qt::AlignRight);
    if (applies)
        prices->addWidget(text(QStringLiteral("₹%1").arg(price), [](const QObject* o) {
            TextStyle st = AppTokens::caption(o);
            st.font.setStrikeOut(true);
            return st;
        }, card), 0, Qt::AlignRight);
    head->addLayout(prices);
    col->addLayout(head);
    if (!b.bookType.value_or(QString()).isEmpty()) col->addWidget(text(*b.bookType, [](const QObject* o) { return AppTokens::caption(o); }, card));
    auto* chips = new QHBoxLayout;
    const qint64 volumes = b.volume.value_or(0);
    // A book without an overview counts as zero chapters, and a zero count gets no chip.
    const qint64 chapters = b.notesOverview ? b.notesOverview->size() : 0;
    if (volumes > 0) chips->addWidget(pill(QStringLiteral("library_books"), QStringLiteral("%1 volume%2").arg(volumes).arg(volumes == 1 ? QString() : QStringLiteral("s")), &AppTokens::muted, card));
    if (chapters > 0) chips->addWidget(pill(QStringLiteral("topic"), QStringLiteral("%1 chapters").arg(chapters), &AppTokens::muted, card));
    if (applies) chips->addWidget(pill(QStringLiteral("sell"), QStringLiteral("Save ₹%1").arg(price - combo), &AppTokens::success, card));
    chips->addStretch(1);
    col->addLayout(chips);
    auto* actions = new QHBoxLayout;
    // The lambda keeps its own copy of the book. `b` refers into the store's list, which a later
    // load may replace while the tile is still on screen.
    auto* more = new CtaButton(CtaButton::Kind::outline, QStringLiteral("View More"), QString(), [this, b] {
        kit_host::openRoute(this, printed_notes::olderBookDetailsRoute(), QVariantMap{{QStringLiteral("bookDetails"), QVariant::fromValue(b)}});
    }, 32, card);
    more->setAccessibleName(QStringLiteral("View more of ") + b.bookName.value_or(QString()));
    actions->addWidget(more);
    actions->addStretch(1);
    // Zero copies show a single Add button; from one copy on, the minus button, the count and the
    // plus button take its place. Going from 1 back to 0 brings Add back at the rebuild.
    const qint64 qty = cart_.quantityAt(position);
    if (qty == 0) {
        auto* add = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Add"), QStringLiteral("add"), [this, position] { addBook(position); }, 32, card);
        add->setObjectName(QStringLiteral("addBook"));
        add->setAccessibleName(QStringLiteral("Add ") + b.bookName.value_or(QString()));
        actions->addWidget(add);
    } else {
        auto* minus = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("remove"), [this, position] { removeBook(position); }, 32, card);
        minus->setFixedWidth(32);
        minus->setObjectName(QStringLiteral("minusBook"));
        minus->setAccessibleName(QStringLiteral("One copy fewer"));
        auto* q = text(QString::number(qty), [](const QObject* o) { return AppTokens::titleSm(o); }, card);
        q->setObjectName(QStringLiteral("bookQty"));
        auto* plus = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("add"), [this, position] { addBook(position); }, 32, card);
        plus->setFixedWidth(32);
        plus->setObjectName(QStringLiteral("plusBook"));
        plus->setAccessibleName(QStringLiteral("One copy more"));
        actions->addWidget(minus);
        actions->addWidget(q);
        actions->addWidget(plus);
    }
    col->addLayout(actions);
    row->addLayout(col, 1);
    return card;
}

QWidget* BookListScreen::bottomArea() {
    const qint64 t = cart_.shownTotal();
    if (t == 0) {
        auto* hint = new QWidget(this);
        auto* r = new QHBoxLayout(hint);
        r->setContentsMargins(16, 10, 16, 14);
        ColumnSides::keep(hint, 16);
        r->addWidget(new ShopIcon(QStringLiteral("shopping_basket"), 18, &AppTokens::muted, hint));
        auto* h = text(QStringLiteral("Pick one or more books above to see your total."), [](const QObject* o) { return AppTokens::caption(o); }, hint);
        h->setObjectName(QStringLiteral("totalHint"));
        r->addWidget(h, 1);
        return hint;
    }
    // A total below zero shows neither hint nor tray. An empty widget is still returned, since
    // `rebuild()` puts the result into `outer_` and deletes it next time.
    if (t < 0) return new QWidget(this);
    auto* tray = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, this);
    tray->setObjectName(QStringLiteral("cartTray"));
    auto* col = new QVBoxLayout(tray);
    col->setContentsMargins(16, 12, 16, 14);
    if (cart_.anyQuantity()) {
        auto* r = new QHBoxLayout;
        r->addWidget(new ShopIcon(QStringLiteral("percent"), 16, &AppTokens::success, tray));
        r->addWidget(text(QStringLiteral("Add more to get a bigger discount"), [](const QObject* o) { return AppTokens::base(o, 600, 12, AppTokens::success(o)); }, tray), 1);
        col->addLayout(r);
    }
    auto* r = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(text(QStringLiteral("Total Payable Amount"), [](const QObject* o) { return AppTokens::caption(o); }, tray));
    auto* total = text(QStringLiteral("₹%1").arg(t), [](const QObject* o) { return AppTokens::base(o, 900, 20, AppTokens::accent(o)); }, tray);
    total->setObjectName(QStringLiteral("listTotal"));
    left->addWidget(total);
    left->addWidget(text(QStringLiteral("inclusive GST"), [](const QObject* o) { return AppTokens::caption(o); }, tray));
    r->addLayout(left, 1);
    auto* buy = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Purchase Now"), QString(), [this] { purchase(); }, 48, tray);
    buy->setObjectName(QStringLiteral("purchaseNow"));
    buy->setAccessibleName(QStringLiteral("Purchase Now"));
    r->addWidget(buy);
    col->addLayout(r);
    return tray;
}
