/*
 * Brings incoming push messages onto a screen as a dialog. The listener watches the screen's
 * events and, on a show event, looks up the messaging service, asks for permission and connects
 * its two signals to one path. That path drops a message that has no notification or whose
 * category the preferences hold back, then builds the dialog and opens it through the overlays.
 * The screen owns the listener, so its connections end with the screen.
 */
#include "app/modules/auth/view/push_message_dialog.h"

#include <QEvent>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/auth/store/auth_log.h"
#include "app/services/notifications/notification_category.h"
#include "app/services/notifications/notification_prefs.h"
#include "app/shell/overlays.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

// The title is put in capitals once, here, so title(), the accessible name and the text on show
// are the same string.
PushMessageDialog::PushMessageDialog(const PushNotification& notification, Look look, int windowWidth, QWidget* parent)
    : QWidget(parent), title_(notification.title.toUpper()) {
    setAccessibleName(title_.isEmpty() ? QStringLiteral("Notification") : title_);
    setMinimumWidth(360);
    // The extra 48 is the two side margins of 24, so a title at its own limit still fits. A window
    // 800 wide gives a title of at most 400 in a dialog of at most 448; in one 500 wide the floors
    // decide for the dialog (360), not for the title (250).
    setMaximumWidth(qMax(360, windowWidth / 2 + 48));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 20);
    col->setSpacing(0);
    auto* title = sheet_parts::text(title_, [accent = look.accentTitle](const QObject* c) {
        const TextStyle style = AppTokens::titleMd(c);
        return accent ? style.withColor(AppTokens::accent(c)) : style;
    }, this);
    title->setMaximumWidth(qMax(240, windowWidth / 2));
    col->addWidget(title);
    const QString url = notification.imageUrl();
    hasImage_ = !url.isEmpty();
    if (hasImage_) {
        col->addSpacing(20);
        MorventaImage::Props props;
        props.url = url;
        props.fit = look.cropImage ? BoxFit::cover : BoxFit::contain;
        props.height = 143;
        props.borderRadius = 12;
        auto* image = new MorventaImage(props, this);
        image->setFixedHeight(143);
        image->setAccessibleName(QStringLiteral("Notification picture"));
        col->addWidget(image);
    }
    col->addSpacing(20);
    col->addWidget(sheet_parts::text(notification.body, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));
    col->addSpacing(20);
    ok_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Ok"), QString(), [this] { Overlays::close(this); }, look.okHeight, this);
    ok_->setAccessibleName(QStringLiteral("Ok"));
    col->addWidget(ok_);
    // The dialog's one button has the keyboard from the start.
    ok_->setFocus();
}

namespace {

// A message for the log: its title and its data, never more than the message itself carries.
QString pushMessageLogText(const PushMessage& message) {
    const QString title = message.notification ? message.notification->title : QString();
    // Both values go in with a single arg() call, so a "%2" inside the title is left as it is and
    // not replaced by the data.
    return QStringLiteral("{title: %1, data: %2}").arg(title, QString::fromStdString(message.data.dump()));
}

}  // namespace

PushMessageListener::PushMessageListener(QWidget* screen, Options options)
    : QObject(screen), screen_(screen), options_(options) {
    screen->installEventFilter(this);
}

// The event is only observed: it goes on to the base class, and the screen still receives it.
bool PushMessageListener::eventFilter(QObject* watched, QEvent* event) {
    // The screen finds the app's services only once it is on the navigator's stack.
    if (watched == screen_ && event->type() == QEvent::Show && !subscribed_) subscribe();
    return QObject::eventFilter(watched, event);
}

void PushMessageListener::subscribe() {
    auto* messaging = AppScope::find<PushMessaging>(screen_);
    if (!messaging) return;
    // Set only once the service is found, so without one the next show tries again. It is set
    // before the permission is asked, so a refusal is not followed by another request each time
    // the screen is shown.
    subscribed_ = true;
    const bool authorized = messaging->requestPermission() == PushMessaging::Authorization::authorized;
    if (options_.logMessages)
        qCDebug(lcAuth).noquote() << QStringLiteral("Firebase Messaging Authorization Status: ") +
                                         (authorized ? QStringLiteral("authorized") : QStringLiteral("denied"));
    if (!authorized) return;
    const auto show = [this](const PushMessage& message) { startTask(QStringLiteral("PushMessageListener.handle"), handle(message)); };
    connect(messaging, &PushMessaging::foregroundMessage, this, [this, show](const PushMessage& message) {
        if (options_.logMessages)
            qCDebug(lcAuth).noquote() << QStringLiteral("Firebase Messaging onMessage: ") +
                                             (message.notification ? message.notification->body : QString());
        show(message);
    });
    connect(messaging, &PushMessaging::messageOpened, this, [this, show](const PushMessage& message) {
        if (options_.logMessages) qCDebug(lcAuth).noquote() << QStringLiteral("Firebase Messaging onMessageOpenedApp: ") + pushMessageLogText(message);
        show(message);
    });
}

// The message is taken by value: the task keeps its own copy, while the signal's reference need
// not outlast a suspension.
QCoro::Task<void> PushMessageListener::handle(PushMessage message) {
    if (!screen_ || !message.notification) co_return;
    const PushNotification notification = *message.notification;
    if (options_.filterByPreferences) {
        const NotificationCategory category = notification_category::fromData(message.data);
        auto* prefs = AppScope::find<NotificationPrefs>(screen_);
        // With no preferences to be found, the message is shown.
        if (prefs && !prefs->shouldShow(category)) {
            qCDebug(lcAuth).noquote() << "[notif] suppressed category=" + notification_category::name(category) + " title=\"" +
                                             notification.title + "\" (per user setting)";
            co_return;
        }
    }
    QWidget* window = screen_->window();
    // The window's width is read once, at opening; the dialog's limits do not follow a later
    // resize.
    auto shown = Overlays::showDialog(screen_, new PushMessageDialog(notification, options_.look, window ? window->width() : 800));
    // No member is touched after this wait, so the screen and the listener may go while the dialog
    // is open.
    co_await std::move(shown);
}
