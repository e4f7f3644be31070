/*
 * Draws the ordered books held by an OrderedBookStore and lets the student follow, share or return
 * each one. The header band is built once, while everything below it is thrown away and built anew
 * by rebuild() whenever the store reports a change or the column count shifts. Data flows one way:
 * a load or refresh alters the store, its signals call rebuild(), and that reads the store again.
 * The card menu runs as a chain of coroutines, where a sheet or dialog closes with a value and the
 * next step starts from it. Since the page can go away during a wait, page state is guarded by
 * QPointer.
 */
#include "app/modules/checkout/view/ordered_book_list_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/store/ordered_book_texts.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/link_launcher.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

Q_LOGGING_CATEGORY(lcOrderedBookList, "pelskora.checkout.orders_screen")

using checkout_view::text;
using ordered_book_texts::Pill;

namespace {

// A sheet or dialog panel on the surface colour.
class OrderPanel : public QWidget {
public:
    // The radius is 24 for the actions sheet and 20 for the return dialog. The panel paints its
    // own background, so the widgets laid out on it need none.
    explicit OrderPanel(double radius) : radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, radius_ > 20 ? 0 : 0), radius_, radius_);
    }

private:
    double radius_;
};

// The order's status on a rounded chip, coloured by how far the parcel is.
class StatusPill : public QWidget {
public:
    // The body reads status_ and not the parameter, which has been moved from by then and may be
    // empty.
    StatusPill(QString status, QWidget* parent) : QWidget(parent), status_(std::move(status)) {
        setAccessibleName(QStringLiteral("Status: ") + status_);
        setObjectName(QStringLiteral("statusPill"));
    }
    // Measures with the same bold caption font that paintEvent sets; a different font here would
    // cut the text or leave a gap. The extra 40 pixels hold the icon and the padding: a status 60
    // pixels wide gives a chip of 100, where the text area runs from 26 to 96.
    QSize sizeHint() const override {
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::Bold);
        return {QFontMetrics(f).horizontalAdvance(status_) + 40, 26};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The look is worked out at each paint, so the theme colours are read afresh. Finished and
        // moving parcels have fixed colours of their own; every other status, including one that
        // pillOf does not place in either group, falls to the theme's surface and muted colours
        // with the hourglass.
        const Pill pill = ordered_book_texts::pillOf(status_);
        const QColor fill = pill == Pill::done ? QColor(0xE8, 0xF5, 0xE9) : pill == Pill::moving ? QColor(0xFF, 0xF8, 0xE1) : AppTokens::surface(this);
        const QColor ink = pill == Pill::done ? QColor(0x2E, 0x7D, 0x32) : pill == Pill::moving ? QColor(0xFF, 0x6F, 0x00) : AppTokens::muted(this);
        const QString icon = pill == Pill::done ? QStringLiteral("check_circle") : pill == Pill::moving ? QStringLiteral("local_shipping")
                                                                                                         : QStringLiteral("hourglass_empty");
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit_color::at(ink, 0.3), 1));
        p.setBrush(fill);
        // A one-pixel pen is centred on the path, so the half-pixel inset keeps the whole outline
        // inside the widget. At the hinted height of 26 the box is 25 high and the corner radius
        // 12.5, which makes the ends full half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // The icon takes x 6 to 24 and the text starts at 26, so the two never overlap. These
        // offsets belong with the 40 pixels added in sizeHint(); change them together.
        KitIcon::paint(p, QRectF(6, 0, 18, height()), icon, ink, 14);
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(26, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, status_);
    }

private:
    QString status_;
};

}  // namespace

