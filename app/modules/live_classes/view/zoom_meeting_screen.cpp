/*
 * Shows a live class over the whole window and ties the web page, the session state and the window
 * mode together. The first show opens the session and creates the web view; the session then asks
 * for the boot through a signal, page events are fed back into it, and its changed signal makes
 * refresh() redraw the card, the veil and the spoken state. Leave requests run through
 * confirmLeave() and end in closeScreen(), which undoes the window mode and pops the screen. The
 * coroutines can outlive the screen, so they check a QPointer after each wait before touching a
 * member. The flags started_, confirming_ and closing_ keep startup, the dialog and the closing
 * from running twice.
 */
#include "app/modules/live_classes/view/zoom_meeting_screen.h"
#include "app/core/signal_wait.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoroSignal>

#include "app/core/task_starter.h"
#include "app/helpers/app_build_settings.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/live_classes/store/zoom_meeting_session.h"
#include "app/modules/live_classes/view/zoom_meeting_page.h"
#include "app/services/live_class/live_class_log.h"
#include "app/shell/back_keys.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

using sheet_parts::CtaButton;

namespace {

// Calls a host channel without waiting; a host that does not answer changes nothing here.
void zoomMeetingHostCall(const char* channel, const QString& method, QVariantMap args) {
    // Channel name, method and arguments are all captured by value, so the call needs nothing from
    // the screen. The destructor relies on this when it restores the window mode. The catch sits
    // inside the task, so a host error ends here.
    startTask(QStringLiteral("live class ") + method, [name = QString::fromLatin1(channel), method, args]() -> QCoro::Task<void> {
        try {
            const engine::MethodChannel host(name);
            auto call = host.invoke(method, args);
            co_await std::move(call);
        } catch (const std::exception&) {
        }
    });
}

// A card of the kit: surface fill, hairline border, rounded corners.
class ZoomMeetingCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        // A one-pixel pen is centred on the outline. The half-pixel inset keeps the whole stroke
        // inside the widget; on the bare rectangle its outer half would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// The black veil while a confirmed leave is carried out.
class ZoomMeetingVeil : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kit_color::at(Qt::black, 0.85)); }
};

// "Leave class?": true when the student chose Leave.
QCoro::Task<bool> zoomMeetingAskLeave(QWidget* context) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("LeaveClassDialog"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(10);
    column->addWidget(new KitText(QStringLiteral("Leave class?"), [](const QObject* c) { return AppTokens::titleMd(c); }, content));
    auto* body = new KitText(QStringLiteral("You can rejoin anytime while the class is live."), [](const QObject* c) { return AppTokens::body(c); }, content);
    column->addWidget(body);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // The value given to Overlays::close() is the dialog's answer: false from this button, true
    // from Leave.
    auto* stay = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Stay"), QString(), [content] { Overlays::close(content, false); }, 44, content);
    auto* leave = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Leave"), QString(), [content] { Overlays::close(content, true); }, 44, content);
    stay->setAccessibleName(QStringLiteral("Stay"));
    leave->setAccessibleName(QStringLiteral("Leave"));
    row->addWidget(stay, 1);
    row->addWidget(leave, 1);
    column->addSpacing(6);
    column->addLayout(row);
    content->setMinimumWidth(320);
    // The dialog is not shown yet at this point, so the focus is set from the event loop
    // afterwards. Stay, not Leave, gets it. The button is also the timer's context, so the call is
    // dropped if the button is destroyed first.
    QTimer::singleShot(0, stay, [stay] { stay->setFocus(); });
    auto shown = Overlays::showDialog(context, content);
    const QVariant answer = co_await std::move(shown);
    // An answer without a value converts to false and therefore counts as staying.
    co_return answer.toBool();
}

}  // namespace

