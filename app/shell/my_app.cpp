#include "app/shell/my_app.h"
#include "app/core/task_starter.h"
#include "app/widgets/connectivity_banner.h"
#include "app/widgets/bottom_toast.h"
#include "app/services/sync/offline_queue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_scroll_bars.h"
#include "app/helpers/navigator_key.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/theme_notifier.h"
#include "app/core/app_scope.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/cleanup/memory_manager.h"
#include "app/services/session/sign_in_session.h"
#include "app/shell/app_style.h"
#include "app/shell/closed_page_release.h"
#include "app/shell/debug_overlay.h"
#include "app/shell/debug_route_observer.h"
#include "app/shell/navigator.h"
#include "app/shell/no_thumb_scroll_behavior.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/page_style_sheet.h"
#include "app/shell/network_image_cache.h"
#include "app/shell/post_frame_callbacks.h"
#include "app/shell/routes.h"
#include "app/shell/session_end_notice.h"
#include "app/shell/shell_kit_host.h"
#include "app/shell/shell_log.h"
#include "app/shell/tab_from_click.h"
#include "app/shell/update_gate_slot.h"
#include "app/widgets/cross_fade_cover.h"

namespace {

MyApp::PostFrameHooks& hooks() {
    static MyApp::PostFrameHooks h;
    return h;
}

NavigatorObserver*& analyticsObserver() {
    static NavigatorObserver* observer = nullptr;
    return observer;
}

constexpr int kThemeFadeMs = 600;

}  // namespace

void MyApp::setPostFrameHooks(PostFrameHooks h) { hooks() = std::move(h); }
void MyApp::setAnalyticsObserver(NavigatorObserver* observer) { analyticsObserver() = observer; }

MyApp::MyApp(QWidget* parent, AppScope* scope) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("MyApp"));
    setWindowTitle(QStringLiteral("Home Page"));
    if (!scope_) scope_ = new AppScope(nullptr, this);
    AppScope::attach(this, scope_);
    if (!scope_->get<ThemeNotifier>()) scope_->provideInstance<ThemeNotifier>(QStringLiteral("ThemeNotifier"), new ThemeNotifier(scope_));
    // What the kit asks of the app: a host for its sheets and page moves, and remote pictures.
    if (!scope_->get<KitHost>()) scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(scope_));
    if (!scope_->get<PageStyleSheet>()) scope_->provideInstance<PageStyleSheet>(QStringLiteral("PageStyleSheet"), new PageStyleSheet(scope_));
    if (!scope_->get<ImageLoader>()) scope_->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), new NetworkImageCache(scope_));
    connect(scope_->get<ThemeNotifier>(), &ThemeNotifier::changed, this, [this] { applyTheme(); });

    setStyle(AppStyle::shared());
    NoThumbScrollBehavior::install();
    TabFromClick::install();

    navigator_ = new Navigator(&Routes::onGenerateRouted);
    appNavigatorKey().attach(navigator_);
    routeObserver_ = std::make_unique<DebugRouteObserver>();
    navigator_->addObserver(routeObserver_.get());
    if (analyticsObserver()) navigator_->addObserver(analyticsObserver());
    closedPages_ = std::make_unique<ClosedPageRelease>(MemoryManager::instance());
    navigator_->addObserver(closedPages_.get());

    // An ended sign-in is told once and leads to the sign-in pages.
    new SessionEndNotice(navigator_, SignInSession::instance(), this);
    // A write that waited and was then refused for good leaves the strip without a word: the
    // student is told it is not saved.
    connect(&OfflineQueue::instance(), &OfflineQueue::writesRefused, this, [this](int count) {
        if (QWidget* page = navigator_ ? navigator_->topPage() : nullptr)
            startTask(QStringLiteral("refused writes message"),
                      BottomToast::showSnackBar(page, BannerTone::refusedText(count), AppTokens::danger(page), BottomToast::kReadMs));
    });

    gate_ = new UpdateGateSlot(navigator_);
    for (QWidget* banner : gate_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (banner != navigator_) scope_->get<PageStyleSheet>()->followToolTips(banner);
    overlay_ = new DebugOverlay(gate_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(overlay_);

    // The student's text size is read at start, before the window exists: the window takes it
    // as it is now and follows every change after.
    if (auto* pref = scope_->get<AppTextScalePref>()) {
        userScale_ = pref->scale();
        connect(pref, &AppTextScalePref::scaleChanged, this, &MyApp::setUserTextScale);
    }
    applyTheme(false);
    // The first route is always the splash; links are handled after the first frame.
    navigator_->pushNamed(QStringLiteral("mainsplash"));
    PostFrameCallbacks::add([self = QPointer<MyApp>(this)] {
        if (self) self->runPostFrameHook();
    });
}

MyApp::~MyApp() {
    if (navigator_) navigator_->removeObserver(routeObserver_.get());
    if (navigator_) navigator_->removeObserver(closedPages_.get());
}

double MyApp::effectiveTextScale(double systemScale, double userScale) {
    if (systemScale <= 0) systemScale = 1.0;
    return std::clamp(systemScale * userScale, 0.5, 3.0);
}

void MyApp::setSystemTextScale(double scale) {
    systemScale_ = scale;
    applyTheme(false);
}

void MyApp::setUserTextScale(double scale) {
    userScale_ = scale;
    applyTheme(false);
}

void MyApp::applyTheme(bool animate) {
    QPixmap before;
    if (animate && isVisible() && painted_) before = grab();
    textScale_ = effectiveTextScale(systemScale_, userScale_);
    theme_context::setDark(this, AppTokens::isDark(nullptr));
    theme_context::setTextScale(this, textScale_);
    // The style sheet first: re-polishing puts back the palette a widget had before its first
    // style sheet, which would undo a palette set before it. The sheet goes to the pages and the
    // gate's banners, not to this root: the window's palette and font below reach every widget.
    scope_->get<PageStyleSheet>()->setSheets(AppStyleSheet::build(this), AppStyleSheet::buildToolTips(this));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppTokens::scaffold(this));
    pal.setColor(QPalette::WindowText, AppTokens::ink(this));
    pal.setColor(QPalette::Base, AppTokens::surface(this));
    pal.setColor(QPalette::Text, AppTokens::ink(this));
    pal.setColor(QPalette::Highlight, AppTokens::accent(this));
    KitScrollBars::applyTokens(pal, this);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(AppTokens::body(this).font);
    // The pages with a sheet are polished again by it; the kit-painted ones (no sheet above them)
    // are told the same way, so their pieces measure again at the new text size.
    for (QWidget* page : navigator_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!PageStyleSheet::isKitPainted(page)) continue;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            QEvent changed(QEvent::StyleChange);
            QCoreApplication::sendEvent(w, &changed);
        }
    }
    // The sheets and dialogs open over the pages stand beside this root: they follow too.
    for (OverlayLayer* layer : window()->findChildren<OverlayLayer*>(QString(), Qt::FindDirectChildrenOnly)) layer->setTextScale(textScale_);
    emit scope_->appearanceChanged();
    update();
    if (!before.isNull()) crossFadeFrom(before);
}

