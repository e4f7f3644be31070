#include "app/modules/live_classes/view/live_class_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/live_classes/store/live_class_timing.h"
#include "app/services/live_class/live_class_notification_service.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/live_class/zoom_launcher.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/update_dialog.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace live_class_card_detail {

constexpr int kLiveClassCardTickMs = 30000;

struct PillLook {
    QColor (*fg)(const QObject*);
    QColor (*bg)(const QObject*);
    const char* icon;
};

PillLook pillLook(LiveClassCardMode mode) {
    switch (mode) {
    case LiveClassCardMode::live: return {&AppTokens::danger, &AppTokens::dangerSoft, "circle"};
    case LiveClassCardMode::upcoming: return {&AppTokens::success, &AppTokens::successSoft, "schedule"};
    case LiveClassCardMode::recording: break;
    }
    return {&AppTokens::muted, &AppTokens::surface3, "play_circle"};
}

}  // namespace live_class_card_detail
}  // namespace

LiveClassCard::LiveClassCard(ZoomLiveModel meeting, LiveClassCardMode mode, std::function<void()> onWatch, QWidget* parent)
    : Tappable(parent), meeting_(std::move(meeting)), mode_(mode), onWatch_(std::move(onWatch)) {
    setAccessibleName(meeting_.topic.value_or(QStringLiteral("Untitled class")));
    build();
    if (mode_ == LiveClassCardMode::upcoming) {
        // The countdown moves while the card is shown; the only timer a card has.
        ticker_ = new QTimer(this);
        ticker_->setInterval(live_class_card_detail::kLiveClassCardTickMs);
        connect(ticker_, &QTimer::timeout, this, &LiveClassCard::refresh);
        ticker_->start();
    }
    const QString key = meetingKey();
    if (!key.isEmpty()) {
        if (auto* classes = AppScope::of(this) ? AppScope::of(this)->get<LiveClassService>() : nullptr) reminded_ = classes->isReminded(key);
    }
    refresh();
}

QString LiveClassCard::meetingKey() const { return meeting_.meetingId.value_or(QString()); }

void LiveClassCard::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    auto* title = new KitText(meeting_.topic.value_or(QStringLiteral("Untitled class")), [](const QObject* o) { return AppTokens::titleSm(o); }, this);
    title->setMaxLines(2);
    head->addWidget(title, 1);
    head->addWidget(makePill(), 0, Qt::AlignTop);
    column->addLayout(head);
    // 8 Mar · 1:30 PM   ⏲ 45 min
    const QString when = live_class_timing::formatStart(meeting_.startTime);
    if (!when.isEmpty()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        auto* start = new KitText(when, [](const QObject* o) { return AppTokens::caption(o); }, this);
        start->setObjectName(QStringLiteral("classWhen"));
        line->addWidget(start);
        if (meeting_.duration.value_or(0) > 0) {
            line->addSpacing(8);
            line->addWidget(new KitIconView(QStringLiteral("timer"), 13, &AppTokens::muted, this));
            auto* length = new KitText(QStringLiteral("%1 min").arg(*meeting_.duration), [](const QObject* o) { return AppTokens::caption(o); }, this);
            length->setObjectName(QStringLiteral("classLength"));
            line->addWidget(length);
        }
        line->addStretch(1);
        column->addLayout(line);
    }
    const QString description = meeting_.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        auto* text = new KitText(description, [](const QObject* o) { return AppTokens::body(o); }, this);
        text->setObjectName(QStringLiteral("classDescription"));
        text->setMaxLines(3);
        text->setProperty("textMayBeCut", true);
        column->addWidget(text);
    }
    column->addWidget(makeActionBar());
}