// The session and the page are children of the screen and live as long as it does. All signals are
// connected here, while session_->open() waits for the first show, so none of the session's
// opening signals is lost. buildChrome() must come before refresh(), which uses the card and the
// veil without checking them for null.
ZoomMeetingScreen::ZoomMeetingScreen(QVariantMap arguments, Options options, QWidget* parent)
    : QWidget(parent), config_(ZoomMeetingConfig::fromArguments(arguments)), session_(new ZoomMeetingSession(options.watchdogMs, this)),
      page_(new ZoomMeetingPage(QUrl(AppBuildSettings::meetingSdkRoot()), std::move(options.viewFactory), this)) {
    setObjectName(QStringLiteral("ZoomMeetingScreen"));
    setAccessibleName(QStringLiteral("Live class"));
    buildChrome();
    connect(session_, &ZoomMeetingSession::changed, this, &ZoomMeetingScreen::refresh);
    connect(session_, &ZoomMeetingSession::bootRequested, this, [this] { startTask(QStringLiteral("live class boot"), boot()); });
    connect(session_, &ZoomMeetingSession::fallbackRequested, this,
            [this] { startTask(QStringLiteral("live class fallback"), fallbackToZoomApp()); });
    connect(session_, &ZoomMeetingSession::closeRequested, this, &ZoomMeetingScreen::requestLeave);
    connect(page_, &ZoomMeetingPage::zoomEvent, this, &ZoomMeetingScreen::onPageEvent);
    connect(page_, &ZoomMeetingPage::consoleLine, this, [this](const QString& line) {
        qCInfo(lcLiveClass).noquote() << QStringLiteral("[zoom-web] ") + config_.redacted(line);
    });
    refresh();
}

ZoomMeetingScreen::~ZoomMeetingScreen() {
    // Removed without passing through close (the stack was cleared): the window and the
    // display still return to normal, and the page is told to leave.
    if (!closing_ && started_) {
        // The session and the page are child objects, deleted only by the base class destructors,
        // so both can still be used in this body. After closeScreen() this branch is skipped
        // because the same work is done; for a screen never shown, there is no window mode to
        // undo.
        session_->close();
        startTask(QStringLiteral("live class leave on removal"), page_->evaluate(ZoomMeetingConfig::leaveScript()));
        setWindowMode(false);
    }
}

// Only the web view sits in a layout, that of the stage. The button, the card and the veil overlap
// it as direct children of the screen, so placeOverlays() has to position and stack them by hand.
void ZoomMeetingScreen::buildChrome() {
    stage_ = new QWidget(this);
    auto* stageLayout = new QVBoxLayout(stage_);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    leaveButton_ = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Leave"), QStringLiteral("close"), [this] { requestLeave(); }, 36, this);
    leaveButton_->setAccessibleName(QStringLiteral("Leave class"));
    card_ = buildCard();
    leaving_ = buildLeavingOverlay();
}

QWidget* ZoomMeetingScreen::buildCard() {
    auto* card = new ZoomMeetingCard(this);
    card->setObjectName(QStringLiteral("ZoomConnectionCard"));
    card->setAccessibleName(QStringLiteral("We couldn't connect"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    column->addWidget(new KitText(QStringLiteral("We couldn't connect"), [](const QObject* c) { return AppTokens::titleSm(c); }, card));
    // Starts empty; refresh() fills in the session's error text.
    cardText_ = new KitText(QString(), [](const QObject* c) { return AppTokens::body(c); }, card);
    cardText_->setObjectName(QStringLiteral("ZoomConnectionError"));
    column->addWidget(cardText_);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* retry = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"), [this] { session_->retry(); }, 40, card);
    retry->setAccessibleName(QStringLiteral("Retry"));
    auto* app = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Open in Zoom app"), QStringLiteral("open_in_new"),
                              [this] { startTask(QStringLiteral("live class fallback"), fallbackToZoomApp()); }, 40, card);
    app->setAccessibleName(QStringLiteral("Open in Zoom app"));
    row->addWidget(retry, 1);
    row->addWidget(app, 1);
    column->addSpacing(4);
    column->addLayout(row);
    return card;
}

QWidget* ZoomMeetingScreen::buildLeavingOverlay() {
    auto* veil = new ZoomMeetingVeil(this);
    veil->setObjectName(QStringLiteral("ZoomLeavingOverlay"));
    auto* column = new QVBoxLayout(veil);
    column->addStretch();
    auto* spinner = new KitSpinner(28, 3, [](const QObject*) { return QColor(Qt::white); }, veil);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto* label = new KitText(QStringLiteral("Leaving class…"), [](const QObject* c) { return AppTokens::base(c, 600, 14, QColor(Qt::white)); }, veil);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addStretch();
    return veil;
}

void ZoomMeetingScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the screen is hidden and shown, but the session, the web
    // view and the window mode must be started only once.
    if (started_) return;
    started_ = true;
    setWindowMode(true);
    // Opened before the view exists, so no page event can reach a session that is not open.
    session_->open();
    web_ = page_->create(stage_);
    if (web_) {
        stage_->layout()->addWidget(web_);
    } else {
        // A missing web view is reported as a failed boot, so it goes through the session like any
        // other connection failure.
        session_->bootFailed(QStringLiteral("The web view is not available on this machine."));
    }
    // The view has just been added to the stage, so the overlays are placed and raised above it
    // again.
    placeOverlays();
}

void ZoomMeetingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverlays();
}

void ZoomMeetingScreen::paintEvent(QPaintEvent*) {
    // The meeting's stage is dark whatever the theme, as a video is.
    QPainter(this).fillRect(rect(), Qt::black);
}

void ZoomMeetingScreen::keyPressEvent(QKeyEvent* event) {
    const bool back = BackKeys::isBackKey(event);
    if (!back) return QWidget::keyPressEvent(event);
    event->accept();
    requestLeave();
}

// Runs on first show, on resize and on each session change, since a new error text can change the
// card's height.
void ZoomMeetingScreen::placeOverlays() {
    stage_->setGeometry(rect());
    leaveButton_->adjustSize();
    leaveButton_->move(12, 8);
    leaving_->setGeometry(rect());
    const int width = std::min(this->width() - 36, 520);
    // The card keeps 18 pixels free on each side, up to 520 wide and never under 200: a window
    // 1000 wide gives 520 at x 240, one 400 wide gives 364 at x 18. The width is fixed before
    // adjustSize() so that the height read on the next line belongs to it.
    card_->setFixedWidth(std::max(200, width));
    card_->adjustSize();
    card_->move((this->width() - card_->width()) / 2, this->height() - 32 - card_->height());
    // The last one raised ends on top: the veil covers the Leave button, and the card, when
    // visible, lies above both.
    leaveButton_->raise();
    leaving_->raise();
    card_->raise();
}

void ZoomMeetingScreen::refresh() {
    // What a screen reader (and the program's own road test) hears of the class's state.
    setAccessibleDescription(session_->joined() ? QStringLiteral("In class")
                             : session_->showsCard() ? QStringLiteral("Not connected")
                                                     : QStringLiteral("Connecting"));
    card_->setVisible(session_->showsCard());
    // With no error the old text stays in place; the card's visibility is decided separately by
    // showsCard().
    if (session_->error()) cardText_->setText(*session_->error());
    leaving_->setVisible(session_->leaving());
    placeOverlays();
}

// Runs when the session requests a boot. beginBoot() is told whether a web view exists and can
// refuse, which ends the attempt. A script that runs without error reports nothing here; what
// follows arrives as page events.
QCoro::Task<void> ZoomMeetingScreen::boot() {
    if (!session_->beginBoot(bool(web_))) co_return;
    QPointer<ZoomMeetingScreen> self(this);
    QString failure;
    try {
        auto run = page_->evaluate(config_.bootScript());
        co_await std::move(run);
    } catch (const std::exception& e) {
        // The text is copied out because the exception exists only within this block, while the
        // session is told after the check that the screen is still there.
        failure = QString::fromUtf8(e.what());
    }
    if (self && !failure.isEmpty()) self->session_->bootFailed(failure);
}

void ZoomMeetingScreen::onPageEvent(const QByteArray& argument) { session_->onPageEvent(json_kit::parse(argument)); }

void ZoomMeetingScreen::requestLeave() { startTask(QStringLiteral("live class leave"), confirmLeave()); }