void MyApp::crossFadeFrom(const QPixmap& before) { CrossFadeCover::start(this, before, kThemeFadeMs, QEasingCurve::InOutCubic); }

void MyApp::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The engine draws the root once off screen before it shows the window; only a frame on screen
    // counts, so the work queued for after the first frame never delays the window's first frame.
    if (!isVisible()) return;
    // The end of a drawn frame: run the post-frame callbacks outside the paint event.
    if (!painted_) {
        painted_ = true;
        QTimer::singleShot(0, this, [this] { emit firstFrameDrawn(); });
    }
    if (PostFrameCallbacks::pending() > 0) QTimer::singleShot(0, [] { PostFrameCallbacks::frameDrawn(); });
}

void MyApp::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

void MyApp::runPostFrameHook() {
    const PostFrameHooks& h = hooks();
    if (h.attachDeepLinks) h.attachDeepLinks();
    if (h.attachDiscussionDeepLinks) h.attachDiscussionDeepLinks();
    qCDebug(lcShell).noquote() << "[HANDOFF] postFrame → calling initialize()…";
    startPresence();
}

QCoro::Task<void> MyApp::startPresence() {
    const PostFrameHooks h = hooks();
    if (!h.presenceInitialize) co_return;  // the presence service is not part of this build yet
    QPointer<MyApp> self(this);
    try {
        auto task = h.presenceInitialize();
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("[HANDOFF] initialize().catchError: ") + QString::fromUtf8(e.what());
        co_return;
    }
    qCDebug(lcShell).noquote() << "[HANDOFF] initialize().then fired";
    if (h.handoffSourceInitialize) h.handoffSourceInitialize();
    if (self && self->navigator_) {
        qCDebug(lcShell).noquote() << "[HANDOFF] calling checkAndShow on cold start";
        if (h.handoffCheckAndShow) h.handoffCheckAndShow(self->navigator_);
    } else {
        qCDebug(lcShell).noquote() << "[HANDOFF] no context — skipping initial check";
    }
}
