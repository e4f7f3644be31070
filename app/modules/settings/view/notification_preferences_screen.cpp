/*
 * Builds the notification settings page from one table of switch definitions and keeps the widgets
 * in step with the stored preferences. The constructor creates the rows behind a spinner; the
 * first show looks up the services, reads the stored values and swaps the spinner for the page.
 * After that, a change from a switch or a picker goes into the member state first, then through
 * refresh(), which copies that state into the widgets, and then to storage or a service. The
 * pickers are coroutines, so each checks that the screen still exists once its wait is over.
 */
#include "app/modules/settings/view/notification_preferences_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QLocale>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/helpers/admin_access.h"
#include "app/modules/settings/view/account_info_card.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/services/live_class/live_class_notification_service.h"
#include "app/services/notifications/notification_category.h"
#include "app/services/notifications/notification_prefs.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/time_picker_dialog.h"

using settings_parts::SettingsRow;
using sheet_parts::CtaButton;

namespace {
namespace notification_prefs_detail {

// These strings are the storage keys themselves. Editing one makes load() miss what was saved
// under the old string and use its default: on for a switch, 20 for the hour, 0 for the minute.
constexpr char kLiveKey[] = "live_class_reminders_enabled_v1";
constexpr char kHourKey[] = "notif_daily_review_hour_v1";
constexpr char kMinuteKey[] = "notif_daily_review_minute_v1";
constexpr char kDailyKey[] = "notif_daily_review_v1";

// The key does three jobs: it names the stored preference, indexes switches_ and toggles_, and
// ends the switch's object name. Title and subtitle are decoded as UTF-8, but key, section and
// icon as Latin-1, so keep those three plain ASCII.
struct ToggleRowDef {
    const char* key;
    const char* section;
    const char* icon;
    const char* title;
    const char* subtitle;
    // A function that yields the colour for a given widget, not a fixed colour.
    settings_parts::ColorFor tint;
};

// The order here is the order on the page, and rows of one section must stay next to each other.
// build() starts a new card whenever the section differs from the row before, so a "Content" row
// between two "Daily review" rows would give three cards.
const QList<ToggleRowDef>& toggleRowDefs() {
    static const QList<ToggleRowDef> all{
        {kDailyKey, "Daily review", "replay_circle_filled", "Daily review reminder", "A nudge to keep your streak alive at your chosen time.", &AppTokens::accent},
        {"notif_streak_risk_v1", "Daily review", "local_fire_department", "Streak risk alerts", "Heads-up at 8 PM if you haven't reviewed today.", &AppTokens::warning},
        {kLiveKey, "Daily review", "video_call", "Live class reminders", "", &AppTokens::danger},
        {"notif_new_content_v1", "Content", "fiber_new", "New content", "Videos, notes, MCQs, and mocks added to your plan.", &AppTokens::success},
        {"notif_doubt_replies_v1", "Content", "chat_bubble", "Doubt replies", "When mentors or AI reply to your raised doubts.", &AppTokens::accent},
        {"notif_billing_v1", "Account", "receipt_long", "Subscription & billing", "Renewal reminders, payment receipts and expiring plans.", &AppTokens::ink2},
        {"notif_shipment_v1", "Account", "local_shipping", "Shipment updates", "Hardcopy notes: order received, out for delivery, delivered.", &AppTokens::warning},
    };
    return all;
}

// The lead time changes at run time, so the live class row takes its subtitle from here through
// refresh(), not from the table. With a lead of 15 it reads "Ping you 15 min before any class...".
QString liveSubtitle(int lead) { return QStringLiteral("Ping you %1 min before any class you tapped Remind me on.").arg(lead); }
// The system's short time format; a locale whose short form still carries seconds drops them.
QString shortTime(const QTime& t) {
    // For example "HH:mm:ss" becomes "HH:mm", and "h:mm:ss AP" becomes "h:mm AP".
    QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss"));
    return QLocale::system().toString(t, format);
}

// [tile] Title                         [switch]
//        subtitle
QWidget* toggleRow(const ToggleRowDef& def, KitSwitch** out, KitText** subtitleOut, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setMinimumHeight(64);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    line->setSpacing(Space::s12);
    // Aligned to the top so the badge stays beside the title when the subtitle makes the row
    // taller; the switch is centred instead.
    line->addWidget(new sheet_parts::IconBadge(QString::fromLatin1(def.icon), def.tint, &AppTokens::surface2, 34, 18, 10, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheet_parts::text(QString::fromUtf8(def.title), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }, row));
    auto* subtitle = mutedCaption(QString::fromUtf8(def.subtitle), row);
    texts->addWidget(subtitle);
    // The stretch gives the texts the spare width, which pushes the switch to the right edge.
    line->addLayout(texts, 1);
    auto* toggle = new KitSwitch(row);
    // The prefix is added even to keys that already carry it: "notif_billing_v1" gives
    // "notif_notif_billing_v1".
    toggle->setObjectName(QStringLiteral("notif_") + QString::fromLatin1(def.key));
    toggle->setAccessibleName(QString::fromUtf8(def.title));
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    *out = toggle;
    // The subtitle pointer is optional, but `out` is written without a check and must not be null.
    if (subtitleOut) *subtitleOut = subtitle;
    return row;
}

}  // namespace notification_prefs_detail
}  // namespace