// A null store is accepted: the page then shows its header band only, and rebuild(), refresh() and
// the first load do nothing.
OrderedBookListScreen::OrderedBookListScreen(OrderedBookStore* store, QWidget* parent) : ScaffoldPage(parent), store_(store) {
    setObjectName(QStringLiteral("OrderedBookListScreen"));
    // Only a store without a parent is adopted. One that already has a parent stays with its owner
    // and may be destroyed before this page, which is why store_ is checked again wherever it is
    // used later.
    if (store_ && !store_->parent()) store_->setParent(this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // The button has no label, only an icon, so its accessible name and tooltip are what tell the
    // student what it does. The callback is a plain function, so the coroutine is handed to
    // startTask instead of being awaited.
    auto* refreshButton = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("refresh"),
                                                     [this] { startTask(QStringLiteral("ordered books refresh"), refresh()); }, 36);
    refreshButton->setObjectName(QStringLiteral("ordersRefresh"));
    refreshButton->setAccessibleName(QStringLiteral("Refresh"));
    refreshButton->setToolTip(QStringLiteral("Refresh"));
    refreshButton->setFixedWidth(40);
    // The earlier orders' history (book, date, address, delivery) sits one step away from the
    // parcels being followed here.
    auto* historyButton = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("history"),
                                                     [this] { checkout::openOrderHistory(this); }, 36);
    historyButton->setObjectName(QStringLiteral("ordersHistory"));
    historyButton->setAccessibleName(QStringLiteral("Order History"));
    historyButton->setToolTip(QStringLiteral("Order History"));
    historyButton->setFixedWidth(40);
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(4);
    actionRow->addWidget(historyButton);
    actionRow->addWidget(refreshButton);
    column_->addWidget(new checkout_view::GradientBand(QStringLiteral("My Orders"), [this] { kit_host::maybePop(this); }, actions, this));
    if (store_) {
        // Both signals lead to the same full rebuild, which picks the state to show from the store
        // itself; no state is passed along. With this page as the context object, Qt drops the
        // connections when the page is destroyed.
        connect(store_, &OrderedBookStore::changed, this, [this] { rebuild(); });
        connect(store_, &OrderedBookStore::isLoadingChanged, this, [this] { rebuild(); });
    }
}

// Qt sends a show event each time the page becomes visible again, so started_ limits the first
// load to one run. The rebuild comes first to put up what the store holds at that moment; the
// result of the load arrives later through the store's signals.
void OrderedBookListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    rebuild();
    if (store_) startTask(QStringLiteral("ordered books load"), store_->getAllUserBooks());
}

// Escape and F5 are used up here and not passed on. F5 does the same work as the refresh button,
// and all other keys get the default handling.
void OrderedBookListScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    if (event->key() == Qt::Key_F5) {
        startTask(QStringLiteral("ordered books refresh"), refresh());
        return;
    }
    QWidget::keyPressEvent(event);
}

void OrderedBookListScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizing sends many events, so the cards are rebuilt only when the width calls for another
    // number of columns than the one last laid out. Before the first show there is nothing to lay
    // out again.
    if (started_ && ordered_book_texts::columnsFor(width()) != columns_) rebuild();
}

// The order matters: the courier states are synced first and the books read afterwards, so that
// the list being loaded can already carry the new states. The screen is not touched here, as the
// store's signals redraw it.
QCoro::Task<void> OrderedBookListScreen::refresh() {
    QPointer<OrderedBookListScreen> self(this);
    if (!store_) co_return;
    auto sync = store_->syncFromShiprocket();
    co_await std::move(sync);
    // Either the page or its store may have been destroyed during the sync. The page is tested
    // first, because store_ is a member and reading it through a destroyed page would be invalid.
    if (!self || !store_) co_return;
    auto load = store_->getAllUserBooks();
    co_await std::move(load);
}

