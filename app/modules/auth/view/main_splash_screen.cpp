#include "app/modules/auth/view/main_splash_screen.h"

#include <QGraphicsOpacityEffect>
#include <cmath>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/clock.h"
#include "app/modules/auth/store/auth_log.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/pin_entry_screen.h"
#include "app/services/app_lock/app_lock_service.h"
#include "app/services/platform/remote_config_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"

namespace main_splash_detail {

constexpr int kLogoSide = 120;

// The shipped logo at 120 × 120, scaled to fit.
QWidget* shippedLogo(QWidget* parent) {
    SmartAssetImage::Props props;
    props.assetPath = DartSplashView::localLogoAsset();
    props.width = kLogoSide;
    props.height = kLogoSide;
    props.fit = BoxFit::contain;
    auto* image = new SmartAssetImage(props, parent);
    image->setFixedSize(kLogoSide, kLogoSide);
    return image;
}

// The remote logo when an address is configured (cached like every remote picture), with the
// shipped one shown while it loads and when it fails; else the shipped one.
QWidget* splashLogo(const QString& url, QWidget* parent) {
    if (url.isEmpty()) return shippedLogo(parent);
    MorventaImage::Props props;
    props.url = url;
    props.fit = BoxFit::contain;
    props.width = kLogoSide;
    props.height = kLogoSide;
    props.placeholder = shippedLogo(nullptr);
    props.errorWidget = shippedLogo(nullptr);
    auto* image = new MorventaImage(props, parent);
    image->setFixedSize(kLogoSide, kLogoSide);
    return image;
}

}  // namespace main_splash_detail

using namespace main_splash_detail;

DartSplashView::Look DartSplashView::Look::fromRemoteConfig() {
    const RemoteConfigService& rc = RemoteConfigService::instance();
    Look look;
    look.background = auth_format::parseHex(rc.splashBackgroundColor());
    look.tagline = rc.splashTagline().trimmed();
    look.subtitle = rc.splashSubtitle().trimmed();
    look.holdMs = start_route::splashHoldMs(rc.splashDurationMs());
    look.logoUrl = rc.splashLogoUrl().trimmed();
    return look;
}

QString DartSplashView::localLogoAsset() {
    static const QString brand = QStringLiteral("assets/brand/logo_icon_only.png");
    return SmartAssetImage::shippedImage(brand).isNull() ? QStringLiteral("assets/image/app_icon.jpg") : brand;
}

DartSplashView::DartSplashView(Look look, std::function<void()> elapsed, QWidget* parent) : QWidget(parent), look_(std::move(look)) {
    setAccessibleName(QStringLiteral("Morventa ZQD"));
    const bool light = lightBackground();
    const QColor title = light ? QColor(0x11, 0x14, 0x1A) : QColor(Qt::white);
    const QColor tagline = light ? QColor(0x5B, 0x63, 0x70) : kit_color::at(Qt::white, 0.85);
    const QColor subtitle = light ? QColor(0x8A, 0x92, 0x9E) : kit_color::at(Qt::white, 0.70);
    auto* content = new QWidget(this);
    auto* col = new QVBoxLayout(content);
    col->setSpacing(0);
    logo_ = splashLogo(look_.logoUrl.trimmed(), content);
    col->addWidget(logo_, 0, Qt::AlignHCenter);
    col->addSpacing(20);
    col->addWidget(sheet_parts::text(QStringLiteral("Morventa ZQD"), [title](const QObject* c) { return AppTokens::displayMd(c).withColor(title); },
                                     content, Qt::AlignHCenter),
                   0, Qt::AlignHCenter);
    if (!look_.tagline.isEmpty()) {
        col->addSpacing(4);
        col->addWidget(sheet_parts::text(look_.tagline, [tagline](const QObject* c) { return AppTokens::bodyLg(c).withColor(tagline); }, content,
                                         Qt::AlignHCenter));
    }
    if (!look_.subtitle.isEmpty()) {
        col->addSpacing(2);
        col->addWidget(sheet_parts::text(look_.subtitle, [subtitle](const QObject* c) { return AppTokens::body(c).withColor(subtitle); }, content,
                                         Qt::AlignHCenter));
    }
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(content, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    auto* opacity = new QGraphicsOpacityEffect(content);
    opacity->setOpacity(0);
    content->setGraphicsEffect(opacity);
    auto* fade = new QVariantAnimation(this);
    fade->setDuration(800);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QVariantAnimation::valueChanged, opacity, [opacity](const QVariant& v) { opacity->setOpacity(v.toDouble()); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // The hold runs on the app clock and dies with the view.
    Clock::singleShot(look_.holdMs, this, std::move(elapsed));
}

bool DartSplashView::lightBackground() const {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor c = look_.background;
    const double luminance = 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    return luminance > 0.5;
}

void DartSplashView::onFirstFrame(std::function<void()> callback) { firstFrame_ = std::move(callback); }

void DartSplashView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), look_.background);
    if (firstFrame_ && isVisible()) QTimer::singleShot(0, this, std::exchange(firstFrame_, nullptr));
}

