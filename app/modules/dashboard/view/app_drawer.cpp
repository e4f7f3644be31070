/*
 * Builds the dashboard's side menu: a header that is refilled whenever the profile changes, above
 * a scrolling list of controls, link sections and the version card. The constructor makes every
 * widget, while the work that needs the shell around the drawer waits for the first showEvent,
 * which connects to the store and starts the version check. Taps on the link rows arrive in run(),
 * which picks the action; page routes go on through go(). Tasks and timers may outlast the drawer,
 * so they hold guarded pointers and test them before use.
 */
#include "app/modules/dashboard/view/app_drawer.h"
#include "app/modules/dashboard/view/home_banners.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_notifier.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/view/dashboard_screen.h"
#include "app/modules/dashboard/view/drawer_parts.h"
#include "app/modules/dashboard/view/drawer_sheets.h"
#include "app/modules/whats_new/whats_new.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/platform/version_check_service.h"
#include "app/services/settings/app_settings_cache.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include <QScrollArea>
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/smart_content/content_links.h"

using namespace drawer_parts;

namespace {
namespace app_drawer_detail {

// Milliseconds between closing the drawer and pushing the new route in go().
constexpr int kNavigateDelayMs = 80;

// The row that shows the text scale and opens the text-size sheet.
class ScaleRow : public Tappable {
public:
    // The refresh here runs while pref_ is still null, so the accessible name begins with the 100%
    // fallback until showEvent finds the preference.
    ScaleRow(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(42);
        refresh();
    }
    // pref_ is null before the first show, when no scope offers the preference, and after the
    // preference is destroyed; the row then falls back to 100%.
    QString text() const { return QStringLiteral("Currently ") + (pref_ ? pref_->label() : QStringLiteral("100%")); }

protected:
    void tap() override { onTap_(); }
    // The drawer is built before it is placed in the window, where the app's scope is found, so
    // the text size is looked up when the row is first shown (a lookup at construction found
    // none and the row said "100%" whatever size was chosen).
    void showEvent(QShowEvent* event) override {
        Tappable::showEvent(event);
        // Once found, the preference is not looked up again, which also keeps scaleChanged
        // connected a single time however often the row is shown. While nothing is found, each
        // show tries again.
        if (pref_) return;
        pref_ = AppScope::find<AppTextScalePref>(this);
        if (pref_) connect(pref_, &AppTextScalePref::scaleChanged, this, [this] { refresh(); });
        refresh();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        BoxDecoration d;
        d.fill = hovered() ? AppTokens::surface3(this) : AppTokens::surface2(this);
        d.radius = 12;
        DecorationPainter::paintBox(p, box, d);
        KitIcon::paint(p, QRectF(Space::s8, 0, 24, height()), QStringLiteral("format_size"), AppTokens::accent(this), 18);
        const TextStyle style = sheet_parts::weighted(AppTokens::body(this), 500);
        p.setFont(style.font);
        p.setPen(style.color);
        // The text begins at 40 and ends at width − 32, two pixels short of the chevron's box,
        // which begins at width − 30.
        p.drawText(QRectF(40, 0, width() - 72, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        KitIcon::paint(p, QRectF(width() - 30, 0, 22, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 18);
        if (focusRingShown(this)) paintFocusRing(p, box, 12);
    }

private:
    // The spoken name is rebuilt from the same text() that is painted, so a change of scale must
    // come through here to keep the two alike.
    void refresh() {
        setAccessibleName(QStringLiteral("Text size, ") + text());
        update();
    }
    QPointer<AppTextScalePref> pref_;
    std::function<void()> onTap_;
};

// The footer's version card: tinted and tappable only while an update is known.
class VersionCard : public Tappable {
public:
    explicit VersionCard(QWidget* parent) : Tappable(parent) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setAccessibleName(QStringLiteral("App version"));
    }
    // Replaces the card's whole state in one call. Cursor and focus policy follow the update flag,
    // so the keyboard skips a card that has nothing to open.
    void show(const QString& version, bool checking, bool update, std::function<void()> onTap) {
        version_ = version;
        checking_ = checking;
        update_ = update;
        onTap_ = std::move(onTap);
        setCursor(update_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(update_ ? Qt::StrongFocus : Qt::NoFocus);
        setAccessibleDescription(statusLine());
        // The pill and the wrapped status line depend on the new state, so the height may change
        // and the layout has to ask again.
        updateGeometry();
        // The parameter named update hides the widget's method of that name, hence the qualified
        // call.
        QWidget::update();
    }
    QString versionLine() const { return version_.isEmpty() ? QStringLiteral("Version —") : QStringLiteral("Version ") + version_; }
    // A running check wins over the update flag, so no verdict is shown until checking_ is false.
    QString statusLine() const {
        if (checking_) return QStringLiteral("Checking for updates…");
        return update_ ? QStringLiteral("A newer version is available") : QStringLiteral("You're on the latest build");
    }
    // tap() calls onTap_ without testing it, so a card without a callback has to answer false
    // here.
    bool tappable() const override { return update_ && bool(onTap_); }
    // Whether the version line shows whole at the card's width (the pill moves under the
    // texts rather than squeeze it).
    bool versionShownWhole() const { return QFontMetricsF(titleStyle().font).horizontalAdvance(versionLine()) <= placesFor(width()).title.width() + 0.5; }

    // The status line wraps, so a narrower card is taller; height comes from the same placesFor()
    // that painting uses, rounded up so the last line is not clipped.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return int(std::ceil(placesFor(width).height)); }
    // Both hints work out their height at their own nominal width, 260 here and 160 below; at the
    // real width heightForWidth() decides.
    QSize sizeHint() const override { return QSize(260, heightForWidth(260)); }
    QSize minimumSizeHint() const override { return QSize(160, heightForWidth(160)); }

protected:
    void tap() override { onTap_(); }
    // [i]  Version 1.4.0                 [✓ Up to date]
    //      You're on the latest build
    // The lines are as tall as the text size makes them; where the version and the pill do not
    // fit side by side, the pill stands under the status line, and the status wraps.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        BoxDecoration d;
        d.fill = update_ ? kit_color::at(AppTokens::accent(this), 0.10) : AppTokens::surface2(this);
        d.borderColor = update_ ? kit_color::at(AppTokens::accent(this), 0.35) : AppTokens::border(this);
        d.borderWidth = 0.5;
        d.radius = 14;
        DecorationPainter::paintBox(p, box, d);
        // Measured afresh on each paint, so the places always match the current width, state and
        // text size.
        const Places at = placesFor(width());
        const QColor tone = update_ ? AppTokens::accent(this) : AppTokens::muted(this);
        KitIcon::paint(p, QRectF(Space::s12, at.title.top(), 24, at.title.height()), update_ ? QStringLiteral("system_update") : QStringLiteral("info"), tone, 20);
        const TextStyle title = titleStyle();
        p.setFont(title.font);
        p.setPen(title.color);
        // Eliding is the last resort: when the pill does not fit beside the version, the title
        // already has the full width, and only a version longer than that loses its end.
        p.drawText(at.title, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(title.font).elidedText(versionLine(), Qt::ElideRight, int(at.title.width())));
        const TextStyle sub = statusStyle();
        p.setFont(sub.font);
        p.setPen(sub.color);
        p.drawText(at.status, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, statusLine());
        const QString pill = pillText();
        if (!pill.isEmpty()) {
            // The local variable shares its name with the method, so the call needs this-> to
            // reach the method.
            const TextStyle pillStyle = this->pillStyle();
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(pillStyle.color, 0.14));
            p.drawRoundedRect(at.pill, at.pill.height() / 2, at.pill.height() / 2);
            KitIcon::paint(p, QRectF(at.pill.left() + 8, at.pill.top(), 16, at.pill.height()), update_ ? QStringLiteral("arrow_upward") : QStringLiteral("check"),
                           pillStyle.color, 14);
            p.setFont(pillStyle.font);
            p.setPen(pillStyle.color);
            // The icon's box covers 8 to 24 from the pill's left, so the label starts at 26. With
            // 8 kept at the right, 34 of the 36 pixels that placesFor() adds to the label's width
            // are used.
            p.drawText(at.pill.adjusted(26, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, pill);
        }
        if (focusRingShown(this)) paintFocusRing(p, box, 14);
    }

private:
    // One layout of the card for a given width. Painting, measuring and versionShownWhole() all
    // read it, so they cannot disagree.
    struct Places {
        QRectF title, status, pill;
        double height = 0;
    };
    TextStyle titleStyle() const { return sheet_parts::weighted(AppTokens::body(this), 700); }
    TextStyle statusStyle() const { return AppTokens::caption(this).withColor(AppTokens::muted(this)); }
    TextStyle pillStyle() const {
        return sheet_parts::weighted(AppTokens::caption(this).withColor(update_ ? AppTokens::accent(this) : AppTokens::success(this)), 700);
    }
    // Empty while a check runs without a known update, or while the version is unknown;
    // placesFor() then reserves no room for a pill.
    QString pillText() const {
        if (update_) return QStringLiteral("Update");
        if (!checking_ && !version_.isEmpty()) return QStringLiteral("Up to date");
        return {};
    }
    // Computes the text boxes first, then the height, then the pill. With a title 20 high and a
    // status 18 high, the title spans 12 to 32 and the status 33 to 51; adding 13 gives 64, which
    // is also the minimum height. Larger text or a pill below the status makes the card grow.
    Places placesFor(int width) const {
        constexpr double kLeft = 44;
        const QFontMetricsF titleFm(titleStyle().font), statusFm(statusStyle().font), pillFm(pillStyle().font);
        const QString pill = pillText();
        const double pillW = pill.isEmpty() ? 0 : pillFm.horizontalAdvance(pill) + 36;
        const double pillH = std::max(26.0, pillFm.height() + 8);
        const double lineH = std::max(20.0, titleFm.height());
        const double full = std::max(0.0, width - kLeft - Space::s12);
        // Beside the texts while the version line keeps its whole width there.
        const bool beside = pill.isEmpty() || titleFm.horizontalAdvance(versionLine()) <= full - pillW - Space::s8;
        // Only a pill standing beside the texts takes width from them; without one, or with it
        // below, they get the full width.
        const double textW = beside && !pill.isEmpty() ? full - pillW - Space::s8 : full;
        // The huge height lets the status wrap into as many lines as it needs, and the floor of 1
        // keeps the box valid on a very narrow card.
        const QRectF statusBox = statusFm.boundingRect(QRectF(0, 0, std::max(1.0, textW), 1e6), Qt::AlignLeft | Qt::TextWordWrap, statusLine());
        const double statusH = std::max(18.0, statusBox.height());
        Places at;
        at.title = QRectF(kLeft, 12, textW, lineH);
        at.status = QRectF(kLeft, at.title.bottom() + 1, textW, statusH);
        double bottom = at.status.bottom();
        if (!pill.isEmpty()) {
            if (beside) {
                at.pill = QRectF(width - Space::s12 - pillW, 0, pillW, pillH);
            } else {
                at.pill = QRectF(kLeft, bottom + Space::s8, pillW, pillH);
                // A pill below the texts becomes the lowest item, so the height has to be counted
                // from it.
                bottom = at.pill.bottom();
            }
        }
        at.height = std::max(64.0, bottom + 13);
        // Centring needs the final height, so the top of a pill beside the texts is set last; a
        // pill 26 high in a card of 64 lands at 19.
        if (!pill.isEmpty() && beside) at.pill.moveTop((at.height - pillH) / 2.0);
        return at;
    }

    QString version_;
    // Starts true, so the card gives no verdict before the first show().
    bool checking_ = true;
    bool update_ = false;
    std::function<void()> onTap_;
};

// A hairline across the drawer.
class Rule : public QWidget {
public:
    explicit Rule(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::border(this));
    }
};

// Null when the widget has no scope above it, which callers must expect, since the drawer is built
// before it is placed in the window.
HomeStore* homeStoreOf(const QWidget* w) {
    AppScope* scope = AppScope::of(w);
    return scope ? scope->get<HomeStore>() : nullptr;
}

// The same lookup for other services, again null without a scope, so each caller needs a fallback
// or a way to leave.
template <typename T>
T* scoped(const QWidget* w) {
    AppScope* scope = AppScope::of(w);
    return scope ? scope->get<T>() : nullptr;
}

}  // namespace app_drawer_detail
}  // namespace

using namespace app_drawer_detail;

// Builds the fixed header first, then the scrolling list from theme controls to version card.
// fillHeader() comes last because it refills the header's column.
AppDrawer::AppDrawer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AppDrawer"));
    setAccessibleName(QStringLiteral("Menu"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    header_ = new QWidget(this);
    headerColumn_ = new QVBoxLayout(header_);
    headerColumn_->setContentsMargins(Space::s16, Space::s20, Space::s16, Space::s12);
    headerColumn_->setSpacing(Space::s8);
    col->addWidget(header_);
    col->addWidget(new Rule(this));

    const PageScroll page = PageScroll::make(this, QMargins(Space::s12, Space::s12, Space::s12, Space::s20), Space::s8);
    // The stretch gives the list all the height the header and the rule leave, so the header stays
    // in place while the list scrolls.
    col->addWidget(page.area, 1);
    QVBoxLayout* list = page.column;
    QWidget* body = page.body;

    list->addWidget(caption(QStringLiteral("Theme"), body));
    auto* themes = new ThemeSegments([this](ThemeMode mode) {
        // Picking the mode already in force gives no haptic and starts no task.
        if (mode == ThemeManager::preferredMode()) return;
        Haptics::selection();
        ThemeNotifier* notifier = scoped<ThemeNotifier>(this);
        // The task holds the notifier and the mode, not the drawer, so it does not depend on the
        // drawer staying open. Without a notifier the preference is set through ThemeManager
        // directly.
        startTask(QStringLiteral("drawer theme"), [notifier = QPointer<ThemeNotifier>(notifier), mode]() -> QCoro::Task<void> {
            if (notifier) {
                auto set = notifier->setMode(mode);
                co_await std::move(set);
            } else {
                auto set = ThemeManager::setPreferredMode(mode);
                co_await std::move(set);
            }
        });
    }, body);
    if (ThemeNotifier* notifier = scoped<ThemeNotifier>(this))
        connect(notifier, &ThemeNotifier::changed, themes, [themes] { themes->refresh(); });
    list->addWidget(themes);

    list->addWidget(caption(QStringLiteral("Text size"), body));
    list->addWidget(new ScaleRow([this] {
        Haptics::selection();
        showTextSize();
    }, body));
    list->addWidget(new Rule(body));

    // Each row's callback holds its own copy of the entry, because it runs long after this loop's
    // variable is gone.
    for (const QString& section : drawer_entries::sections()) {
        QList<QWidget*> rows;
        for (const DrawerEntry& entry : drawer_entries::of(section))
            rows << new DrawerRow(entry.icon, entry.label, [this, entry] { run(entry); }, body);
        list->addWidget(new DrawerSection(section, rows, body));
    }

    auto* footer = new VersionCard(body);
    versionCard_ = footer;
    // Opens in the checking state with the installed version. The empty callback is fine because a
    // card without an update is not tappable; runVersionCheck() supplies the real state.
    footer->show(QCoreApplication::applicationVersion(), true, false, {});
    list->addSpacing(Space::s8);
    list->addWidget(footer);
    list->addStretch(1);

    // Gives the header a name row at once, the placeholder if no store is reachable yet; showEvent
    // fills it again.
    fillHeader();
}

void AppDrawer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Hiding and showing the same drawer again must not connect to the store twice or repeat the
    // version check.
    if (checked_) return;
    checked_ = true;
    // The store is reachable once the drawer sits in the shell; the header follows the profile.
    if (HomeStore* store = homeStoreOf(this)) {
        // Connected before the request below is started, so its answer cannot arrive unheard.
        connect(store, &HomeStore::userDetailsChanged, this, &AppDrawer::fillHeader);
        // Opened before the home loaded the profile (or after that load failed): ask again.
        if (!store->userDetails()) startTask(QStringLiteral("drawer profile"), store->onGetUserDetailsCall(this));
    }
    // A profile loaded before the drawer opened sends no new signal, so the header is also filled
    // directly.
    fillHeader();
    startTask(QStringLiteral("drawer version check"), runVersionCheck());
}

// Safe to repeat: it recomputes the texts from the store and rebuilds the header's rows. With no
// store or no profile the fields stay empty and the fallbacks apply.
void AppDrawer::fillHeader() {
    QString name, phone, preparing, standard;
    if (HomeStore* store = homeStoreOf(this); store && store->userDetails()) {
        const GetUserDetailsModel& u = *store->userDetails();
        name = u.fullname.value_or(QString()).trimmed();
        phone = u.phone.value_or(QString());
        preparing = u.preparingFor.value_or(QString());
        standard = u.standerdFor.value_or(QString());
    }
    name_ = name.isEmpty() ? QStringLiteral("Morventa student") : name;
    // Taken from the real name, not from the placeholder, so initials() receives an empty text
    // when the name is missing.
    initials_ = drawer_entries::initials(name);
    examChip_ = drawer_entries::examChip(preparing, standard);
    // The old rows must go first, or every profile change would add another set beneath them.
    clearLayout(headerColumn_);
    headerColumn_->addWidget(new IdentityRow(initials_, name_, phone, [this] {
        Haptics::selection();
        go(QStringLiteral("profilev2"));
    }, header_));
    // Without an exam track there is no chip, and headerExamChip() returns an empty text.
    if (!examChip_.isEmpty()) {
        auto* chip = new Chip(QStringLiteral("school"), examChip_, [this] {
            Haptics::selection();
            go(QStringLiteral("changeexamtrack"));
        }, header_);
        headerColumn_->addWidget(chip, 0, Qt::AlignLeft);
    }
}

QString AppDrawer::headerName() const { return name_; }
QString AppDrawer::headerInitials() const { return initials_; }
QString AppDrawer::headerExamChip() const { return examChip_; }
// versionCard_ is declared as a plain QWidget because VersionCard is private to this source. The
// constructor stores nothing else in it, which is what makes this cast and the two below valid.
QString AppDrawer::versionLine() const { return static_cast<VersionCard*>(versionCard_)->versionLine(); }
bool AppDrawer::versionShownWhole() const { return static_cast<VersionCard*>(versionCard_)->versionShownWhole(); }
QString AppDrawer::statusLine() const { return static_cast<VersionCard*>(versionCard_)->statusLine(); }

void AppDrawer::go(const QString& route) {
    // The navigator is found before the drawer closes, since it is reached through the drawer's
    // place in the widget tree. Without one the drawer still closes and no page opens.
    Navigator* nav = Navigator::of(this);
    if (DashboardScreen* shell = DashboardScreen::of(this)) shell->closeEndDrawer();
    if (!nav) return;
    // The pause lets the drawer's close start before the new page slides in.
    Clock::singleShot(kNavigateDelayMs, nav, [nav = QPointer<Navigator>(nav), route] {
        // The callback holds the route and a guarded navigator but not the drawer, so the drawer
        // may be destroyed during the pause. The guard is tested inside the task, just before the
        // push.
        startTask(QStringLiteral("drawer opens ") + route, [nav, route]() -> QCoro::Task<void> {
            if (!nav) co_return;
            auto push = nav->pushNamed(route);
            co_await std::move(push);
        });
    });
}

// Usage is recorded before the action and does not depend on its result; entries with an empty
// feature name are not recorded.
void AppDrawer::run(const DrawerEntry& entry) {
    if (!entry.feature.isEmpty()) startTask(QStringLiteral("feature used"), AnalyticsService::trackFeatureUsed(entry.feature));
    const AppSettingsCache& settings = AppSettingsCache::instance();
    switch (entry.action) {
    case DrawerAction::route:
        go(entry.target);
        return;
    case DrawerAction::help:
        showHelp();
        return;
    case DrawerAction::whatsNew: {
        // The shell, not the closing drawer, carries the what's-new view; without a shell nothing
        // is shown.
        QWidget* place = DashboardScreen::of(this);
        if (DashboardScreen* shell = DashboardScreen::of(this)) shell->closeEndDrawer();
        if (place) startTask(QStringLiteral("drawer what's new"), whats_new::show(place));
        return;
    }
    case DrawerAction::replayTours:
        startTask(QStringLiteral("drawer replay tours"), replayTours());
        return;
    case DrawerAction::share:
        shareApp();
        return;
    case DrawerAction::rate:
        // No in-app review on the desktop: the store page instead.
        content_links::open(settings.playStoreUrl());
        return;
    // The target is a keyword that selects an address from the settings; an unknown keyword opens
    // nothing. The drawer is left open.
    case DrawerAction::link:
        if (entry.target == QLatin1String("privacy")) content_links::open(settings.privacyUrl());
        else if (entry.target == QLatin1String("terms")) content_links::open(settings.termsUrl());
        else if (entry.target == QLatin1String("refund")) content_links::open(settings.refundUrl());
        return;
    }
}

QCoro::Task<void> AppDrawer::replayTours() {
    // The snack bar goes on the shell, which outlives the drawer closed just before.
    QPointer<QWidget> place(DashboardScreen::of(this));
    if (DashboardScreen* shell = DashboardScreen::of(this)) shell->closeEndDrawer();
    // The tours are reset even when there is no shell to show the message on.
    WalkthroughService::instance().clearAll();
    if (!place) co_return;
    auto snack = BottomToast::showSnackBar(place, QStringLiteral("All tutorials reset — they will play again on the next visit to each screen."),
                                           AppTokens::ink2(place), 4000);
    co_await std::move(snack);
}

// The sheet opens over the drawer, which is not closed. The guard covers a drawer destroyed before
// the task body runs.
void AppDrawer::showHelp() {
    startTask(QStringLiteral("drawer help"), [self = QPointer<AppDrawer>(this)]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto sheet = kit_host::showSheet(self, drawer_sheets::helpSupport(), true);
        co_await std::move(sheet);
    });
}