QWidget* LiveClassCard::makePill() {
    const live_class_card_detail::PillLook look = live_class_card_detail::pillLook(mode_);
    auto* box = new RoundedBox(look.bg, ColorRole(), 10, this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    auto* icon = new KitIconView(QString::fromLatin1(look.icon), 11, look.fg, box);
    icon->setObjectName(QStringLiteral("statusPillIcon"));
    row->addWidget(icon);
    auto* fg = look.fg;
    pill_ = new KitText(QString(), [fg](const QObject* o) { return AppTokens::base(o, 700, 11, fg(o)); }, box);
    pill_->setSingleLine();
    row->addWidget(pill_);
    return box;
}

QWidget* LiveClassCard::makeActionBar() {
    using sheet_parts::CtaButton;
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(8);
    QPointer<LiveClassCard> self(this);
    switch (mode_) {
    case LiveClassCardMode::live:
        primary_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Join now"), QStringLiteral("videocam"),
                                 [self] { if (self) startTask(QStringLiteral("live class join"), self->handleJoin()); }, 42, bar);
        break;
    case LiveClassCardMode::upcoming:
        primary_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Remind me"), QStringLiteral("notifications_none"),
                                 [self] { if (self) startTask(QStringLiteral("live class reminder"), self->toggleReminder()); }, 42, bar);
        calendar_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Add to calendar"), QStringLiteral("calendar_today"),
                                  [self] { if (self) startTask(QStringLiteral("live class calendar"), self->addToCalendar()); }, 42, bar);
        break;
    case LiveClassCardMode::recording:
        primary_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Watch recording"), QStringLiteral("play_circle"),
                                 onWatch_ ? std::function<void()>([self] { if (self && self->onWatch_) self->onWatch_(); }) : std::function<void()>(), 42, bar);
        primary_->setActive(bool(onWatch_));
        break;
    }
    row->addWidget(primary_, 1);
    if (calendar_) {
        // A thin divider between the two halves of the bar.
        auto* divider = new RoundedBox([](const QObject* o) { return AppTokens::border(o); }, ColorRole(), 0, bar);
        divider->setFixedSize(1, 28);
        row->addWidget(divider, 0, Qt::AlignVCenter);
        row->addWidget(calendar_, 1);
    }
    return bar;
}

QString LiveClassCard::pillText() const {
    switch (mode_) {
    case LiveClassCardMode::live: return QStringLiteral("LIVE");
    case LiveClassCardMode::upcoming: return live_class_timing::upcomingPill(meeting_.startTime, Clock::now());
    case LiveClassCardMode::recording: break;
    }
    return QStringLiteral("RECORDED");
}

void LiveClassCard::refresh() {
    pill_->setText(pillText());
    if (mode_ == LiveClassCardMode::live) {
        primary_->setLabel(joining_ ? QStringLiteral("Opening Zoom…") : QStringLiteral("Join now"));
        primary_->setIcon(joining_ ? QString() : QStringLiteral("videocam"));
        primary_->setActive(!joining_);
    } else if (mode_ == LiveClassCardMode::upcoming) {
        primary_->setLabel(reminded_ ? QStringLiteral("Reminder set") : QStringLiteral("Remind me"));
        primary_->setIcon(reminded_ ? QStringLiteral("notifications_active") : QStringLiteral("notifications_none"));
        // A set reminder reads in the success colour; "Remind me" in the accent.
        primary_->setInk(reminded_ ? ColorRole([](const QObject* o) { return AppTokens::success(o); }) : ColorRole());
    }
    primary_->setAccessibleName(primary_->label());
    if (calendar_) calendar_->setAccessibleName(calendar_->label());
}

QCoro::Task<void> LiveClassCard::toggleReminder() {
    const QString key = meetingKey();
    if (key.isEmpty()) co_return;
    AppScope* scope = AppScope::of(this);
    auto* classes = scope ? scope->get<LiveClassService>() : nullptr;
    auto* reminders = scope ? scope->get<LiveClassNotificationService>() : nullptr;
    if (!classes || !reminders) co_return;
    Haptics::light();
    const std::optional<QDateTime> start = live_class_timing::parseStart(meeting_.startTime);
    if (reminded_) {
        reminders->cancelReminder(key);
        AppFeedback::info(this, QStringLiteral("Reminder cancelled."));
        reminded_ = false;
    } else if (!start) {
        classes->setReminder(key, Clock::now());
        AppFeedback::warning(this, QStringLiteral("Reminder saved, but we couldn't compute a fire time from this class."));
        reminded_ = true;
    } else if (reminders->scheduleReminderFor(key, meeting_.topic.value_or(QString()), *start, meeting_.sId.value_or(QString()))) {
        AppFeedback::success(this, QStringLiteral("We'll remind you 5 min before."));
        reminded_ = true;
    } else {
        // Nothing was timed (reminders are off, or the class has begun): promise nothing.
        AppFeedback::warning(this, QStringLiteral("No reminder was set: reminders are off or the class has started."));
    }
    refresh();
}

