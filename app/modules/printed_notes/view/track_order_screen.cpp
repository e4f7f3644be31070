/*
 * Shows one order and its delivery progress. The first show asks the store to load the order id;
 * from then on the store's `changed` signal drives `rebuild`, which clears the column and draws a
 * spinner, an error panel with Retry, or the order card. `addSteps` then appends the tracking card
 * below the order card. The screen keeps no copy of the order, so everything drawn comes from the
 * store at the time of the rebuild.
 */
#include <QScrollArea>

#include "app/modules/printed_notes/view/track_order_screen.h"


#include <QDesktopServices>

#include "app/core/task_starter.h"
#include "app/modules/printed_notes/store/book_order_row.h"
#include "app/modules/printed_notes/store/shop_format.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/link_launcher.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using namespace shop_parts;
using sheet_parts::CtaButton;

TrackOrderScreen::TrackOrderScreen(QString orderId, OrderStore* store, QWidget* parent)
    : QWidget(parent), orderId_(std::move(orderId)), store_(store) {
    setAccessibleName(QStringLiteral("Track order"));
    // Adopts a store without a parent; one that has a parent remains with its owner and must
    // outlive this screen.
    if (!store_->parent()) store_->setParent(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(topBar(this, QStringLiteral("Track order")));
    PageScroll page = PageScroll::make(this, QMargins(16, 8, 16, 24), 12);
    page.area->setAlignment(Qt::AlignHCenter);
    keepContentWidth(this, page.body);
    outer->addWidget(page.area, 1);
    column_ = page.column;
    connect(store_, &OrderStore::changed, this, &TrackOrderScreen::rebuild);
    // Draws the spinner straight away, as `started_` is still false; the request itself waits for
    // the first show.
    rebuild();
}

void TrackOrderScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Set before the task starts, so a second show cannot start another load, and a rebuild
    // triggered by the load sees that it has begun.
    started_ = true;
    startTask(QStringLiteral("printed notes tracking"), store_->load(orderId_));
}

void TrackOrderScreen::rebuild() {
    clearLayout(column_);
    // The second condition covers the time before the first show: nothing has been requested yet,
    // so a missing order counts as still to come and not as a failure. A store that arrives with
    // its order loaded skips the spinner.
    if (store_->loading() || (!started_ && !store_->order())) {
        column_->addSpacing(48);
        column_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, this), 0, Qt::AlignHCenter);
        column_->addStretch(1);
        return;
    }
    // A finished load without an order is treated as a failure too, with blank text if the store
    // gives no error. The early return also protects the dereference of `order()` below. No
    // stretch is added here, because `messagePanel` ends with its own.
    if (store_->error() || !store_->order()) {
        column_->addWidget(messagePanel(QStringLiteral("error_outline"), &AppTokens::danger, store_->error().value_or(QString()),
                                        QStringLiteral("Retry"), [this] { startTask(QStringLiteral("tracking retry"), store_->load(orderId_)); }, this, true));
        return;
    }
    // A reference into the store, used only during this call; no lambda below captures it.
    const GetAllUserOrderModel& o = *store_->order();
    const BookOrderRow row = BookOrderRow::from(o);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    auto* r = new QHBoxLayout(card);
    r->setContentsMargins(14, 14, 14, 14);
    r->setSpacing(12);
    // The fallback takes its parent as an argument because `cover` calls it with the card for an
    // empty address and with null when it prepares the picture for a failed load.
    r->addWidget(cover(row.productImage, 56, 79, [](QWidget* p) { return amberBook(56, 79, p); }, card), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    col->addWidget(text(row.productName, [](const QObject* x) { return AppTokens::titleMd(x); }, card));
    col->addWidget(text(QStringLiteral("Order %1").arg(o.sId.value_or(QString())), [](const QObject* x) { return AppTokens::caption(x); }, card));
    QStringList facts;
    // Facts that are absent are left out, so the separators stay right: a quantity of 3 on a
    // complimentary order without a date reads "3 copies · Complimentary", and a quantity of 1
    // reads "1 copy".
    if (o.quantity) facts << QStringLiteral("%1 %2").arg(*o.quantity).arg(*o.quantity == 1 ? QStringLiteral("copy") : QStringLiteral("copies"));
    facts << (row.isComplimentary() ? QStringLiteral("Complimentary") : QStringLiteral("₹%1").arg(row.amount));
    if (row.date) facts << QStringLiteral("Ordered ") + shop_format::shortDate(*row.date);
    col->addWidget(text(facts.join(QStringLiteral(" · ")), [](const QObject* x) { return AppTokens::body(x); }, card));
    const QString address = shop_format::joinParts({o.buildingNumber.value_or(QString()), o.landMark.value_or(QString()), o.city.value_or(QString()),
                                                    o.state.value_or(QString()), o.pincode ? QString::number(*o.pincode) : QString()});
    // The order's address fields are all optional, so the whole line is dropped when joining them
    // gives nothing.
    if (!address.isEmpty()) col->addWidget(text(QStringLiteral("Ships to ") + address, [](const QObject* x) { return AppTokens::caption(x); }, card));
    r->addLayout(col, 1);
    column_->addWidget(card);
    addSteps();
    column_->addStretch(1);
}