QCoro::Task<void> ZoomMeetingScreen::confirmLeave() {
    // Pressing Escape repeatedly, or a close request from the page during the dialog, ends here,
    // so a second dialog never opens and a leave under way is not started again.
    if (closing_ || confirming_ || session_->leaving()) co_return;
    // Before the class is joined there is nothing to confirm, so the screen closes at once. A
    // fallback to the meeting app from the connection card takes this way too if the class was not
    // joined.
    if (!session_->joined()) {
        closeScreen();
        co_return;
    }
    QPointer<ZoomMeetingScreen> self(this);
    confirming_ = true;
    Haptics::light();
    auto asked = zoomMeetingAskLeave(this);
    const bool leave = co_await std::move(asked);
    // The screen may have been destroyed while the dialog was open, so this check must come before
    // any member is used, confirming_ included.
    if (!self) co_return;
    confirming_ = false;
    if (!leave) {
        // Staying after the page's own Leave: the page no longer holds the meeting.
        if (session_->pageLeft()) session_->rejoin();
        co_return;
    }
    // Marks the leave as under way, which makes refresh() show the veil and makes further leave
    // requests return at the first check above.
    session_->setLeaving(true);
    // A failing leave script is ignored: the student has confirmed, so the screen closes either
    // way.
    try {
        auto left = page_->evaluate(ZoomMeetingConfig::leaveScript());
        co_await std::move(left);
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    // The page gets a moment to hang up before the screen goes. The timer belongs to the
    // screen, so a screen removed meanwhile simply never resumes here.
    auto* pause = new QTimer(this);
    pause->setSingleShot(true);
    pause->start(600);
    SignalWait fired(pause, &QTimer::timeout);
    co_await fired;
    if (!self) co_return;
    pause->deleteLater();
    // Runs the leave script a second time. On the path without a dialog, that run is the only one.
    closeScreen();
}

QCoro::Task<void> ZoomMeetingScreen::fallbackToZoomApp() {
    const QString link = config_.fallbackLink();
    // Only links a browser or the meeting app opens leave the program; any other counts as none.
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (link.isEmpty() || !url.isValid() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http") && scheme != QLatin1String("zoommtg") &&
         scheme != QLatin1String("zoomus"))) {
        // Without a usable link the student stays on the screen and can still press Retry.
        AppFeedback::error(this, QStringLiteral("No fallback link available."));
        co_return;
    }
    QPointer<ZoomMeetingScreen> self(this);
    // An error from the launcher is swallowed and the leave request follows regardless. A class
    // already joined therefore still asks before it closes.
    try {
        const engine::MethodChannel launcher(QString::fromLatin1(engine::channels::kUrlLauncher));
        auto launch = launcher.invoke(QStringLiteral("launch"), QVariantMap{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}});
        co_await std::move(launch);
    } catch (const std::exception&) {
    }
    if (self) self->requestLeave();
}

// The one way out for both leave paths. closing_ is set first, so a repeated call returns and the
// destructor does not do the same work again. The pop comes last because it may take the screen
// away.
void ZoomMeetingScreen::closeScreen() {
    if (closing_) return;
    closing_ = true;
    session_->close();
    // Holds the page through a QPointer and captures nothing of the screen, as the pop below may
    // destroy both. If the page is already gone, there is nobody left to tell.
    startTask(QStringLiteral("live class leave on close"), [page = QPointer<ZoomMeetingPage>(page_)]() -> QCoro::Task<void> {
        if (!page) co_return;
        try {
            auto left = page->evaluate(ZoomMeetingConfig::leaveScript());
            co_await std::move(left);
        } catch (const std::exception&) {
        }
    });
    setWindowMode(false);
    kit_host::maybePop(this);
}

// Full screen and the wake lock are switched together: on at the first show, off in closeScreen()
// or, if that never ran, in the destructor.
void ZoomMeetingScreen::setWindowMode(bool meeting) {
    zoomMeetingHostCall(engine::channels::kWindowManager, QStringLiteral("setFullScreen"), {{QStringLiteral("isFullScreen"), meeting}});
    zoomMeetingHostCall(engine::channels::kWakeLock, QStringLiteral("toggle"), {{QStringLiteral("enable"), meeting}});
}
