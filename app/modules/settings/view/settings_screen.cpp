/*
 * Builds the settings hub the first time it is shown and wires its rows to pages, tasks and small
 * in-place controls. The constructor only prepares an empty column; showEvent() then runs build(),
 * loadVersion() and the theme connection in that order, since the last two work on widgets that
 * build() creates. addRow() files a row twice: in the section being gathered and in rows_, which
 * row() and rowTitles() search. Row callbacks run long after build() has returned, so they hold
 * their data by value. Coroutines that touch the screen after an await keep a QPointer to it and
 * test it first.
 */
#include "app/modules/settings/view/settings_screen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_build_settings.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_manager.h"
#include "app/helpers/theme_notifier.h"
#include "app/modules/auth/auth.h"
#include "app/services/app_lock/biometric_auth_service.h"
#include "app/services/app_lock/pin_lock_service.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/settings/settings.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/platform/update_info.h"
#include "app/services/settings/stem_formatting_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/shell/navigator.h"
#include "app/shell/update_manager.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/desktop_shortcuts_dialog.h"
#include "app/widgets/handoff_settings_section.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/smart_content/content_links.h"
#include "app/widgets/styled_text.h"

using settings_parts::SettingsRow;
using sheet_parts::CtaButton;

namespace {
namespace settings_screen_detail {

// Preferences key for the formatted version text: loadVersion() writes it when the application has
// a version and reads it back when it has none.
constexpr char kCachedVersionKey[] = "app_cached_version";

// The account header's avatar: a rounded square in the sheets' blue gradient with one letter.
class Avatar : public QWidget {
public:
    // The fixed size keeps the layout in the account header from stretching the square;
    // paintEvent() relies on it only through rect(), so the radius of 16 is the one number to
    // revisit if 56 changes.
    Avatar(QString letter, QWidget* parent) : QWidget(parent), letter_(std::move(letter)) { setFixedSize(56, 56); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, sheet_parts::gradientStart());
        g.setColorAt(1, sheet_parts::gradientEnd());
        // A new painter starts with a thin black pen, which would outline the square. The pen is
        // therefore off for the shape and has to be set again before the letter, or no text would
        // appear.
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 16, 16);
        // The style is fetched on each paint instead of being stored, so a repaint picks up
        // whatever the tokens give at that moment.
        TextStyle t = sheet_parts::weighted(AppTokens::titleLg(this), 700);
        p.setFont(t.font);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, letter_);
    }

private:
    QString letter_;
};

}  // namespace settings_screen_detail
}  // namespace

using namespace settings_screen_detail;

// No service is looked up here and no row exists yet: until the first show, row() returns null and
// rowTitles() is empty. The bottom margin is 0 because build() ends the column with its own
// spacing under the footer.
SettingsScreen::SettingsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SettingsScreen"));
    column_ = settings_parts::centredPage(this, QStringLiteral("Settings"), QMargins(Space::s16, Space::s16, Space::s16, 0), 0);
}

// Qt sends a show event every time the screen reappears, so started_ lets the set-up run once;
// without it each return to the page would append all the sections again and connect the theme
// signal twice.
void SettingsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    build();
    // Must follow build(): loadVersion() writes into versionRow_, which is null before then, and
    // the row would keep the value made from an empty version.
    loadVersion();
    // Later theme changes arrive through this signal; the first check mark does not depend on it,
    // as appearanceSection() calls refreshTheme() itself.
    if (auto* theme = AppScope::find<ThemeNotifier>(this)) connect(theme, &ThemeNotifier::changed, this, &SettingsScreen::refreshTheme);
}

// Wraps `action` so that the selection haptic comes before it, unless `haptic` is false. `action`
// must not be empty, because the wrapper calls it without a test and an empty std::function
// throws. The caller still has to hand `rows` to addSection(); the returned pointer is for rows
// whose value or visibility changes later.
SettingsRow* SettingsScreen::addRow(QList<QWidget*>& rows, const QString& icon, QColor (*tint)(const QObject*), const QString& title,
                                    const QString& value, std::function<void()> action, bool haptic) {
    auto* row = new SettingsRow(icon, tint, title, value, [action = std::move(action), haptic] {
        if (haptic) Haptics::selection();
        action();
    }, this);
    rows << row;
    rows_ << row;
    return row;
}