using namespace notification_prefs_detail;

// Both the choices in the picker sheet and the values applyLeadMinutes() accepts, so a time added
// here works in both places.
const QList<int>& NotificationPreferencesScreen::leadTimes() {
    static const QList<int> all{5, 15, 30, 60};
    return all;
}

NotificationPreferencesScreen::NotificationPreferencesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationPreferencesScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageAppBar(QStringLiteral("Notifications"), this));
    stack_ = new QStackedLayout;
    col->addLayout(stack_, 1);
    auto* loading = new QWidget(this);
    auto* centre = new QVBoxLayout(loading);
    centre->addStretch(1);
    centre->addWidget(new KitSpinner(28, 3, &AppTokens::accent, loading), 0, Qt::AlignHCenter);
    centre->addStretch(1);
    // Added first, so it has index 0 and is what the stack shows until refresh() selects index 1,
    // the page itself. Swapping the two addWidget calls would break that choice by number.
    stack_->addWidget(loading);
    auto* holder = new QWidget(this);
    auto* outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    const PageScroll page = PageScroll::make(holder, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), 0);
    outer->addWidget(page.area);
    build(page.body);
    stack_->addWidget(holder);
}

// Walks the table, gathering rows until the section changes, and puts the two picker rows right
// under the switches they depend on. refresh() uses reminderRow_, leadRow_ and liveSubtitle_
// without null checks, so the table must keep both the daily review and the live class entries.
void NotificationPreferencesScreen::build(QWidget* body) {
    QVBoxLayout* column = qobject_cast<QVBoxLayout*>(body->layout());
    column->addWidget(mutedCaption(QStringLiteral("Pick what you want to hear about. Everything respects your phone's Do Not Disturb."),
                                   body));
    QString section;
    QList<QWidget*> rows;
    // Must run before `section` moves on, or the gathered rows would land under the next section's
    // title. At the first table entry nothing has been gathered yet, so no card is made.
    const auto flush = [&] {
        if (!rows.isEmpty()) settings_parts::addSection(column, section, rows, body);
        rows.clear();
    };
    for (const ToggleRowDef& def : toggleRowDefs()) {
        if (section != QLatin1String(def.section)) {
            flush();
            section = QString::fromLatin1(def.section);
        }
        KitSwitch* toggle = nullptr;
        KitText* subtitle = nullptr;
        rows << toggleRow(def, &toggle, &subtitle, body);
        // The handler below captures this copy by value because it outlives the loop pass.
        const QString key = QString::fromLatin1(def.key);
        switches_.insert(key, toggle);
        connect(toggle, &KitSwitch::clicked, this, [this, key](bool on) { setToggle(key, on); });
        if (key == QLatin1String(kDailyKey)) {
            // Stored values are not loaded yet, so this shows the 20:00 default until refresh()
            // sets the real time.
            reminderRow_ = new SettingsRow(QStringLiteral("schedule"), &AppTokens::accent, QStringLiteral("Reminder time"), shortTime(reminder_),
                                           [this] { startTask(QStringLiteral("NotificationPreferences.time"), pickTime()); }, body);
            rows << reminderRow_;
        }
        if (key == QLatin1String(kLiveKey)) {
            liveSubtitle_ = subtitle;
            leadRow_ = new SettingsRow(QStringLiteral("timer"), &AppTokens::danger, QStringLiteral("Reminder lead time"), {},
                                       [this] { startTask(QStringLiteral("NotificationPreferences.lead"), pickLeadTime()); }, body);
            rows << leadRow_;
        }
    }
    // No later section change follows the last group, so without this call the "Account" card
    // would be missing.
    flush();
    // Administrators get the push diagnostics here once the admin check has answered.
    adminSlot_ = new QWidget(body);
    // The layout is created now because showAdminCard() adds the card through
    // adminSlot_->layout().
    auto* slot = new QVBoxLayout(adminSlot_);
    slot->setContentsMargins(0, Space::s16, 0, 0);
    // A hidden widget takes no room in a layout, so other users see no gap from the slot's top
    // margin.
    adminSlot_->setVisible(false);
    column->addWidget(adminSlot_);
    // Started only after adminSlot_ is set, since showAdminCard() gives up when that is null.
    startTask(QStringLiteral("NotificationPreferences.admin"), showAdminCard());
    column->addSpacing(Space::s24);
    column->addWidget(sheet_parts::text(QStringLiteral("You can also manage notifications from your phone settings."),
                                        &AppTokens::caption, body, Qt::AlignCenter));
    column->addStretch(1);
}

