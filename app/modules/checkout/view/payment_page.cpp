/*
 * Runs the gateway's checkout inside a web view and turns what that page reports into the plugin's
 * success, failure or wallet signals. The plugin's open() finds a page to sit on and pushes a
 * PaymentPage, which creates the view on its first show and hands over the options after the first
 * successful load. Reports come back over an event channel, are matched by view id and passed to
 * the plugin's callback. If the page is left before a final result, the plugin reports a
 * cancellation itself.
 */
#include "app/modules/checkout/view/payment_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/checkout/store/checkout_settings.h"
#include "app/modules/checkout/store/gateway_page_event.h"
#include "app/modules/checkout/view/checkout_view_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

Q_LOGGING_CATEGORY(lcPaymentPage, "pelskora.checkout.payment_page")

namespace {

// The counter is shared by all payment pages and moves on before it is returned, so the first id
// is 68001 and none repeats within a run. An event without a view id reads as 0 and therefore
// matches no page.
qint64 paymentPageNextId() {
    static qint64 next = 68'000;
    return ++next;
}

// Held as a QPointer, so once the widget is destroyed the lookup falls back to the navigator.
QPointer<QWidget>& testContext() {
    static QPointer<QWidget> context;
    return context;
}

PaymentPage::ViewFactory& testViewFactory() {
    static PaymentPage::ViewFactory factory;
    return factory;
}

// The running engine's in-app web view (none where the program runs without one).
QWidget* makeCheckoutView(const QVariantMap& params, QWidget* parent) {
    // A factory set by a test takes the place of the engine altogether. Without either, the result
    // is null and the page shows its notice instead.
    if (testViewFactory()) return testViewFactory()(params, parent);
    engine::Engine* running = engine::Engine::running();
    return running ? running->createPlatformView(QString::fromLatin1(engine::views::kInAppWebView), params, parent) : nullptr;
}

// The top page of the app's navigator: where the payment page opens.
QWidget* paymentContext() {
    if (testContext()) return testContext();
    // If no navigator is found directly, the top-level windows are searched and the first one
    // holding a navigator wins. The navigator itself serves as the context while it has no page,
    // and null means there is nowhere to open.
    Navigator* nav = Navigator::of(nullptr);
    if (!nav)
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((nav = top->findChild<Navigator*>())) break;
    return nav ? (nav->topPage() ? nav->topPage() : nav) : nullptr;
}

// The script is taken by value: the caller passes a temporary, and a reference to it would dangle
// once the coroutine is suspended.
QCoro::Task<void> evaluateOnPage(qint64 viewId, QString script) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kInAppWebView));
    auto call = channel.invoke(QStringLiteral("evaluateJavascript"),
                               QVariantMap{{QStringLiteral("viewId"), viewId}, {QStringLiteral("source"), script}});
    co_await std::move(call);
}

// What the gateway's page reports when the student leaves it before paying.
const Json& cancelledByLeaving() {
    static const Json message{{"event", "payment.error"}, {"code", 0}, {"description", "Payment cancelled by user"}};
    return message;
}

// The title bar: surface band, back arrow at the left, "Payment" centred.
class PaymentTitleBar : public QWidget {
public:
    explicit PaymentTitleBar(QWidget* page) : QWidget(page) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 8, 8, 8);
        auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QString(), QStringLiteral("arrow_back"),
                                                [page] { kit_host::maybePop(page); }, 40, this);
        back->setObjectName(QStringLiteral("paymentBack"));
        back->setAccessibleName(QStringLiteral("Back"));
        back->setFixedWidth(44);
        row->addWidget(back);
        auto* title = checkout_view::text(QStringLiteral("Payment"), restyled(AppTokens::titleMd, 700, AppTokens::ink), this,
                                          QStringLiteral("paymentTitle"));
        title->setAlignment(Qt::AlignCenter);
        row->addWidget(title, 1);
        // Balances the 44-pixel back button on the other side, so the title is centred on the bar
        // and not on the space left beside the button.
        row->addSpacing(44);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::surface(this));
    }
};

}  // namespace

