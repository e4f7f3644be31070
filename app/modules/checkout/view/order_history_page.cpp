/*
 * Shows the user's past orders as a scrolling list of cards. On the first show the page finds the
 * SubscriptionStore, connects to its history, loading and connection signals and starts the load;
 * each of these signals leads to rebuild(), which empties the list and draws it again from the
 * store's current state. The page keeps no copy of the orders. Type sizes and the width of the
 * book names depend on the window, so resizeEvent() redraws the cards or limits the names again.
 * checkout::openOrderHistory() creates the page and opens it.
 */
#include "app/modules/checkout/view/order_history_page.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/dimensions.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/store/order_history_texts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/styled_text.h"

using checkout_view::text;

namespace {

// A card's text at one of the sizes that follow the window's width (larger on a wide window),
// read when the text is laid out.
KitText::StyleFor orderCardStyle(double (*size)(), int weight, ColorRole color) {
    // The size is captured as a function, not as a number, and called each time the style is asked
    // for; a captured number would stay at the width the window had when the card was built.
    return [size, weight, color = std::move(color)](const QObject* c) { return AppTokens::base(c, weight, size(), color(c)); };
}

// Every order shows the same shipped cover: the record's own picture is not trusted to load.
SmartAssetImage* coverPicture(QWidget* parent) {
    SmartAssetImage::Props props;
    props.assetPath = QStringLiteral("assets/image/bookCover.png");
    props.fit = BoxFit::contain;
    props.width = 80;
    props.height = 80;
    auto* cover = new SmartAssetImage(props, parent);
    cover->setObjectName(QStringLiteral("historyCover"));
    cover->setFixedSize(80, 80);
    return cover;
}

// The pin beside the delivery address, drawn in the accent so it follows the theme.
SmartAssetImage* locationPin(QWidget* parent) {
    SmartAssetImage::Props props;
    props.assetPath = QStringLiteral("assets/image/orderLocation.svg");
    props.fit = BoxFit::contain;
    props.width = 16;
    props.height = 16;
    // The colour is looked up once, when the pin is built. rebuild() makes a new pin with each
    // card and so looks it up again.
    props.color = AppTokens::accent(parent);
    auto* pin = new SmartAssetImage(props, parent);
    pin->setObjectName(QStringLiteral("historyPin"));
    pin->setFixedSize(16, 16);
    return pin;
}

// The book type followed by a small filled chip with its number of volumes.
QHBoxLayout* typeRow(const GetAllUserOrderModel& o, QWidget* card) {
    // The row is returned without a parent, so the caller must add it to a layout, which then
    // takes it over; its widgets already belong to the card. A missing type leaves the text empty,
    // and the chip reads "3 Volumes" for 3 and "0 Volumes" for a missing count.
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(text(o.bookType.value_or(QString()), orderCardStyle(&Dimensions::fontSizeSmall, 400, AppTokens::ink2), card));
    auto* chip = new RoundedBox([](const QObject* c) { return AppTokens::accent(c); }, nullptr, 8, card);
    auto* inChip = new QHBoxLayout(chip);
    inChip->setContentsMargins(8, 2, 8, 2);
    inChip->addWidget(text(QStringLiteral("%1 Volumes").arg(o.volume.value_or(0)),
                           orderCardStyle(&Dimensions::fontSizeExtraSmall, 700, AppTokens::onAccent), chip, QStringLiteral("historyVolumes")));
    row->addWidget(chip);
    row->addStretch(1);
    return row;
}

}  // namespace