QCoro::Task<void> NotificationPreferencesScreen::showAdminCard() {
    QPointer<NotificationPreferencesScreen> self(this);
    auto ask = AdminAccess::isAllowed();
    const bool admin = co_await std::move(ask);
    // The screen may be destroyed during the wait, so `self` has to be tested before the member
    // adminSlot_ is read. For anyone but an administrator the slot stays hidden and adminCard_
    // stays null.
    if (!self || !admin || !adminSlot_) co_return;
    adminCard_ = new AccountInfoCard(adminSlot_);
    adminSlot_->layout()->addWidget(adminCard_);
    adminSlot_->setVisible(true);
}

// Loads once, on the first show; later shows keep the state in memory. Both services are looked up
// before load(), which asks liveClasses_ for the lead time.
void NotificationPreferencesScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    prefs_ = AppScope::find<NotificationPrefs>(this);
    liveClasses_ = AppScope::find<LiveClassNotificationService>(this);
    load();
}

// A switch that was never stored counts as on, matching the default in toggle(). Hour and minute
// fall back separately, so a stored minute of 30 without an hour gives 20:30, while an impossible
// pair such as 25:00 gives 20:00.
void NotificationPreferencesScreen::load() {
    Preferences& store = Preferences::instance();
    for (const ToggleRowDef& def : toggleRowDefs()) toggles_.insert(QString::fromLatin1(def.key), store.getBool(QString::fromLatin1(def.key)).value_or(true));
    const int hour = int(store.getInt(QString::fromLatin1(kHourKey)).value_or(20));
    const int minute = int(store.getInt(QString::fromLatin1(kMinuteKey)).value_or(0));
    reminder_ = QTime(hour, minute).isValid() ? QTime(hour, minute) : QTime(20, 0);
    lead_ = liveClasses_ ? liveClasses_->getLeadMinutes() : 5;
    loaded_ = true;
    refresh();
}

// The one place where state reaches the widgets; it reads members and never storage. Each picker
// row is visible only while its switch is on, so turning off the daily review hides "Reminder
// time" but keeps its value.
void NotificationPreferencesScreen::refresh() {
    stack_->setCurrentIndex(loaded_ ? 1 : 0);
    for (auto it = switches_.constBegin(); it != switches_.constEnd(); ++it) it.value()->setChecked(toggle(it.key()));
    reminderRow_->setValue(shortTime(reminder_));
    reminderRow_->setVisible(toggle(QString::fromLatin1(kDailyKey)));
    leadRow_->setValue(QStringLiteral("%1 min").arg(lead_));
    leadRow_->setVisible(toggle(QString::fromLatin1(kLiveKey)));
    liveSubtitle_->setText(liveSubtitle(lead_));
}

