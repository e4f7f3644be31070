// The payment side of the printed-books checkout: the gateway order, the hand-over, and the
// orders placed once the server has verified the payment.
#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/store/checkout_maths.h"
#include "app/modules/checkout/view/checkout_sheets.h"
#include "app/modules/checkout/view/new_checkout_plan.h"
#include "app/widgets/kit_host.h"

Q_LOGGING_CATEGORY(lcCheckoutPayment, "pelskora.checkout.payment")

using namespace checkout_maths;

namespace {
// Shown both by the check before paying and by the one after the gateway reports success, so the
// two read the same.
const QString kNotSelected = QStringLiteral("Delivery address or courier service not selected");

// An empty result covers both no chosen address and an address whose `_id` is null, so the callers
// need a single isEmpty() test.
QString addressIdOf(const std::optional<Json>& address) {
    if (!address) return {};
    const Json& id = json_kit::valueAt(*address, "_id");
    return id.is_null() ? QString() : json_kit::textForm(id);
}
}  // namespace

// Returns at once; the work goes on in the runPayment task. A refusal leaves attempt_ false, so
// the button works again as soon as an address and a courier are chosen.
void NewCheckoutPlan::startPayment() {
    // One attempt at a time: a second press while one runs would open a second gateway order.
    if (attempt_) return;
    // The address and courier are checked before any money moves, not after.
    if (addressIdOf(store_->selectedAddress()).isEmpty() || !store_->selectedDeliveryService()) {
        checkout_view::errorToast(this, kNotSelected);
        return;
    }
    // Raised before the task starts, so a press that lands while runPayment is suspended is turned
    // away. It stays up after runPayment returns, for as long as the gateway is open, until
    // endAttempt lowers it.
    attempt_ = true;
    rebuild();
    startTask(QStringLiteral("checkout payment"), runPayment());
}

// The shared way out of an attempt, whatever its result. It drops the three flags together and
// redraws; gatewayOrderId_ keeps its value until the next runPayment writes a new one.
void NewCheckoutPlan::endAttempt() {
    attempt_ = false;
    awaitingGateway_ = false;
    handlingOutcome_ = false;
    rebuild();
}

// Runs from the key lookup to the opened gateway. The page can be destroyed while a co_await is
// suspended, so `self` is tested after each resume before a member is touched; a new await here
// needs the same test.
QCoro::Task<void> NewCheckoutPlan::runPayment() {
    QPointer<NewCheckoutPlan> self(this);
    const double rate = store_->selectedDeliveryService() ? store_->selectedDeliveryService()->rate : 0;
    // Worked out once, before the first suspension. The same figure goes to createGatewayOrder and
    // openCheckout, so a price that changes in between can't make the two disagree.
    const qint64 paise = payablePaise(totalPrice(), store_->discountAmount(), rate);
    if (subscriptionStore_) {
        auto details = subscriptionStore_->onGetPaymentDetails();
        co_await std::move(details);
        if (!self) co_return;
    }
    // No store, no details and no key in the details all end as an empty string, which the one
    // test below handles.
    const QString key = subscriptionStore_ && subscriptionStore_->paymentDetails()
                            ? subscriptionStore_->paymentDetails()->razorpayKey.value_or(QString())
                            : QString();
    if (key.isEmpty()) {
        checkout_view::errorToast(this, QStringLiteral("Payment configuration error. Please try again later."));
        co_return endAttempt();
    }
    // Declared outside the try because `order` ends with that block, while the id is still needed
    // for the hand-over.
    QString orderId;
    try {
        auto create = api().createGatewayOrder(paise);
        const GatewayOrder order = co_await std::move(create);
        orderId = order.id;
    } catch (const CheckoutApiError& e) {
        // The failure may arrive after the page has gone, so the handlers test `self` too before
        // they show a toast or end the attempt.
        if (!self) co_return;
        // The reply's message, else its status: never the raw body.
        qCWarning(lcCheckoutPayment).noquote() << "Error creating order: " + e.message();
        checkout_view::errorToast(this, QStringLiteral("Payment failed: ") + e.message());
        co_return endAttempt();
    } catch (const std::exception& e) {
        if (!self) co_return;
        qCWarning(lcCheckoutPayment).noquote() << "Error creating order: " << e.what();
        co_return endAttempt();
    }
    if (!self) co_return;
    // Kept before the gateway opens: handlePaymentSuccess compares the reported order with it.
    gatewayOrderId_ = orderId;
    try {
        awaitingGateway_ = true;
        // Bound again right before: another shop may have taken the hand-over meanwhile.
        bindHandOver();
        // When this returns normally the coroutine ends with the attempt still open;
        // handlePaymentSuccess or handlePaymentFailure closes it later. Only a throw ends it here.
        RazorpayPayment::openCheckout(paise, key, orderId);
    } catch (const std::exception& e) {
        qCWarning(lcCheckoutPayment) << "the checkout could not open:" << e.what();
        checkout_view::errorToast(this, QStringLiteral("Payment failed: ") + QString::fromUtf8(e.what()));
        endAttempt();
    }
}