// The event channel is connected here, before showEvent creates the view, so that an early load
// event finds its listener.
PaymentPage::PaymentPage(Json options, std::function<void(const Json&)> onEvent, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), onEvent_(std::move(onEvent)), viewId_(paymentPageNextId()) {
    setObjectName(QStringLiteral("PaymentPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PaymentTitleBar(this));
    events_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kInAppWebViewEvents), this);
    connect(events_, &engine::EventChannel::event, this, &PaymentPage::onViewEvent);
}

// The view goes first, while the page and its members are still whole. If it is already gone the
// pointer is null and the delete does nothing.
PaymentPage::~PaymentPage() { delete view_.data(); }

QUrl PaymentPage::checkoutUrl() { return QUrl(CheckoutSettings::checkoutRoot() + QLatin1Char('/')); }

// The text put in for the marker is not scanned again, so a percent sign inside the options stays
// as it is.
QString PaymentPage::openScript(const Json& options) {
    // The options as one JSON literal: the page receives exactly what the hand-over built.
    return QStringLiteral("openCheckout(%1);").arg(QString::fromStdString(options.dump()));
}

void PaymentPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void PaymentPage::setViewFactoryForTesting(ViewFactory factory) { testViewFactory() = std::move(factory); }

bool PaymentPage::loadFailed() const { return failed_ && !failed_->isHidden(); }

void PaymentPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page can be shown more than once, but the view must be opened only the first time, or a
    // running payment would be replaced.
    if (started_) return;
    started_ = true;
    if (!openView()) showUnavailable();
}

// A web view on the checkout root as it is set now, below the title bar. The page may report
// only from the origin its view was opened with, so a page from another root gets a view of its
// own (and an id of its own: events of the view it replaces are not its).
bool PaymentPage::openView() {
    const QUrl url = checkoutUrl();
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) return false;
    view_ = makeCheckoutView({{QStringLiteral("viewId"), viewId_},
                              {QStringLiteral("url"), url.toString(QUrl::FullyEncoded)},
                              {QStringLiteral("scriptHandlers"), QStringList{QString::fromLatin1(kPaymentEventHandler)}}},
                             this);
    if (!view_) return false;
    view_->setAccessibleName(QStringLiteral("Payment gateway checkout"));
    // Index 1 is directly under the title bar. After a retry the hidden failure panel is still in
    // the layout, and the new view is placed ahead of it.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, view_, 1);
    return true;
}

void PaymentPage::showUnavailable() {
    qCWarning(lcPaymentPage) << "the checkout page cannot be shown on this machine";
    notice_ = checkout_view::text(QStringLiteral("The payment page cannot be opened on this computer."),
                                  restyled(AppTokens::body, 0, AppTokens::muted), this, QStringLiteral("paymentUnavailable"));
    notice_->setAlignment(Qt::AlignCenter);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addStretch(1);
    column->addWidget(notice_);
    column->addStretch(2);
}

// Sketch: the title bar, then in the middle the notice and a Retry button under it; the web
// view (with the browser's own error page in it) stays out of sight until a load succeeds.
void PaymentPage::showLoadFailed() {
    qCWarning(lcPaymentPage) << "the gateway's checkout page did not load";
    if (view_) view_->hide();
    // The panel is built at the first failure and then only hidden and shown, so repeated failures
    // do not stack up panels.
    if (!failed_) {
        failed_ = new QWidget(this);
        failed_->setObjectName(QStringLiteral("paymentLoadFailed"));
        auto* column = new QVBoxLayout(failed_);
        column->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
        column->setSpacing(Space::s16);
        column->addStretch(1);
        auto* notice = checkout_view::text(QStringLiteral("The payment page could not be loaded. Check your connection and try again."),
                                           restyled(AppTokens::body, 0, AppTokens::muted), failed_,
                                           QStringLiteral("paymentLoadFailedNotice"));
        notice->setAlignment(Qt::AlignCenter);
        column->addWidget(notice);
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                                 [this] { this->retry(); }, 48, failed_);
        retry->setObjectName(QStringLiteral("paymentRetry"));
        retry->setAccessibleName(QStringLiteral("Retry"));
        retry->setMaximumWidth(240);
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch(2);
        static_cast<QVBoxLayout*>(layout())->addWidget(failed_, 1);
    }
    failed_->show();
    // Focus moves to Retry, so the keyboard can repeat the load at once.
    if (auto* retry = failed_->findChild<QWidget*>(QStringLiteral("paymentRetry"))) retry->setFocus(Qt::OtherFocusReason);
}