// Shows exactly one of four states, tested in this order: loading, error, no books, grid. Loading
// wins over an error left in the store, so a retry shows the spinner, and an error wins over books
// that are still held.
void OrderedBookListScreen::rebuild() {
    if (!store_) return;
    // The focused widget may be inside content_, which is about to be deleted, so its name is kept
    // and not its pointer.
    const QString focusName = focusWidget() ? focusWidget()->objectName() : QString();
    // On the first call this is a null pointer and the delete does nothing. Later, destroying the
    // widget also takes it out of column_, so the layout holds the header band and one content
    // widget, however often this runs.
    delete content_;
    content_ = new QWidget(this);
    auto* outer = new QVBoxLayout(content_);
    outer->setContentsMargins(16, 16, 16, 16);
    column_->addWidget(content_, 1);
    // Builds the shared layout of the error and empty states. The name is the stem for the object
    // names: "ordersError" gives "ordersErrorLine" and "ordersErrorAction". The lambda captures
    // locals by reference, so it may be used only within this call. Stretches of 1 above and 2
    // below set the group over the middle: of 300 spare pixels, 100 go above it and 200 below.
    const auto state = [&](const QString& icon, ColorRole fg, ColorRole bg, const QString& title, const QString& line,
                           const QString& action, std::function<void()> run, const QString& name) {
        // The state's lines keep to the page's column on a very wide window.
        ColumnSides::keep(content_, 16);
        outer->addStretch(1);
        outer->addWidget(new sheet_parts::IconBadge(icon, std::move(fg), std::move(bg), 72, 36, 36, content_), 0, Qt::AlignHCenter);
        auto* t = text(title, restyled(AppTokens::titleSm, 700, AppTokens::ink), content_, name);
        t->setAlignment(Qt::AlignCenter);
        outer->addWidget(t);
        auto* l = text(line, restyled(AppTokens::caption, 0, AppTokens::muted), content_, name + QStringLiteral("Line"));
        l->setAlignment(Qt::AlignCenter);
        outer->addWidget(l);
        auto* button = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, action, QString(), std::move(run), 48, content_);
        button->setObjectName(name + QStringLiteral("Action"));
        button->setAccessibleName(action);
        button->setFixedWidth(200);
        outer->addWidget(button, 0, Qt::AlignHCenter);
        outer->addStretch(2);
    };
    if (store_->isLoading()) {
        outer->addStretch(1);
        outer->addWidget(new KitSpinner(32, 3, AppTokens::accent, content_), 0, Qt::AlignCenter);
        outer->addStretch(1);
        return;
    }
    // The store's own error text becomes the second line. Retry only loads the books again and
    // leaves out the courier sync that refresh() does first.
    if (const auto& error = store_->error())
        return state(QStringLiteral("error"), [](const QObject* c) { return AppTokens::danger(c); },
                     [](const QObject* c) { return AppTokens::dangerSoft(c); }, QStringLiteral("Error loading books"), *error,
                     QStringLiteral("Retry"), [this] { startTask(QStringLiteral("ordered books retry"), store_->getAllUserBooks()); },
                     QStringLiteral("ordersError"));
    if (store_->orderedBooks().isEmpty())
        return state(QStringLiteral("menu_book"), [](const QObject* c) { return AppTokens::accent(c); },
                     [](const QObject* c) { return AppTokens::accentSoft(c); }, QStringLiteral("No books ordered yet"),
                     QStringLiteral("Your ordered books will appear here"), QStringLiteral("Go Back"), [this] { kit_host::maybePop(this); },
                     QStringLiteral("ordersEmpty"));
    // Kept for resizeEvent to compare with. The count must be at least 1, because the loop below
    // divides by it.
    columns_ = ordered_book_texts::columnsFor(width());
    PageScroll scroll = PageScroll::make(content_, QMargins(0, 0, 0, 0), 16);
    outer->addWidget(scroll.area);
    auto* grid = new QGridLayout;
    grid->setSpacing(16);
    const auto& books = store_->orderedBooks();
    // Fills the grid row by row: with 2 columns, the book at index 3 lands in row 1, column 1. The
    // parent is the scroll body, so deleting content_ removes the cards as well.
    for (int i = 0; i < books.size(); ++i) grid->addWidget(card(books[i], scroll.body), i / columns_, i % columns_);
    // Equal stretch gives the columns the same share of the width, also when the last row is not
    // full.
    for (int c = 0; c < columns_; ++c) grid->setColumnStretch(c, 1);
    scroll.column->addLayout(grid);
    // Takes up the spare height, so a few cards stay at the top at their natural size.
    scroll.column->addStretch(1);
    // Focus is given back by name, since the widgets are new. A header button such as
    // "ordersRefresh" is outside content_, so it is not found here and simply keeps its focus.
    if (!focusName.isEmpty())
        if (QWidget* again = content_->findChild<QWidget*>(focusName)) again->setFocus();
}