// The local value is stored even when there is no push filter to tell. The loop does not stop at a
// match, so every category sharing the key is noted before the single sync request.
void NotificationPreferencesScreen::save(const QString& key, bool value) {
    Preferences::instance().setBool(key, value);
    if (!prefs_) return;
    for (const NotificationSwitch& s : notification_category::switches())
        if (key == QLatin1String(s.preferenceKey)) prefs_->noteToggleChange(s.category, value);
    prefs_->scheduleServerSync();
}

// The refresh comes before saving so the dependent picker row appears or disappears at once. The
// live class switch must also reach its own service, which is told in a separate task that is not
// awaited here.
void NotificationPreferencesScreen::setToggle(const QString& key, bool on) {
    Haptics::medium();
    toggles_.insert(key, on);
    refresh();
    save(key, on);
    if (key == QLatin1String(kLiveKey) && liveClasses_) startTask(QStringLiteral("NotificationPreferences.live"), liveClasses_->setGloballyEnabled(on));
}

// The time is stored as two integers, so 07:45 is saved as 7 and 45, and load() joins them again.
void NotificationPreferencesScreen::applyReminderTime(const QTime& time) {
    reminder_ = time;
    refresh();
    Preferences::instance().setInt(QString::fromLatin1(kHourKey), time.hour());
    Preferences::instance().setInt(QString::fromLatin1(kMinuteKey), time.minute());
    AppFeedback::success(this, QStringLiteral("Daily reminder set for ") + shortTime(time));
}

QCoro::Task<void> NotificationPreferencesScreen::applyLeadMinutes(int minutes) {
    // Picking the current value or one outside leadTimes() ends without a message. With a lead of
    // 5, both 5 and 10 do nothing, while 30 is applied.
    if (minutes == lead_ || !leadTimes().contains(minutes)) co_return;
    lead_ = minutes;
    refresh();
    if (liveClasses_) liveClasses_->setLeadMinutes(minutes);
    AppFeedback::success(this, QStringLiteral("Live class reminders set to %1 min before.").arg(minutes));
}

QCoro::Task<void> NotificationPreferencesScreen::pickTime() {
    QPointer<NotificationPreferencesScreen> self(this);
    auto pick = TimePickerDialog::pick(this, QStringLiteral("Reminder time"), reminder_);
    const std::optional<QTime> time = co_await std::move(pick);
    // No time picked, or the screen gone during the dialog, leaves the reminder unchanged.
    if (!self || !time) co_return;
    applyReminderTime(*time);
}

QCoro::Task<void> NotificationPreferencesScreen::pickLeadTime() {
    Haptics::selection();
    QPointer<NotificationPreferencesScreen> self(this);
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("leadTimeSheet"));
    sheet->setAccessibleName(QStringLiteral("Reminder lead time"));
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s24);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    col->addWidget(sheet_parts::text(QStringLiteral("Reminder lead time"), &AppTokens::titleMd, sheet));
    col->addWidget(mutedCaption(QStringLiteral("How long before a live class starts should we ping you?"), sheet));
    for (int minutes : leadTimes()) {
        // The current lead time is marked by outline and filled radio icon. The minutes given to
        // close() come back below as `picked`.
        auto* choice = new CtaButton(minutes == lead_ ? CtaButton::Kind::outline : CtaButton::Kind::ghost,
                                     QStringLiteral("%1 min before").arg(minutes), minutes == lead_ ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"),
                                     [sheet, minutes] { kit_host::close(sheet, minutes); }, 44, sheet);
        choice->setObjectName(QStringLiteral("lead_%1").arg(minutes));
        choice->setAccessibleName(choice->label());
        col->addWidget(choice);
    }
    sheet_parts::keepCentred(sheet, 520);
    auto shown = kit_host::showSheet(this, sheet, true);
    const QVariant picked = co_await std::move(shown);
    // An invalid QVariant means the sheet closed without a choice.
    if (!self || !picked.isValid()) co_return;
    auto apply = applyLeadMinutes(picked.toInt());
    co_await std::move(apply);
}