// The page is asked for again, from the checkout root as it is set now.
void PaymentPage::retry() {
    if (failed_) failed_->hide();
    delete view_.data();
    viewId_ = paymentPageNextId();
    if (!openView()) showUnavailable();
}

void PaymentPage::onViewEvent(const QVariant& value) {
    const QVariantMap map = value.toMap();
    if (map.value(QStringLiteral("viewId")).toLongLong() != viewId_) return;
    const QString event = map.value(QStringLiteral("event")).toString();
    // Only loads up to the first success count. Later ones, as when the checkout moves on to
    // another page, neither run the script a second time nor put the failure panel over a payment
    // in progress.
    if (event == QLatin1String("loadFinished") && !opened_) {
        if (!map.value(QStringLiteral("ok")).toBool()) return showLoadFailed();
        opened_ = true;
        startTask(QStringLiteral("payment page options"), evaluateOnPage(viewId_, openScript(options_)));
    } else if (event == QLatin1String("scriptHandler") &&
               map.value(QStringLiteral("name")).toString() == QLatin1String(kPaymentEventHandler)) {
        const Json argument = json_kit::parse(map.value(QStringLiteral("argument")).toString().toUtf8());
        if (onEvent_) onEvent_(argument);
    }
}

void WebViewCheckoutPlugin::open(const Json& options) {
    QWidget* context = paymentContext();
    if (!context) {
        qCWarning(lcPaymentPage) << "no page to open the checkout over";
        return;
    }
    startTask(QStringLiteral("payment page"), show(context, options));
}

// The flag is shared because both the page's callback and this coroutine need it, and neither is
// sure to outlive the other. It is set only by a final result, so leaving the page after one does
// not add a cancellation. The plugin may be gone when the wait ends, and then nothing is reported.
QCoro::Task<void> WebViewCheckoutPlugin::show(QWidget* context, Json options) {
    QPointer<WebViewCheckoutPlugin> self(this);
    auto ended = std::make_shared<bool>(false);
    auto* page = new PaymentPage(std::move(options), [self, ended](const Json& message) {
        if (self && self->deliver(message)) *ended = true;
    });
    auto shown = kit_host::pushPage(context, page, QStringLiteral("PaymentPage"));
    co_await std::move(shown);
    if (self && !*ended) self->deliver(cancelledByLeaving());
}

// Returns whether the message settled the payment. A wallet choice is passed on but gives false,
// so a student who picks a wallet and then leaves is still reported as cancelled. A message that
// cannot be read as a gateway event is ignored and also gives false.
bool WebViewCheckoutPlugin::deliver(const Json& message) {
    const std::optional<GatewayPageEvent> event = GatewayPageEvent::from(message);
    if (!event) return false;
    switch (event->kind) {
    case GatewayPageEvent::Kind::success: emitSuccess(event->success); return true;
    case GatewayPageEvent::Kind::failure: emitFailure(event->failure); return true;
    case GatewayPageEvent::Kind::wallet: emitExternalWallet(event->wallet); return false;
    }
    return false;
}

// Deletion waits for the event loop, so a call still running on the plugin can finish. After that
// the QPointer in show() is null.
void WebViewCheckoutPlugin::retire() { deleteLater(); }

void WebViewCheckoutPlugin::setContextForTesting(QWidget* context) { testContext() = context; }