// Builds the frame and an empty list; the store is not touched here. list_ sits in a box of its
// own, so clearing it leaves the scroll column's closing stretch in place, which keeps a short
// list at the top.
OrderHistoryPage::OrderHistoryPage(QWidget* parent) : ScaffoldPage(parent) {
    setObjectName(QStringLiteral("OrderHistoryPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new checkout_view::GradientBand(QStringLiteral("Order History"), [this] { kit_host::maybePop(this); }, nullptr, this));
    PageScroll scroll = PageScroll::make(this, QMargins(16, 16, 16, 16), 10);
    column->addWidget(scroll.area, 1);
    listBox_ = new QWidget(scroll.body);
    list_ = new QVBoxLayout(listBox_);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(10);
    scroll.column->addWidget(listBox_);
    scroll.column->addStretch(1);
}

// The store is looked up here because openOrderHistory() creates the page without a parent, so the
// constructor has no surroundings to search. started_ keeps this to the first show: connecting
// again would make one signal rebuild the list several times.
void OrderHistoryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<SubscriptionStore>(this);
    if (store_) {
        // Connected before the load starts, so that changes signalled during the load already
        // reach rebuild().
        connect(store_, &SubscriptionStore::orderUserHistoryChanged, this, [this] { rebuild(); });
        connect(store_, &SubscriptionStore::isLoadingChanged, this, [this] { rebuild(); });
        connect(store_, &SubscriptionStore::isConnectedChanged, this, [this] { rebuild(); });
        startTask(QStringLiteral("order history load"), store_->onGetUserAllOrderHistory());
    }
    // Draws the state the store has now, without waiting for a signal.
    rebuild();
}

void OrderHistoryPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Works from an empty list each time; without the clearing, new cards would be added below the old
// ones. With no store found the page keeps its band and an empty list.
void OrderHistoryPage::rebuild() {
    clearLayout(list_, DroppedWidgets::deleteNow);
    if (!store_) return;
    const auto centred = [&](const QString& line, const QString& name) {
        auto* t = text(line, restyled(AppTokens::body, 0, AppTokens::muted), listBox_, name);
        t->setAlignment(Qt::AlignCenter);
        list_->addWidget(t);
    };
    // Tested before the orders, so a history the store already holds is not drawn while the
    // connection is down.
    if (!store_->isConnected()) {
        // The app's offline page, with its ways to what works offline and its retry.
        auto* offline = new NoInternetWidget(ConnectivitySources::app(), listBox_);
        offline->setObjectName(QStringLiteral("historyOffline"));
        list_->addWidget(offline);
        return;
    }
    if (store_->orderUserHistory().isEmpty()) return centred(QStringLiteral("No Order History Found"), QStringLiteral("historyEmpty"));
    if (store_->isLoading()) {
        list_->addWidget(new KitSpinner(32, 3, AppTokens::accent, listBox_), 0, Qt::AlignCenter);
        return;
    }
    // One card per order, in the store's order. The record's fields are optional and each falls
    // back to an empty text or zero, so a missing price reads "₹ 0" and the card is still drawn.
    for (const GetAllUserOrderModel& o : store_->orderUserHistory()) {
        auto* card = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, [](const QObject* c) { return AppTokens::border(c); },
                                    14, listBox_);
        card->setObjectName(QStringLiteral("historyCard"));
        card->setAccessibleName(o.bookName.value_or(QString()));
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(14, 12, 14, 12);
        auto* top = new QHBoxLayout;
        top->addWidget(coverPicture(card), 0, Qt::AlignTop);
        auto* right = new QVBoxLayout;
        auto* when = text(QStringLiteral("Ordered on ") + order_history_texts::orderFormatDate(o.createdAt.value_or(QString())),
                          orderCardStyle(&Dimensions::fontSizeSmall, 400, AppTokens::muted), card, QStringLiteral("historyOrdered"));
        when->setAlignment(Qt::AlignRight);
        right->addWidget(when);
        // The name keeps to 40 % of the window, wrapping rather than pushing the price aside.
        auto* name = text(o.bookName.value_or(QString()), orderCardStyle(&Dimensions::fontSizeDefault, 700, AppTokens::ink), card,
                          QStringLiteral("historyName"));
        right->addWidget(name);
        right->addLayout(typeRow(o, card));
        auto* amount = text(QStringLiteral("₹ ") + QString::number(o.price.value_or(0)),
                            orderCardStyle(&Dimensions::fontSizeExtraLarge, 700, AppTokens::ink), card, QStringLiteral("historyPrice"));
        amount->setAlignment(Qt::AlignRight);
        right->addWidget(amount);
        // The stretch of 1 gives the text column the width left beside the cover, which stays at
        // 80.
        top->addLayout(right, 1);
        col->addLayout(top);
        auto* rule = new RoundedBox([](const QObject* c) { return AppTokens::border(c); }, nullptr, 0, card);
        // A box one pixel high with no corner radius serves as the dividing line between the order
        // and its details.
        rule->setFixedHeight(1);
        col->addWidget(rule);
        col->addWidget(text(QStringLiteral("Order details"), orderCardStyle(&Dimensions::fontSizeSmall, 700, AppTokens::ink), card));
        // The address takes the remaining width and may run over several lines; the pin is aligned
        // to the top so that it stays beside the first.
        auto* place = new QHBoxLayout;
        place->addWidget(locationPin(card), 0, Qt::AlignTop);
        place->addWidget(text(order_history_texts::addressLine(o), orderCardStyle(&Dimensions::fontSizeSmall, 400, AppTokens::ink2), card,
                              QStringLiteral("historyAddress")),
                         1);
        col->addLayout(place);
        auto* state = new QHBoxLayout;
        state->addWidget(new KitIconView(QStringLiteral("check_circle"), 16, AppTokens::success, card));
        state->addWidget(text(order_history_texts::deliveryLine(o), orderCardStyle(&Dimensions::fontSizeSmall, 600, AppTokens::success), card,
                              QStringLiteral("historyDelivery")),
                         1);
        col->addLayout(state);
        list_->addWidget(card);
    }
    // The labels just made have no width limit yet, and a rebuild started by the store brings no
    // resize event that would set it.
    holdNames();
}

// Only a change of side at 1300 redraws the cards: going from 1299 to 1300 does, going from 1300
// to 1400 does not. The name limit is a share of the width, so it is set again on every resize.
void OrderHistoryPage::resizeEvent(QResizeEvent* event) {
    ScaffoldPage::resizeEvent(event);
    // Crossing the wide-window width changes every card's type size: the cards are laid out anew.
    const bool wide = Dimensions::navigatorWidth() >= 1300;
    if (wide != wide_) {
        // Stored even before the first show, when there are no cards to redraw; the first rebuild
        // then reads the sizes in force at that time.
        wide_ = wide;
        if (started_) rebuild();
    }
    holdNames();
}

// The names keep to 40 % of the window, wrapping rather than pushing the price aside; the
// share follows the window as it is resized.
void OrderHistoryPage::holdNames() {
    // The fraction is cut off, so a window 1000 wide gives 400 and one 999 wide gives 399. The
    // lower bound matters for tiny widths: 2 * 0.4 becomes 0 and is raised to 1, so the limit
    // never reaches zero.
    const int most = std::max(1, int(window()->width() * 0.4));
    // The labels are found by object name throughout the page, so the name given to them in
    // rebuild() must stay the same as this one.
    for (QWidget* name : findChildren<QWidget*>(QStringLiteral("historyName"))) name->setMaximumWidth(most);
}

namespace checkout {

// Opening is enough to get the orders: the page's first show event starts the load.
void openOrderHistory(QWidget* from) { kit_host::openPage(from, new OrderHistoryPage, QStringLiteral("orderHistory")); }

}  // namespace checkout