// Builds one card from top to bottom: band with type, number and menu, then title, description,
// status and ETA, amounts, total. Fields of the model are optional, and each is either replaced by
// a fallback or its part is left out.
QWidget* OrderedBookListScreen::card(const OrderedBookModel& b, QWidget* parent) {
    // The callback holds its own copy of the book. The reference points into the store's list,
    // which may change while the card is still on screen.
    auto* card = new checkout_view::SelectableCard([this, b] {
        // A missing order id travels as an empty string, although the card shows "N/A", so the
        // placeholder is not passed on as if it were an id. A missing quantity counts as 1, as it
        // does on the card.
        kit_host::openRoute(this, QStringLiteral("trackorder"),
                            QVariantMap{{QStringLiteral("orderId"), b.orderId.value_or(QString())},
                                        {QStringLiteral("productName"), b.bookName.value_or(QString())},
                                        {QStringLiteral("bookType"), b.bookType.value_or(QString())},
                                        {QStringLiteral("quantity"), QVariant::fromValue(b.quantity.value_or(1))}});
    }, parent);
    card->setRadioShown(false);
    card->setObjectName(QStringLiteral("orderCard"));
    // One fallback serves both the visible title and the accessible name, so the two agree. The
    // tracking route is given an empty name instead.
    const QString name = b.bookName.value_or(QStringLiteral("Morventa hardcopy notes"));
    card->setAccessibleName(name + QStringLiteral(", order ") + b.orderId.value_or(QStringLiteral("N/A")));
    auto* band = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, [](const QObject* c) { return AppTokens::accentSoft(c); }, 10, card);
    auto* head = new QHBoxLayout(band);
    head->setContentsMargins(10, 6, 6, 6);
    head->addWidget(new KitIconView(QStringLiteral("menu_book"), 18, AppTokens::accent, band));
    head->addWidget(text(b.bookType.value_or(QStringLiteral("Hardcopy Book")), restyled(AppTokens::caption, 700,
                                                                                        AppTokens::accent), band), 1);
    head->addWidget(text(QStringLiteral("#") + b.orderId.value_or(QStringLiteral("N/A")), restyled(AppTokens::caption, 600,
                                                                                                   AppTokens::ink2), band,
                         QStringLiteral("orderNumber")));
    // The menu task can run long after this click, so it too works on a copy of the book.
    auto* more = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QString(), QStringLiteral("more_vert"),
                                            [this, b] { startTask(QStringLiteral("order actions"), showActions(b)); }, 28, band);
    more->setObjectName(QStringLiteral("orderActions"));
    more->setAccessibleName(QStringLiteral("Order actions"));
    more->setFixedWidth(32);
    head->addWidget(more);
    card->body()->addWidget(band);
    auto* title = text(name, restyled(AppTokens::body, 700, AppTokens::ink), card);
    title->setMaxLines(2);
    card->body()->addWidget(title);
    // An absent and an empty description are treated alike, which avoids a blank line in the card.
    if (b.description && !b.description->isEmpty()) {
        auto* d = text(*b.description, restyled(AppTokens::caption, 0, AppTokens::muted), card);
        d->setMaxLines(2);
        card->body()->addWidget(d);
    }
    const QString status = b.status.value_or(QString());
    // The row exists if either part does: with no status but an ETA it starts at the lorry icon,
    // and with neither the card has no such row at all.
    if (!status.isEmpty() || b.srEtd) {
        auto* row = new QHBoxLayout;
        if (!status.isEmpty()) row->addWidget(new StatusPill(status, card));
        if (b.srEtd) {
            row->addWidget(new KitIconView(QStringLiteral("local_shipping"), 16, AppTokens::muted, card));
            row->addWidget(text(QStringLiteral("ETA ") + ordered_book_texts::shortDate(*b.srEtd), restyled(AppTokens::caption, 0,
                                                                                                           AppTokens::ink2), card,
                                QStringLiteral("orderEta")));
        }
        row->addStretch(1);
        card->body()->addLayout(row);
    }
    auto* info = new QHBoxLayout;
    // Each call adds a label over its value with stretch 1, so the columns share the width evenly:
    // halves for price and quantity, thirds once a discount joins them.
    const auto column = [&](const QString& label, const QString& value) {
        auto* c = new QVBoxLayout;
        c->addWidget(text(label, restyled(AppTokens::caption, 0, AppTokens::muted), card));
        c->addWidget(text(value, restyled(AppTokens::body, 700, AppTokens::ink), card));
        info->addLayout(c, 1);
    };
    column(QStringLiteral("Price"), QStringLiteral("₹") + QString::number(b.price.value_or(0)));
    column(QStringLiteral("Quantity"), QString::number(b.quantity.value_or(1)));
    // An absent discount counts as 0 and is left out. Passing the test proves that the optional
    // holds a value, so it can be dereferenced. The delivery charge below follows the same rule.
    if (b.discountPrice.value_or(0) > 0) column(QStringLiteral("Discount"), QStringLiteral("₹") + QString::number(*b.discountPrice));
    card->body()->addLayout(info);
    if (b.deliveryCharge.value_or(0) > 0) {
        auto* r = new QHBoxLayout;
        r->addWidget(text(QStringLiteral("Delivery Charge:"), restyled(AppTokens::caption, 0, AppTokens::muted), card), 1);
        r->addWidget(text(QStringLiteral("₹") + QString::number(*b.deliveryCharge), restyled(AppTokens::caption, 700,
                                                                                             AppTokens::ink), card));
        card->body()->addLayout(r);
    }
    auto* rule = new RoundedBox([](const QObject* c) { return AppTokens::border(c); }, nullptr, 0, card);
    rule->setObjectName(QStringLiteral("orderTotalRule"));
    rule->setFixedHeight(1);
    card->body()->addWidget(rule);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(text(QStringLiteral("Total:"), restyled(AppTokens::body, 600, AppTokens::ink2), card), 1);
    // The sum comes from ordered_book_texts::total and is not added up from the rows above, so a
    // change to how a row is shown does not alter it.
    totalRow->addWidget(text(QStringLiteral("₹") + QString::number(ordered_book_texts::total(b)), restyled(AppTokens::body, 800,
                                                                                                           AppTokens::accent), card,
                             QStringLiteral("orderTotal")));
    card->body()->addLayout(totalRow);
    return card;
}