void AppDrawer::showTextSize() {
    startTask(QStringLiteral("drawer text size"), [self = QPointer<AppDrawer>(this)]() -> QCoro::Task<void> {
        if (!self) co_return;
        // The preference is looked up when the sheet opens, by which time the drawer sits in the
        // window; without a scope the sheet is handed null.
        auto sheet = kit_host::showSheet(self, drawer_sheets::textScale(scoped<AppTextScalePref>(self)), true);
        co_await std::move(sheet);
    });
}

void AppDrawer::shareApp() {
    const AppSettingsCache& settings = AppSettingsCache::instance();
    startTask(QStringLiteral("drawer share"),
              ShareHelpers::shareOrCopy(this, settings.shareAppMessage() + settings.shareAppUrl(), QStringLiteral("Morventa ZQD — VOVA-DU prep")));
}

// Asks the version service and puts the result in the footer. With no service, or when the request
// throws, update stays false and the card ends on the up-to-date text.
QCoro::Task<void> AppDrawer::runVersionCheck() {
    // The drawer may be destroyed while the request is pending, so everything after the wait goes
    // through this guard and not through this.
    QPointer<AppDrawer> self(this);
    QString version = QCoreApplication::applicationVersion();
    bool update = false;
    QString storeLink;
    if (VersionCheckService* service = scoped<VersionCheckService>(this)) {
        try {
            auto check = service->status();
            const AppUpdateStatus status = co_await std::move(check);
            // The service's version is a fallback for an application that carries none of its own.
            if (version.isEmpty()) version = status.currentVersion;
            // Any one of the three flags is enough to make the card an update card; the card does
            // not tell them apart.
            update = status.forceUpdate || status.optionalUpdate || status.updateAvailable;
            storeLink = status.storeUrl.value_or(QString());
        } catch (...) {
            // The footer shows what it has: the installed version, up to date.
        }
    }
    if (!self) co_return;
    // The callback runs at a later tap, so it tests the guard once more. A missing store address
    // is passed on as an empty text.
    static_cast<VersionCard*>(self->versionCard_)->show(version, false, update, [self, storeLink] {
        if (self) home_banners::openUpdate(self, storeLink, &home_banners::startAppUpdate);
    });
}

void AppDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    // A line one pixel wide down the left edge, where the drawer meets the page.
    p.fillRect(QRect(0, 0, 1, height()), AppTokens::border(this));
}