// Runs once, from the first show. The order of the calls is the order on the page, and also the
// order in rows_, so moving a section moves its titles in rowTitles() too.
void SettingsScreen::build() {
    QPointer<SettingsScreen> self(this);
    // Makes a tap handler for a plain route. The inner lambda copies route and args because it
    // runs on a later tap, when the arguments of this call are long gone.
    const auto go = [this](const QString& route, QVariant args = {}) { return [this, route, args] { kit_host::openRoute(this, route, args); }; };
    HomeStore* home = AppScope::find<HomeStore>(this);
    // One copy of the details serves both the "Edit profile" arguments and the exam track label;
    // it is empty when there is no HomeStore or the store has no details.
    const std::optional<GetUserDetailsModel> profile = home ? home->userDetails() : std::nullopt;
    auto* stem = AppScope::find<StemFormattingService>(this);

    column_->addWidget(accountHero());

    QList<QWidget*> account;
    addRow(account, QStringLiteral("person"), &AppTokens::accent, QStringLiteral("Edit profile"), {}, [this, profile] {
        QVariantMap args;
        // The key is inserted in either case: with no profile it carries an invalid QVariant, so
        // the opened page finds "userprofile" present but empty.
        args.insert(QStringLiteral("userprofile"), profile ? QVariant::fromValue(*profile) : QVariant());
        kit_host::openRoute(this, QStringLiteral("editprofile"), args);
    });
    // With no formatting service in scope the row names the full level, the same fallback that the
    // stem formatting page uses for its chosen card.
    addRow(account, QStringLiteral("format_paint"), &AppTokens::warning, QStringLiteral("Stem formatting"),
           settings_labels::stemLevelValue(stem ? stem->level() : StemFormattingLevel::full), go(settings::stemFormattingRoute()));
    addRow(account, QStringLiteral("school"), &AppTokens::success, QStringLiteral("Change exam track"), settings_labels::trackLabel(profile),
           go(settings::changeExamTrackRoute()));
    settings_parts::addSection(column_, QStringLiteral("Account"), account, this);

    QList<QWidget*> notifications;
    addRow(notifications, QStringLiteral("notifications"), &AppTokens::danger, QStringLiteral("Notification preferences"), {},
           go(settings::notificationPreferencesRoute()));
    settings_parts::addSection(column_, QStringLiteral("Notifications"), notifications, this);

    QList<QWidget*> help;
    addRow(help, QStringLiteral("replay"), &AppTokens::accent, QStringLiteral("Replay tutorials"), {}, go(settings::replayTutorialsRoute()));
    settings_parts::addSection(column_, QStringLiteral("Help"), help, this);

    QList<QWidget*> desktop;
    // The one row here that passes false for `haptic`, so opening the shortcuts overlay gives no
    // selection pulse.
    addRow(desktop, QStringLiteral("keyboard"), &AppTokens::ink2, QStringLiteral("Keyboard shortcuts"), shortcutsHelpHint(),
           [this] { startTask(QStringLiteral("SettingsScreen.shortcuts"), showDesktopShortcutsOverlay(this)); }, false);
    settings_parts::addSection(column_, QStringLiteral("Desktop"), desktop, this);

    // Added straight to the column, so the gap above it is set by hand. Its contents never enter
    // rows_, which means row() and rowTitles() do not know them.
    auto* handoff = new HandoffSettingsSection(AppScope::find<DevicePresence>(this), this);
    column_->addSpacing(Space::s20);
    column_->addWidget(handoff);

    QList<QWidget*> privacy;
    // The pointer is kept so that showBiometricRowWhenAvailable() can reveal the row later. A tap
    // changes no setting; it only shows where the device manages this.
    biometricRow_ = addRow(privacy, QStringLiteral("fingerprint"), &AppTokens::success, QStringLiteral("Biometric unlock"), QStringLiteral("On device"),
                           [this] { AppFeedback::info(this, QStringLiteral("Manage from your device's Privacy & Security settings.")); });
    addRow(privacy, QStringLiteral("pin"), &AppTokens::accent, QStringLiteral("App lock PIN"), {}, [this] {
        // Without a navigator above this screen the tap does nothing beyond its haptic.
        if (Navigator* nav = Navigator::of(this)) {
            auto pushed = nav->push(PinEntryScreen::route(AppScope::find<PinLockService>(this)));
            // The pushed page's task yields a QVariant that nobody needs here, so a small
            // coroutine awaits it and drops the result. The task goes in as a parameter, not a
            // capture: parameters move into the coroutine's frame, while the temporary lambda and
            // its captures would be gone by the time it resumes.
            startTask(QStringLiteral("SettingsScreen.pin"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(pushed)));
        }
    });
    settings_parts::addSection(column_, QStringLiteral("Privacy & Security"), privacy, this);
    // The row speaks of the machine's own biometric check: it waits hidden until the machine
    // says it has one, and stays away on a machine without (most desktops).
    settings_parts::setRowShown(biometricRow_, false);
    startTask(QStringLiteral("SettingsScreen.biometrics"), showBiometricRowWhenAvailable());

    QList<QWidget*> data;
    addRow(data, QStringLiteral("restart_alt"), &AppTokens::danger, QStringLiteral("Reset progress"), {}, go(settings::resetProgressRoute()));
    addRow(data, QStringLiteral("system_update"), &AppTokens::accent, QStringLiteral("Check for updates"), {},
           [this] { startTask(QStringLiteral("SettingsScreen.updates"), checkForUpdates()); });
    settings_parts::addSection(column_, QStringLiteral("Data"), data, this);

    QList<QWidget*> support;
    addRow(support, QStringLiteral("support_agent"), &AppTokens::accent, QStringLiteral("Contact support"), {}, go(QStringLiteral("aboutuspage")));
    settings_parts::addSection(column_, QStringLiteral("Help"), support, this);

    column_->addWidget(appearanceSection());

    // This row is a plain widget and not a SettingsRow, so it is not in rows_ and row("Haptic
    // feedback") returns null.
    settings_parts::addSection(column_, QStringLiteral("Preferences"), {hapticsRow()}, this);

    QList<QWidget*> legal;
    addRow(legal, QStringLiteral("privacy_tip"), &AppTokens::ink2, QStringLiteral("Privacy Policy"), {}, [this] { openLegal(QStringLiteral("/privacy-policy")); });
    addRow(legal, QStringLiteral("gavel"), &AppTokens::ink2, QStringLiteral("Terms of Service"), {}, [this] { openLegal(QStringLiteral("/terms-of-service")); });
    addRow(legal, QStringLiteral("receipt_long"), &AppTokens::ink2, QStringLiteral("Refund Policy"), {}, [this] { openLegal(QStringLiteral("/refund-policy")); });
    settings_parts::addSection(column_, QStringLiteral("Legal"), legal, this);

    QList<QWidget*> about;
    // Starts with the value for an empty version; loadVersion() replaces it right after build().
    // Each tap passes the current time on to the tap counter.
    versionRow_ = addRow(about, QStringLiteral("info"), &AppTokens::muted, QStringLiteral("App version"), settings_labels::versionRowValue({}),
                         [this] { tapVersion(Clock::now()); });
    settings_parts::addSection(column_, QStringLiteral("About"), about, this);

    auto* footer = sheet_parts::text(QStringLiteral("Morventa ZQD · Made for NEET SS aspirants"),
                                     &AppTokens::caption, this, Qt::AlignCenter);
    column_->addSpacing(32);
    column_->addWidget(footer);
    column_->addSpacing(32);
}