// Takes the book by value because the coroutine goes on after its caller has returned and the card
// may have been rebuilt by then. The sheet's buttons do no work themselves: they close it with a
// word, and the matching step starts once the wait is over.
QCoro::Task<void> OrderedBookListScreen::showActions(OrderedBookModel b) {
    QPointer<OrderedBookListScreen> self(this);
    auto* sheet = new OrderPanel(24);
    sheet->setObjectName(QStringLiteral("OrderActionsSheet"));
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(24, 10, 24, 24);
    col->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    col->addWidget(text(b.bookName.value_or(QStringLiteral("Order actions")), restyled(AppTokens::titleMd, 700, AppTokens::ink), sheet));
    auto* share = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Share via WhatsApp"), QStringLiteral("chat"),
                                             [sheet] { kit_host::close(sheet, QStringLiteral("share")); }, 48, sheet);
    share->setObjectName(QStringLiteral("shareWhatsApp"));
    share->setAccessibleName(QStringLiteral("Share via WhatsApp"));
    col->addWidget(share);
    col->addWidget(text(QStringLiteral("DM the tracking link to a family member."), restyled(AppTokens::caption, 0,
                                                                                             AppTokens::muted), sheet));
    // A missing status is judged as an empty one. Without the button, "return" cannot come back as
    // the choice.
    if (ordered_book_texts::canReturn(b.status.value_or(QString()))) {
        auto* ret = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Request return"),
                                               QStringLiteral("assignment_return"), [sheet] { kit_host::close(sheet, QStringLiteral("return")); }, 48, sheet);
        ret->setObjectName(QStringLiteral("requestReturn"));
        ret->setAccessibleName(QStringLiteral("Request return"));
        col->addWidget(ret);
        col->addWidget(text(QStringLiteral("For damaged / wrong volumes received."), restyled(AppTokens::caption, 0,
                                                                                              AppTokens::muted), sheet));
    }
    sheet_parts::keepCentred(sheet, 560);
    auto shown = kit_host::showSheet(this, sheet);
    const QString choice = (co_await std::move(shown)).toString();
    if (!self) co_return;
    // Any other result, such as the empty string of a sheet closed without a choice, ends the task
    // with nothing done.
    if (choice == QLatin1String("share")) {
        auto next = shareViaWhatsApp(b);
        co_await std::move(next);
    } else if (choice == QLatin1String("return")) {
        auto next = requestReturn(b);
        co_await std::move(next);
    }
}

