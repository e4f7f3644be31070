/*
 * Shows the user's book orders as a scrolling column of tappable cards, with a spinner, an error
 * panel or an empty-history panel in their place when there are no rows to show. The first show
 * event starts a load; pull to refresh and the Retry button start further ones. A load writes its
 * outcome into the loading flag, the error text and the order list, then the whole column is built
 * again from those three, so nothing edits the column piecemeal. Loads may overlap, and a sequence
 * number shared between them lets just the latest one publish its result.
 */
#include <QScrollArea>

#include "app/modules/printed_notes/view/my_orders_screen.h"

#include <QLoggingCategory>

#include "app/widgets/shared_views/app_refresh.h"

#include <QPointer>

#include "app/api_service/printed_notes_api.h"
#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/modules/printed_notes/printed_notes.h"
#include "app/modules/printed_notes/store/shop_format.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

Q_LOGGING_CATEGORY(lcMyOrders, "pelskora.printed_notes.orders")

using namespace shop_parts;
using sheet_parts::CtaButton;

namespace {

// Gives the fill behind the status pill. Cancelled takes its colour from the app tokens, while the
// other tones use fixed shop palette colours.
ColorRole toneFill(BookOrderRow::Tone tone) {
    switch (tone) {
    case BookOrderRow::Tone::delivered: return kit_color::fixed(shop_palette::teal());
    case BookOrderRow::Tone::shipped: return kit_color::fixed(shop_palette::royal());
    case BookOrderRow::Tone::cancelled: return &AppTokens::danger;
    // Leaves the switch for the amber return below, which also catches a value outside the four
    // named tones.
    case BookOrderRow::Tone::ordered: break;
    }
    return kit_color::fixed(shop_palette::amber());
}

}  // namespace

MyOrdersScreen::MyOrdersScreen(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("My Orders"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(topBar(this, QStringLiteral("My Orders")));
    PageScroll page = PageScroll::make(this, QMargins(16, 8, 16, 24), 8);
    // The pull gesture gets the task from load() itself, whereas reload() hands the same task to
    // startTask.
    auto* pull = new AppRefresh([this] { return load(); }, page.area, this);
    pull->setObjectName(QStringLiteral("ordersPull"));
    outer->addWidget(pull, 1);
    column_ = page.column;
    // column_ must be set before this call, since rebuild() clears and fills it straight away.
    rebuild();
}

void MyOrdersScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Hiding and showing the screen again keeps the present content; without this flag each return
    // to it would start another request.
    if (started_) return;
    started_ = true;
    reload();
}

void MyOrdersScreen::reload() { startTask(QStringLiteral("printed notes orders"), load()); }

QCoro::Task<void> MyOrdersScreen::load() {
    // The screen can be destroyed while the request is pending, and this guarded pointer then
    // turns null.
    QPointer<MyOrdersScreen> self(this);
    // Each load takes its own number. If the first load holds 1 and a pull starts number 2, the
    // first finds seq_ at 2 when it resumes and leaves without touching the screen.
    const quint64 seq = ++seq_;
    loading_ = true;
    error_.reset();
    // Draws the spinner before the request is awaited, so rows from an earlier load leave the
    // column while a refresh runs.
    rebuild();
    // Stays empty if the request throws, which keeps a failure apart from a successful reply
    // holding zero orders.
    std::optional<QList<GetAllUserOrderModel>> orders;
    try {
        PrintedNotesApi api;
        auto fetch = api.bookOrders();
        orders = co_await std::move(fetch);
    } catch (const std::exception& e) {
        qCWarning(lcMyOrders).noquote() << "MyOrders load failed: " << e.what();
    }
    // The null test has to come first, because seq_ is a member and reading it on a destroyed
    // screen would be invalid.
    if (!self || seq != seq_) co_return;
    loading_ = false;
    if (!orders) {
        // A failed or refused request is not an empty history: "No orders yet" would tell a
        // student whose orders exist that they have none, so the error panel offers Retry.
        error_ = QStringLiteral("Could not load your orders. Pull to retry.");
    } else {
        QList<BookOrderRow> rows;
        for (const GetAllUserOrderModel& o : *orders) rows << BookOrderRow::from(o);
        orders_ = BookOrderRow::sorted(rows);
    }
    rebuild();
}