QCoro::Task<void> LiveClassCard::addToCalendar() {
    Haptics::light();
    AppFeedback::info(this, QStringLiteral("Calendar export coming soon — for now we'll send a notification 5 min before."));
    const QString key = meetingKey();
    if (key.isEmpty() || reminded_) co_return;
    AppScope* scope = AppScope::of(this);
    auto* classes = scope ? scope->get<LiveClassService>() : nullptr;
    if (!classes) co_return;
    classes->setReminder(key, live_class_timing::parseStart(meeting_.startTime).value_or(Clock::now()));
    reminded_ = true;
    refresh();
}

// Nothing on this machine opens the meeting link: offer the meeting app. The dialog neither
// waits for the install nor reports it.
void LiveClassCard::offerZoomInstall(QWidget* context) {
    auto* dialog = new UpdateDialog(QStringLiteral("videocam"), &AppTokens::accent, QStringLiteral("Zoom required"));
    dialog->setObjectName(QStringLiteral("ZoomRequiredDialog"));
    dialog->addBodyText(QStringLiteral("You need the Zoom app to join this live class. Install it from the store and tap Join Now again."),
                        [](const QObject* c) { return AppTokens::body(c); }, QStringLiteral("ZoomRequiredMessage"));
    QPointer<UpdateDialog> self(dialog);
    dialog->addAction(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [self] { kit_host::close(self); },
                      QStringLiteral("CancelButton"));
    dialog->addAction(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Install Zoom"), QStringLiteral("download"), [self] {
        kit_host::close(self);
        startTask(QStringLiteral("LiveClassCard.installZoom"), []() -> QCoro::Task<void> {
            try {
                const engine::MethodChannel launcher(QString::fromLatin1(engine::channels::kUrlLauncher));
                auto launch = launcher.invoke(QStringLiteral("launch"), QVariantMap{{QStringLiteral("url"), QString::fromLatin1(ZoomLauncher::kInstallUrl)},
                                                                                    {QStringLiteral("mode"), QStringLiteral("externalApplication")}});
                co_await std::move(launch);
            } catch (const std::exception&) {
                // The store page did not open; the dialog has already closed and says nothing more.
            }
        });
    }, QStringLiteral("InstallZoomButton"));
    dialog->fitBody();
    kit_host::openDialog(context, dialog, true);
}

QCoro::Task<void> LiveClassCard::handleJoin() {
    QPointer<LiveClassCard> self(this);
    AppScope* scope = AppScope::of(this);
    auto* launcher = scope ? scope->get<ZoomLauncher>() : nullptr;
    if (!launcher || joining_) co_return;
    joining_ = true;
    refresh();
    ZoomLauncher::Screen screen;
    screen.stillShown = [self] { return bool(self) && self->isVisible(); };
    screen.openMeeting = [self](QVariantMap args) -> QCoro::Task<void> {
        if (!self) co_return;
        auto pushed = kit_host::pushNamed(self, QStringLiteral("liveClassZoomMeeting"), args);
        co_await std::move(pushed);
    };
    screen.showError = [self](QString m) { if (self) AppFeedback::error(self, m); };
    screen.showSuccess = [self](QString m) { if (self) AppFeedback::success(self, m); };
    screen.offerInstall = [self] { if (self) offerZoomInstall(self); };
    QPointer<AttemptEngineServices> services(scope->get<AttemptEngineServices>());
    screen.recordResume = [services](int minutes, QString link, QString number, QString start, QString title) -> QCoro::Task<void> {
        if (services) services->smartResume().recordLiveClass(minutes, link, number, start, title);
        co_return;
    };
    try {
        auto joined = launcher->joinMeeting(meeting_, screen);
        co_await std::move(joined);
    } catch (...) {
        if (self) {
            self->joining_ = false;
            self->refresh();
        }
        throw;
    }
    if (!self) co_return;
    joining_ = false;
    refresh();
}

bool LiveClassCard::tappable() const { return !meeting_.sId.value_or(QString()).isEmpty(); }

void LiveClassCard::tap() {
    Haptics::selection();
    kit_host::openRoute(this, QStringLiteral("liveClassDetail"),
                        QVariantMap{{"meetingId", *meeting_.sId}, {"meeting", QVariant::fromValue(meeting_)}});
}

// A surface card with a hairline border and the kit's focus ring.
void LiveClassCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(box, 14, 14);
    paintFocusRing(p, box, 14);
}