MainSplashScreen::MainSplashScreen(QWidget* parent) : MainSplashScreen(Dependencies{}, parent) {}

MainSplashScreen::MainSplashScreen(Dependencies deps, QWidget* parent) : QWidget(parent), deps_(std::move(deps)) {
    if (!deps_.bootGate) {
        deps_.bootGate = [](QWidget* screen) -> QCoro::Task<bool> {
            AppScope* scope = AppScope::of(screen);
            AppLockService* lock = scope ? scope->get<AppLockService>() : nullptr;
            if (!lock) co_return true;
            QPointer<QWidget> guard(screen);
            AppLockService::Screen hooks;
            hooks.stillShown = [guard] { return bool(guard); };
            hooks.enterPin = [guard]() -> QCoro::Task<bool> {
                Navigator* nav = guard ? Navigator::of(guard) : nullptr;
                if (!nav) co_return false;
                auto entry = nav->push(PinEntryScreen::route());
                const QVariant answer = co_await std::move(entry);
                co_return answer.toBool();
            };
            auto gate = lock->runBootGate(hooks);
            co_return co_await std::move(gate);
        };
    }
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    splash_ = new DartSplashView(deps_.look, [this] {
        holdElapsed_ = true;
        startResolving();
        startTask(QStringLiteral("MainSplashScreen.navigate"), tryNavigate());
    }, this);
    col->addWidget(splash_);
    // Choosing the destination reads the credential store and measures the network, which load
    // libraries of their own (the keychain, the network-information back-ends): the choice waits
    // for the splash's first frame, or for the end of the hold when no frame came.
    splash_->onFirstFrame([this] { startResolving(); });
}

void MainSplashScreen::startResolving() {
    if (resolving_) return;
    resolving_ = true;
    startTask(QStringLiteral("MainSplashScreen.resolve"), resolveDestination());
}

QCoro::Task<void> MainSplashScreen::resolveDestination() {
    QPointer<MainSplashScreen> self(this);
    auto resolve = start_route::resolve(deps_.startRoute);
    const QString route = co_await std::move(resolve);
    if (!self) co_return;
    destination_ = route;
    qCInfo(lcAuth).noquote() << "start route:" << route;
    auto go = tryNavigate();
    co_await std::move(go);
}

QCoro::Task<void> MainSplashScreen::tryNavigate() {
    // Both the hold and the choice must be done; whichever finishes last leaves.
    if (navigated_ || !holdElapsed_ || !destination_) co_return;
    navigated_ = true;
    QPointer<MainSplashScreen> self(this);
    if (*destination_ == start_route::kDashboard) {
        auto gate = deps_.bootGate(this);
        const bool passed = co_await std::move(gate);
        if (!self) co_return;
        if (!passed) {
            open(start_route::kLogin);
            co_return;
        }
    }
    open(*destination_);
}

void MainSplashScreen::open(const QString& route) {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    // The splash registers only its own faces before the first frame; a window that has not drawn
    // one yet gets the others here, before the next page lays out its text.
    AppFonts::load();
    startTask(QStringLiteral("MainSplashScreen.open"), [nav = QPointer<Navigator>(nav), route]() -> QCoro::Task<void> {
        if (!nav) co_return;
        auto push = nav->pushNamedAndRemoveUntil(route, Navigator::removeAll());
        co_await std::move(push);
    });
}