// The order of the branches sets priority: loading hides an error, and an error hides rows kept in
// orders_ from an earlier successful load.
void MyOrdersScreen::rebuild() {
    clearLayout(column_);
    if (loading_) {
        column_->addSpacing(48);
        column_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, this), 0, Qt::AlignHCenter);
    } else if (error_) {
        column_->addWidget(messagePanel(QStringLiteral("error_outline"), &AppTokens::danger, *error_, QStringLiteral("Retry"), [this] { reload(); }, this, true));
    } else if (orders_.isEmpty()) {
        auto* panel = new QWidget(this);
        auto* col = new QVBoxLayout(panel);
        col->setContentsMargins(24, 48, 24, 24);
        col->setSpacing(10);
        col->addWidget(new ShopIcon(QStringLiteral("inventory_2"), 56, &AppTokens::muted, panel), 0, Qt::AlignHCenter);
        auto* h = text(QStringLiteral("No orders yet"), [](const QObject* o) { return AppTokens::titleMd(o); }, panel);
        h->setObjectName(QStringLiteral("noOrders"));
        h->setAlignment(Qt::AlignHCenter);
        col->addWidget(h);
        auto* m = text(QStringLiteral("Your printed-notes orders will appear here."), [](const QObject* o) { return AppTokens::caption(o); }, panel);
        m->setAlignment(Qt::AlignHCenter);
        col->addWidget(m);
        auto* browse = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Browse hardcopy notes"), QString(),
                                     [this] { kit_host::openRoute(this, printed_notes::catalogueRoute()); }, 44, panel);
        browse->setObjectName(QStringLiteral("browseNotes"));
        browse->setAccessibleName(QStringLiteral("Browse hardcopy notes"));
        col->addWidget(browse, 0, Qt::AlignHCenter);
        column_->addWidget(panel);
    } else {
        for (const BookOrderRow& o : orders_) column_->addWidget(row(o));
    }
    // Takes up the spare height so that a short list stays at the top. It is added on each rebuild
    // because the column is cleared first.
    column_->addStretch(1);
}

QWidget* MyOrdersScreen::row(const BookOrderRow& o) {
    // Computed up front and captured by value: the card's tap handler runs long after this call,
    // when the order behind the reference may have been replaced by a newer load.
    const QVariantMap args = o.trackArguments();
    auto* card = new ShopCard(&AppTokens::surface, &AppTokens::border, 1, 12, [this, args] {
        Haptics::selection();
        kit_host::openRoute(this, printed_notes::trackOrderRoute(), args);
    }, this);
    card->setObjectName(QStringLiteral("orderRow"));
    card->setAccessibleName(o.productName + QStringLiteral(", ") + o.status);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(cover(o.productImage, 48, 68, [](QWidget* p) { return amberBook(48, 68, p); }, card), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    auto* name = text(o.productName, [](const QObject* x) { return AppTokens::titleSm(x); }, card);
    name->setMaxLines(2);
    col->addWidget(name);
    auto* meta = new QHBoxLayout;
    auto* pillBox = new RoundedBox(toneFill(o.tone()), ColorRole(), 10, card);
    auto* pr = new QHBoxLayout(pillBox);
    pr->setContentsMargins(8, 2, 8, 2);
    auto* status = text(o.status, [](const QObject* x) { return AppTokens::base(x, 700, 10, QColor(Qt::white)); }, pillBox);
    status->setObjectName(QStringLiteral("statusPill"));
    pr->addWidget(status);
    meta->addWidget(pillBox);
    // The date is optional, and an order without one shows the pill alone on this line.
    if (o.date) meta->addWidget(text(shop_format::shortDate(*o.date), [](const QObject* x) { return AppTokens::caption(x); }, card));
    meta->addStretch(1);
    col->addLayout(meta);
    if (!o.place.isEmpty()) {
        auto* place = text(o.place, [](const QObject* x) { return AppTokens::caption(x); }, card);
        place->setSingleLine();
        col->addWidget(place);
    }
    row->addLayout(col, 1);
    auto* right = new QVBoxLayout;
    // A complimentary order shows that word in the success colour instead of a price; otherwise an
    // amount of 450 reads as ₹450.
    if (o.isComplimentary()) right->addWidget(text(QStringLiteral("Complimentary"), [](const QObject* x) { return AppTokens::base(x, 700, 13, AppTokens::success(x)); }, card));
    else right->addWidget(text(QStringLiteral("₹%1").arg(o.amount), [](const QObject* x) { return AppTokens::titleSm(x); }, card));
    right->addWidget(new ShopIcon(QStringLiteral("chevron_right"), 20, &AppTokens::muted, card), 0, Qt::AlignRight);
    row->addLayout(right);
    return card;
}