QCoro::Task<void> OrderedBookListScreen::shareViaWhatsApp(OrderedBookModel b) {
    // The server call needs the record's own id, which is a separate field from the order number
    // shown on the card.
    if (!store_ || !b.id) co_return;
    const CheckoutApi api;
    QString link;
    // The link is declared outside the block because it is used after it. A failed request is
    // logged and ends the task, so nothing is opened.
    try {
        auto call = api.shareLink(*b.id);
        link = co_await std::move(call);
    } catch (const std::exception& e) {
        qCWarning(lcOrderedBookList).noquote() << "[whatsapp share] " << e.what();
        co_return;
    }
    // A link from the server opens only in a browser or the chat app.
    if (link.isEmpty() || !ordered_book_texts::shareLinkAllowed(link)) co_return;
    auto launch = LinkLauncher::open(this, QUrl(link));
    co_await std::move(launch);
}

// Asks for a reason and sends it with the order's id. Without an id there is nothing to send, so
// the dialog is not opened in the first place.
QCoro::Task<void> OrderedBookListScreen::requestReturn(OrderedBookModel b) {
    QPointer<OrderedBookListScreen> self(this);
    if (!b.id) co_return;
    auto* dialog = new OrderPanel(20);
    dialog->setObjectName(QStringLiteral("ReturnRequestDialog"));
    dialog->setMinimumWidth(400);
    auto* col = new QVBoxLayout(dialog);
    col->setContentsMargins(22, 20, 22, 18);
    col->addWidget(text(QStringLiteral("Request return"), restyled(AppTokens::titleMd, 700, AppTokens::ink), dialog));
    col->addWidget(text(QStringLiteral("Tell us why you need to return this order. Our team will arrange a reverse pickup within 2 working days."),
                        restyled(AppTokens::body, 0, AppTokens::ink2), dialog));
    auto* reason = new sheet_parts::NoteField(QStringLiteral("Reason for return"), 3, 3, dialog);
    reason->editor()->setObjectName(QStringLiteral("returnReason"));
    reason->editor()->setAccessibleName(QStringLiteral("Reason for return"));
    col->addWidget(reason);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(),
                                              [dialog] { kit_host::close(dialog); }, 40, dialog);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    // Submit closes the dialog only with a reason that is not blank: "  torn cover " is returned
    // as "torn cover", while spaces alone leave the dialog open. Cancel closes it without a value,
    // so an empty result can only mean that no return was asked for.
    auto* submit = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Submit"), QString(), [dialog, reason] {
        const QString t = reason->text().trimmed();
        if (!t.isEmpty()) kit_host::close(dialog, t);
    }, 40, dialog);
    submit->setObjectName(QStringLiteral("submitReturn"));
    submit->setAccessibleName(QStringLiteral("Submit"));
    row->addWidget(cancel);
    row->addWidget(submit);
    col->addLayout(row);
    auto shown = kit_host::showDialog(this, dialog);
    // From here on this local hides the text() helper, so labels have to be made above this point.
    const QString text = (co_await std::move(shown)).toString();
    if (!self || text.isEmpty()) co_return;
    try {
        const CheckoutApi api;
        auto call = api.requestReturn(*b.id, text);
        const int status = co_await std::move(call);
        // The page may have been closed while the request ran; the request itself still went out,
        // but there is no page to show the message on. Only status 200 brings the message up. It
        // runs as its own task, so this coroutine does not wait for it to disappear.
        if (self && status == 200)
            startTask(QStringLiteral("return snack"), BottomToast::showSnackBar(self, QStringLiteral("Return requested. Our team will reach out."),
                                                                              AppTokens::success(self), 4000));
    } catch (const std::exception& e) {
        qCWarning(lcOrderedBookList).noquote() << "[return req] " << e.what();
    }
}