// A missing store, a missing profile and a missing full name all end as an empty `name`, which
// gives the title "Welcome" and the accessible name "Your profile". The handle falls back the same
// way, but then its caption is left out altogether.
QWidget* SettingsScreen::accountHero() {
    HomeStore* home = AppScope::find<HomeStore>(this);
    const auto profile = home ? home->userDetails() : std::nullopt;
    const QString name = profile ? profile->fullname.value_or(QString()) : QString();
    const QString handle = profile ? profile->username.value_or(QString()) : QString();
    // The header is the way into the student's own page: the ordered books and the device
    // cards live there and no other screen leads to it.
    auto* card = new settings_parts::TapCard([this] {
        Haptics::selection();
        kit_host::openRoute(this, settings::profileOverviewRoute());
    }, this);
    card->setObjectName(QStringLiteral("settingsAccountHero"));
    card->setAccessibleName(name.isEmpty() ? QStringLiteral("Your profile") : name);
    card->setAccessibleDescription(QStringLiteral("Opens your profile"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    row->setSpacing(Space::s12);
    row->addWidget(new Avatar(settings_labels::avatarLetter(name), card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    auto* title = sheet_parts::text(name.isEmpty() ? QStringLiteral("Welcome") : name, &AppTokens::titleMd, card);
    title->setObjectName(QStringLiteral("settingsName"));
    texts->addWidget(title);
    if (!handle.isEmpty()) texts->addWidget(mutedCaption(handle, card));
    // The stretch of 1 lets the texts take all the spare width, which holds the chevron at the
    // right edge.
    row->addLayout(texts, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, card));
    return card;
}

// Builds the theme choice and the text size row in one card, fills themeSegments_ and textSize_,
// and sets the first check mark before returning.
QWidget* SettingsScreen::appearanceSection() {
    auto* box = new QWidget(this);
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* header = sheet_parts::text(QStringLiteral("APPEARANCE"), &AppTokens::overline, box);
    outer->addSpacing(Space::s20);
    auto* headerLine = new QHBoxLayout;
    headerLine->setContentsMargins(Space::s4, 0, 0, 0);
    headerLine->addWidget(header);
    outer->addLayout(headerLine);
    outer->addSpacing(Space::s8);
    auto* card = new settings_parts::Card(box);
    auto* col = new QVBoxLayout(card);
    // The card's column has no side margins so that the divider and the text size row reach its
    // edges; the theme label and the segments get their inset from their own layouts.
    col->setContentsMargins(0, Space::s12, 0, Space::s4);
    col->setSpacing(Space::s8);
    auto* theme = sheet_parts::text(QStringLiteral("Theme"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }, card);
    auto* themeLine = new QHBoxLayout;
    themeLine->setContentsMargins(Space::s16, 0, Space::s16, 0);
    themeLine->addWidget(theme);
    col->addLayout(themeLine);
    auto* segments = new QHBoxLayout;
    segments->setContentsMargins(Space::s16, 0, Space::s16, Space::s8);
    segments->setSpacing(Space::s8);
    const QList<std::tuple<ThemeMode, QString, QString>> modes{{ThemeMode::system, QStringLiteral("System"), QStringLiteral("brightness_auto")},
                                                                {ThemeMode::light, QStringLiteral("Light"), QStringLiteral("light_mode")},
                                                                {ThemeMode::dark, QStringLiteral("Dark"), QStringLiteral("dark_mode")}};
    for (const auto& [mode, label, icon] : modes) {
        // `mode = mode` makes a real copy: a structured binding cannot be captured by name in
        // C++17, and `modes` is gone when the tap comes.
        auto* b = new settings_parts::ThemeSegment(icon, label, [this, mode = mode] {
            Haptics::selection();
            // The tap only asks the notifier for the new mode. This handler sets no check mark;
            // refreshTheme() does that when the notifier reports the change.
            if (auto* notifier = AppScope::find<ThemeNotifier>(this)) startTask(QStringLiteral("SettingsScreen.theme"), notifier->setMode(mode));
        }, card);
        b->setAccessibleName(QStringLiteral("Theme: ") + label);
        b->setObjectName(QStringLiteral("settingsTheme") + label);
        segments->addWidget(b, 1);
        // The mode is stored as an int, so the header needs no ThemeMode. The segment pointers are
        // raw, but the segments are descendants of this screen and go with it.
        themeSegments_.append({int(mode), b});
    }
    col->addLayout(segments);
    col->addWidget(settings_parts::divider(card));
    auto* pref = AppScope::find<AppTextScalePref>(this);
    // Not made through addRow(), because its parent is the card. The two things addRow() would do,
    // the selection haptic and the entry in rows_, are therefore done by hand.
    textSize_ = new SettingsRow(QStringLiteral("format_size"), &AppTokens::accent, QStringLiteral("Text size"),
                                QStringLiteral("Currently ") + (pref ? pref->label() : QStringLiteral("100%")), [this] {
                                    Haptics::selection();
                                    startTask(QStringLiteral("SettingsScreen.textSize"), TextScaleSettingsSheet::show(this));
                                }, card);
    rows_ << textSize_;
    // The row is the connection's context object, so Qt drops the connection when the row is
    // destroyed and the lambda never meets a null textSize_. Without the preference the row stays
    // at "Currently 100%".
    if (pref) connect(pref, &AppTextScalePref::scaleChanged, textSize_, [this, pref] { textSize_->setValue(QStringLiteral("Currently ") + pref->label()); });
    col->addWidget(textSize_);
    outer->addWidget(card);
    // Has to come after the loop that fills themeSegments_; called earlier it would find no
    // segments and leave them all unchecked.
    refreshTheme();
    return box;
}

QWidget* SettingsScreen::hapticsRow() {
    auto* row = new QWidget(this);
    row->setMinimumHeight(56);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s16, 0, Space::s16, 0);
    line->setSpacing(Space::s12);
    line->addWidget(new sheet_parts::IconBadge(QStringLiteral("vibration"), &AppTokens::accent, &AppTokens::accentSoft, 34, 18, 10, row));
    line->addWidget(sheet_parts::text(QStringLiteral("Haptic feedback"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }, row), 1);
    auto* toggle = new KitSwitch(row);
    toggle->setObjectName(QStringLiteral("settingsHaptics"));
    toggle->setAccessibleName(QStringLiteral("Haptic feedback"));
    // Set before the signal is connected, so showing the stored state cannot run the handler and
    // give a pulse as the page opens.
    toggle->setChecked(Haptics::enabled());
    connect(toggle, &KitSwitch::toggled, this, [](bool on) {
        // Enabling comes first so that the pulse on the next line is requested with haptics
        // already on; it lets the student feel the new setting. Switching off stays silent.
        Haptics::setEnabled(on);
        if (on) Haptics::medium();
    });
    line->addWidget(toggle);
    return row;
}

// Compares with the preferred mode, not with the look on screen: when the preference is to follow
// the system, "System" is checked, whether the page is drawn light or dark. The three modes
// differ, so at most one segment is checked.
void SettingsScreen::refreshTheme() {
    const int preferred = int(ThemeManager::preferredMode());
    for (const auto& [mode, segment] : themeSegments_) segment->setChecked(mode == preferred);
}

// The build carries its version; a version read earlier stands in when none is set.
void SettingsScreen::loadVersion() {
    // Trimming makes a version of nothing but spaces count as not set, which leads to the stored
    // one.
    const QString version = QCoreApplication::applicationVersion().trimmed();
    if (!version.isEmpty()) {
        // The formatted text is what gets stored, so the other branch shows it as it is and does
        // not format it twice. With nothing stored either, version_ ends empty.
        version_ = settings_labels::versionText(version, {});
        Preferences::instance().setString(QString::fromLatin1(kCachedVersionKey), version_);
    } else {
        version_ = Preferences::instance().getString(QString::fromLatin1(kCachedVersionKey)).value_or(QString());
    }
    if (versionRow_) versionRow_->setValue(settings_labels::versionRowValue(version_));
}

// True means that this tap completed the gesture and the toggle has been started, not that it has
// finished; the message follows once the new state is known. The time is a parameter, so a caller
// can play taps at chosen moments.
bool SettingsScreen::tapVersion(const QDateTime& now) {
    if (!taps_.tap(now)) return false;
    QPointer<SettingsScreen> self(this);
    // The lambda captures nothing and takes `self` as a parameter, since captures would die with
    // the temporary lambda while the coroutine is still waiting. The overlay flips even if the
    // screen closes meanwhile; only the haptic and the message are skipped.
    startTask(QStringLiteral("SettingsScreen.debugOverlay"), [](QPointer<SettingsScreen> self) -> QCoro::Task<void> {
        auto toggle = DebugOverlayController::instance().toggle();
        const bool on = co_await std::move(toggle);
        if (!self) co_return;
        Haptics::medium();
        AppFeedback::info(self, on ? QStringLiteral("🐛 Debug overlay ON") : QStringLiteral("Debug overlay OFF"));
    }(self));
    return true;
}

void SettingsScreen::openLegal(const QString& path) {
    // Trailing slashes are cut because each path brings its own leading one: a root ending in two
    // slashes loses both, and the joined address has exactly one before "privacy-policy".
    QString root = AppBuildSettings::publicWebLink();
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    const QUrl url = content_links::openable(root + path);
    // An address that content_links does not accept ends the tap without a message; the connection
    // hint is kept for an address that was accepted but failed to open.
    if (!url.isValid()) return;
    if (!content_links::open(url.toString())) AppFeedback::info(this, QStringLiteral("Couldn't open. Check your internet connection."));
}

QCoro::Task<void> SettingsScreen::checkForUpdates() {
    QPointer<SettingsScreen> self(this);
    // Started as a task of its own and not awaited, so the check begins at once instead of waiting
    // for the 1000 ms toast to end.
    startTask(QStringLiteral("SettingsScreen.checking"), BottomToast::showSnackBar(this, QStringLiteral("Checking for updates…"), AppTokens::ink2(this), 1000));
    auto check = UpdateManager::checkAndHandle(QPointer<QWidget>(this), true);
    const std::optional<UpdateInfo> info = co_await std::move(check);
    // The screen may have been closed during the check, and the toast below needs it as its
    // context.
    if (!self) co_return;
    if (!info || info->updateType == UpdateType::none)
        startTask(QStringLiteral("SettingsScreen.latest"), BottomToast::showSnackBar(self, QStringLiteral("You're on the latest version."), AppTokens::accent(self), 4000));
}

// Returns the first row with exactly this title, in the order of creation. Only the title is
// compared, so the biometric row is found even while it is hidden.
SettingsRow* SettingsScreen::row(const QString& title) const {
    for (const auto& r : rows_)
        if (r && r->title() == title) return r;
    return nullptr;
}

// isHidden() asks about the row's own state, so a row scrolled out of view still counts, while one
// hidden through its own flag is left out.
QStringList SettingsScreen::rowTitles() const {
    QStringList titles;
    for (const auto& r : rows_)
        if (r && !r->isHidden()) titles << r->title();
    return titles;
}

// Only ever reveals the row: build() hides it first, and a missing service or a negative answer
// leaves it so. The screen and the row are tested after the await because either may be gone when
// the answer arrives.
QCoro::Task<void> SettingsScreen::showBiometricRowWhenAvailable() {
    QPointer<SettingsScreen> self(this);
    QPointer<BiometricAuthService> biometrics(AppScope::find<BiometricAuthService>(this));
    if (!biometrics) co_return;
    auto ask = biometrics->isAvailable();
    const bool available = co_await std::move(ask);
    if (self && self->biometricRow_ && available) settings_parts::setRowShown(self->biometricRow_, true);
}