// `success` is taken by value so that the coroutine's frame owns it; a reference could dangle once
// the caller has moved on.
QCoro::Task<void> NewCheckoutPlan::handlePaymentSuccess(GatewayPaymentSuccess success) {
    QPointer<NewCheckoutPlan> self(this);
    handlingOutcome_ = true;
    // Read only before the co_await below. Keep it that way: the store's choice may change during
    // the wait, which is also why the rate is copied out.
    const auto& courier = store_->selectedDeliveryService();
    const QString addressId = addressIdOf(store_->selectedAddress());
    const QString paymentId = success.paymentId.value_or(QString());
    // The store is read afresh here, not remembered from startPayment, and both `courier->` and
    // orderRows need the values to be present.
    if (!courier || addressId.isEmpty()) {
        checkout_view::errorToast(this, kNotSelected);
        co_return endAttempt();
    }
    const double rate = courier->rate;
    const qint64 paid = paidRupees(totalPrice(), store_->discountAmount(), rate);
    // The gateway order this checkout created: the server checks the payment against it. The
    // page's report is never trusted over it: a success naming another order (a forged or
    // replayed return) places no order and says so.
    if (!gatewayOrderId_.isEmpty() && success.orderId && *success.orderId != gatewayOrderId_) {
        qCWarning(lcCheckoutPayment).noquote() << "a payment success named another gateway order: not placed";
        checkout_view::errorToast(this, QStringLiteral("The payment could not be confirmed for this order."));
        co_return endAttempt();
    }
    // This checkout's own id wins; the reported one serves only when none was kept.
    const QString gatewayOrder = gatewayOrderId_.isEmpty() ? success.orderId.value_or(QString()) : gatewayOrderId_;
    const Json rows = orderRows(books_, quantities_, addressId, *courier, store_->discountAmount(), store_->appliedOffer(), gatewayOrder);
    QList<Json> list;
    for (const Json& row : rows) list.append(row);
    BookOrderOutcome outcome;
    try {
        // Thrown as the API's own error so that a missing store takes the same refused path as a
        // rejected order.
        if (!subscriptionStore_) throw CheckoutApiError(0, QStringLiteral("The order could not be placed"));
        auto send = subscriptionStore_->onPurchaseBooks(list, gatewayOrder);
        outcome = co_await std::move(send);
    } catch (const CheckoutApiError& e) {
        // Nothing of the page is touched in this handler, so the single `self` test after it
        // covers both the normal and the failed path.
        outcome.state = BookOrderOutcome::State::refused;
        outcome.message = e.message();
    }
    if (!self) co_return;
    switch (outcome.state) {
    case BookOrderOutcome::State::created: {
        const QString firstName = books_.isEmpty() ? QString() : json_kit::textForm(json_kit::valueAt(books_.first(), "name"));
        QVariantMap args{{QStringLiteral("amount"), QString::number(paid)},
                         {QStringLiteral("dateTime"), Clock::now().toLocalTime()},
                         {QStringLiteral("paymentId"), paymentId},
                         {QStringLiteral("planName"), QStringLiteral("Hardcopy Books")}};
        if (!firstName.isEmpty()) args.insert(QStringLiteral("hardcopyBookName"), firstName);
        // The attempt ends before the route opens, so this page is already back at rest underneath
        // the next one.
        endAttempt();
        kit_host::openRoute(this, checkout::paymentSuccessRoute(), args);
        break;
    }
    case BookOrderOutcome::State::pending:
        endAttempt();
        showPending(paymentId);
        break;
    case BookOrderOutcome::State::refused:
        qCWarning(lcCheckoutPayment).noquote() << "Error processing order: " + outcome.message;
        endAttempt();
        // The payment was already reported as made, so the toast carries its id for the user to
        // quote.
        checkout_view::errorToast(this, outcome.message + QStringLiteral(" (Payment ID: ") + paymentId + QLatin1Char(')'));
        break;
    }
}

// Nothing is awaited here, so no `self` guard is needed. The flags are down before the failure
// page opens, and payment can be started again from this page.
void NewCheckoutPlan::handlePaymentFailure(GatewayPaymentFailure) {
    handlingOutcome_ = true;
    endAttempt();
    kit_host::openRoute(this, checkout::paymentFailedRoute(),
                        QVariantMap{{QStringLiteral("amount"), totalPrice()}, {QStringLiteral("dateTime"), Clock::now().toLocalTime()}});
}

void NewCheckoutPlan::showPending(const QString& paymentId) {
    kit_host::openDialog(this, new OrderPendingDialog(paymentId));
}