// Runs from `rebuild` once an order is known to exist, and adds its card to `column_` before the
// closing stretch, so it lands directly under the order card.
void TrackOrderScreen::addSteps() {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    card->setObjectName(QStringLiteral("trackingCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 14, 14, 14);
    col->setSpacing(10);
    auto* status = text(store_->status(), [](const QObject* x) { return AppTokens::titleMd(x); }, card);
    status->setObjectName(QStringLiteral("courierStatus"));
    col->addWidget(status);
    if (!store_->statusDetail().isEmpty()) col->addWidget(text(store_->statusDetail(), [](const QObject* x) { return AppTokens::caption(x); }, card));
    // The index of the last step reached, counted from 0 in the order of `names`. A negative value
    // stands for an order that will not arrive and replaces the whole list with one line.
    const int reached = store_->stepIndex();
    if (reached < 0) {
        col->addWidget(text(QStringLiteral("This order will not be delivered."), [](const QObject* x) { return AppTokens::body(x).withColor(AppTokens::danger(x)); }, card));
    } else {
        const QStringList names{QStringLiteral("Ordered"), QStringLiteral("Shipped"), QStringLiteral("Out for delivery"), QStringLiteral("Delivered")};
        for (int i = 0; i < names.size(); ++i) {
            auto* row = new QHBoxLayout;
            // Steps up to and including the reached one are ticked: with 2, Ordered, Shipped and
            // Out for delivery are checked and Delivered stays open.
            const bool done = i <= reached;
            row->addWidget(new ShopIcon(done ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 20,
                                           done ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::muted), card));
            auto* t = text(names[i], [done](const QObject* x) { return done ? AppTokens::titleSm(x) : AppTokens::caption(x); }, card);
            t->setObjectName(QStringLiteral("trackingStep"));
            row->addWidget(t, 1);
            col->addLayout(row);
        }
    }
    // The date is shown only while delivery is pending. The 3 is the index of Delivered in
    // `names`, so it has to change along with that list.
    if (store_->expectedDate() && reached >= 0 && reached < 3) {
        auto* eta = text(QStringLiteral("Expected by ") + shop_format::shortDate(*store_->expectedDate()), [](const QObject* x) { return AppTokens::body(x); }, card);
        eta->setObjectName(QStringLiteral("expectedDate"));
        col->addWidget(eta);
    }
    if (const auto link = store_->trackingLink()) {
        auto* open = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Track with the courier"), QStringLiteral("open_in_new"),
                                   [this, url = *link] { LinkLauncher::start(this, url); }, 44, card);
        open->setObjectName(QStringLiteral("trackingLink"));
        open->setAccessibleName(QStringLiteral("Track with the courier"));
        col->addWidget(open);
    }
    column_->addWidget(card);
}
