/*
 * Builds the profile page as a column of cards and keeps them in step with the page's state. The
 * constructor creates the cards once; the first show starts the fetches, and later changes run
 * through refresh methods that update what is there. The last cache reading, cache_, feeds both
 * the storage and the diagnostics card, while mode_ decides how the performance card looks.
 * Coroutines that touch the page hold a QPointer to it and test that after waiting, because the
 * page can be destroyed in the meantime.
 */
#include "app/modules/settings/view/profile_overview_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/spacing.h"
#include "app/modules/auth/auth.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/settings/store/device_cards.h"
#include "app/modules/settings/view/ordered_books_section.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/services/cleanup/cache_cleanup_service.h"
#include "app/services/device/device_performance.h"
#include "app/services/device/frame_telemetry_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/styled_text.h"

using sheet_parts::CtaButton;

namespace {
namespace profile_overview_detail {

// A 6-pixel bar with rounded ends, green below 60 %, orange below 90 %, red from there.
class UsageBar : public QWidget {
public:
    explicit UsageBar(QWidget* parent) : QWidget(parent) { setFixedHeight(6); }
    // Stores the share as a fraction, 0.45 for 45 %, and schedules a repaint rather than painting
    // at once.
    void setFraction(double f) {
        fraction_ = f;
        update();
    }
    double fraction() const { return fraction_; }

protected:
    // Colours are looked up on each paint, so after a theme change a repaint is enough. The radius
    // 3 is half the fixed height of 6, which makes the ends full half-circles.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        const QColor fill = fraction_ < 0.6 ? AppTokens::success(this) : fraction_ < 0.9 ? AppTokens::warning(this) : AppTokens::danger(this);
        p.setBrush(fill);
        // The fill is at least as wide as the bar is high, so a tiny share still shows as a round
        // dot: 1 % of 300 pixels would be 3 and is drawn as 6. At zero just the track is visible.
        if (fraction_ > 0) p.drawRoundedRect(QRectF(0, 0, std::max(6.0, width() * fraction_), height()), 3, 3);
    }

private:
    double fraction_ = 0;
};

QWidget* heading(const QString& text, QWidget* parent) {
    return sheet_parts::text(text, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 800); }, parent);
}

// [icon] Title
//        subtitle
QHBoxLayout* cardHeader(const QString& icon, const QString& title, KitText* subtitle, QWidget* parent) {
    // Returned without a parent; the caller must add it to a card's layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    row->addWidget(new sheet_parts::IconBadge(icon, &AppTokens::accent, &AppTokens::accentSoft, 36, 18, 10, parent), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldBody(title, parent));
    // The caller creates this label and may keep the pointer, as storageCard() does with
    // cacheLine_ to change the text later.
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    return row;
}

// Installs the layout on the card. A widget takes a single layout, so call this once per card.
QVBoxLayout* cardColumn(settings_parts::Card* card) {
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    return col;
}

// Refreshes the shared sign-in store's server settings; nothing here shows them.
QCoro::Task<void> refreshSettings(QPointer<LoginStore> login) {
    // The store may be absent or already destroyed, hence the test. One test is enough, since
    // nothing here uses the store after the await.
    if (login) co_await login->onGetSettingsData();
}

}  // namespace profile_overview_detail
}  // namespace

using namespace profile_overview_detail;

ProfileOverviewScreen::ProfileOverviewScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProfileOverviewScreen"));
    // An empty override means no level was chosen by hand and is held as "auto". This must come
    // before performanceCard(), whose final refresh reads mode_ to mark the pill.
    mode_ = DevicePerformance::overrideMode().isEmpty() ? QStringLiteral("auto") : DevicePerformance::overrideMode();
    QVBoxLayout* column = settings_parts::centredPage(this, QStringLiteral("My profile"), QMargins(Space::s16, Space::s16, Space::s16, Space::s24), Space::s12);
    // The returned column belongs to a content widget inside the page. That widget is the parent
    // for the headings and the book section.
    QWidget* content = column->parentWidget();
    column->addWidget(profileCard());
    column->addSpacing(Space::s8);
    column->addWidget(heading(QStringLiteral("Order History"), content));
    // Only created here; the fetch waits for the first showEvent().
    books_ = new OrderedBooksSection(content);
    column->addWidget(books_);
    column->addSpacing(Space::s8);
    column->addWidget(heading(QStringLiteral("Performance Mode"), content));
    column->addWidget(performanceCard());
    column->addSpacing(Space::s8);
    column->addWidget(heading(QStringLiteral("Storage & Cache"), content));
    column->addWidget(storageCard());
    column->addSpacing(Space::s8);
    column->addWidget(heading(QStringLiteral("Diagnostics"), content));
    column->addWidget(diagnosticsCard());
}

void ProfileOverviewScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page reappears, for instance after being hidden. The
    // flag limits the fetches and the name update below to the first one.
    if (started_) return;
    started_ = true;
    // Skipped when no sign-in store is in scope; the rest of the page loads regardless.
    if (LoginStore* login = AppScope::find<LoginStore>(this)) startTask(QStringLiteral("ProfileOverview.settings"), refreshSettings(login));
    books_->start();
    // The card shows what the home store holds when the page comes up.
    HomeStore* home = AppScope::find<HomeStore>(this);
    const auto profile = home ? home->userDetails() : std::nullopt;
    const QString name = profile ? profile->fullname.value_or(QString()) : QString();
    const QString phone = profile ? profile->phone.value_or(QString()) : QString();
    name_->setText(name.isEmpty() ? QStringLiteral("Signed-in student") : name);
    phone_->setText(phone);
    // An empty phone line is hidden so that it takes up no room under the name.
    phone_->setVisible(!phone.isEmpty());
    // Runs in the background. Until it delivers, the storage line reads "Calculating…" and the
    // diagnostics have no cache figure.
    startTask(QStringLiteral("ProfileOverview.cache"), refreshCache());
}

QString ProfileOverviewScreen::nameShown() const { return name_->text(); }

// [person]  Dr. Asha Menon                      [edit]
//           +91 98•••
// The whole card opens the edit form with the profile the home store holds at that moment.
QWidget* ProfileOverviewScreen::profileCard() {
    // First values for the labels; showEvent() overwrites them with what the store holds by then.
    HomeStore* home = AppScope::find<HomeStore>(this);
    const auto profile = home ? home->userDetails() : std::nullopt;
    const QString name = profile ? profile->fullname.value_or(QString()) : QString();
    const QString phone = profile ? profile->phone.value_or(QString()) : QString();
    auto* card = new settings_parts::TapCard([this] {
        // Looked up at the tap instead of captured, so the form does not get the profile as it was
        // when the card was built.
        HomeStore* store = AppScope::find<HomeStore>(this);
        QVariantMap args;
        // The key is inserted in either case; without a profile it carries an invalid QVariant,
        // which the form can tell from a real one.
        args.insert(QStringLiteral("userprofile"), store && store->userDetails() ? QVariant::fromValue(*store->userDetails()) : QVariant());
        kit_host::openRoute(this, QStringLiteral("editprofile"), args);
    }, this);
    card->setObjectName(QStringLiteral("profileEdit"));
    card->setAccessibleName(QStringLiteral("Edit profile"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    row->setSpacing(Space::s12);
    row->addWidget(new sheet_parts::IconBadge(QStringLiteral("person"), &AppTokens::accent, &AppTokens::accentSoft, 44, 24, 22, card));
    auto* texts = new QVBoxLayout;
    name_ = sheet_parts::text(name.isEmpty() ? QStringLiteral("Signed-in student") : name, [](const QObject* c) { return sheet_parts::weighted(AppTokens::bodyLg(c), 700); }, card);
    name_->setObjectName(QStringLiteral("profileName"));
    // Keeps a long name from wrapping and making the card taller.
    name_->setSingleLine();
    texts->addWidget(name_);
    phone_ = mutedCaption(phone, card);
    phone_->setObjectName(QStringLiteral("profilePhone"));
    phone_->setVisible(!phone.isEmpty());
    texts->addWidget(phone_);
    row->addLayout(texts, 1);
    row->addWidget(new KitIconView(QStringLiteral("edit"), 20, &AppTokens::muted, card));
    return card;
}

// Creates the pills, the description and the restart note first and fills them through
// refreshPerformance() last, because that method dereferences all of them.
QWidget* ProfileOverviewScreen::performanceCard() {
    auto* card = new settings_parts::Card(this);
    QVBoxLayout* col = cardColumn(card);
    // Shows the detected tier, which need not be the one in force when an override is set. The
    // device name is tested for being a string before get(), which would throw on another type;
    // anything else shows as "—".
    auto* subtitle = mutedCaption(QStringLiteral("Auto-detected: ") + performanceTierName(DevicePerformance::detectedTier()) +
                                               QStringLiteral(" · device: ") +
                                               QString::fromStdString(DevicePerformance::snapshot().value("device", Json("—")).is_string()
                                                                          ? DevicePerformance::snapshot()["device"].get<std::string>()
                                                                          : std::string("—")), card);
    col->addLayout(cardHeader(QStringLiteral("tune"), QStringLiteral("Performance preset"), subtitle, card));
    auto* pills = new QHBoxLayout;
    pills->setSpacing(Space::s8);
    for (const device_cards::Mode& m : device_cards::modes()) {
        // The handler copies the mode's value, since the loop reference is gone by the time of a
        // tap. The 40 is followed by the card as parent, which owns the button.
        auto* pill = new CtaButton(CtaButton::Kind::ghost, m.pill, {}, [this, value = m.value] { startTask(QStringLiteral("ProfileOverview.mode"), setMode(value)); }, 40, card);
        pill->setObjectName(QStringLiteral("mode_") + m.value);
        pill->setAccessibleName(m.pill);
        // The chosen level is the brand's deep blue with a white label in both themes; the
        // others are quiet pills with ink labels.
        pill->setFill(kit_color::fixed(QColor::fromRgba(0xFF0048D0)));
        // Look for the unselected state; the fill set above belongs to the selected one.
        // refreshPerformance() switches between them through the button's kind.
        pill->setGhostLook(&AppTokens::surface2, &AppTokens::ink);
        pills->addWidget(pill, 1);
        // Pairs the button with its mode value so that refreshPerformance() can find the one to
        // highlight.
        pills_.append({m.value, pill});
    }
    col->addLayout(pills);
    modeDescription_ = mutedCaption(QString(), card);
    col->addWidget(modeDescription_);
    restartNote_ = sheet_parts::text(QStringLiteral("Restart the app for every change to fully take effect — some caches keep their previous tier until cleared."),
                                     [](const QObject* c) {
                                         TextStyle t = AppTokens::caption(c).withColor(AppTokens::muted(c));
                                         t.font.setItalic(true);
                                         return t;
                                     }, card);
    col->addWidget(restartNote_);
    refreshPerformance();
    return card;
}

// Brings the whole card in line with mode_ and can be called again at will. With "auto" the
// restart note is hidden; a level picked by hand shows it.
void ProfileOverviewScreen::refreshPerformance() {
    for (const auto& [value, pill] : pills_) pill->setKind(value == mode_ ? CtaButton::Kind::accent : CtaButton::Kind::ghost);
    modeDescription_->setText(device_cards::modeDescription(mode_));
    restartNote_->setVisible(mode_ != QLatin1String("auto"));
}

// The mode is taken by value because a coroutine keeps its own copy across the await, whereas a
// reference could dangle.
QCoro::Task<void> ProfileOverviewScreen::setMode(QString mode) {
    // A tap on the pill already selected does nothing: no second save and no toast.
    if (mode == mode_) co_return;
    QPointer<ProfileOverviewScreen> self(this);
    // State and pills change before the override is applied, so the tap is answered at once and a
    // repeated tap during the wait stops at the test above.
    mode_ = mode;
    refreshPerformance();
    auto apply = DevicePerformance::setOverride(mode);
    co_await std::move(apply);
    if (!self) co_return;
    // Must follow the await: the rows are built from DevicePerformance, which has taken the new
    // override by then.
    refreshDiagnostics();
    startTask(QStringLiteral("ProfileOverview.modeToast"), BottomToast::showSnackBar(window(), device_cards::modeMessage(mode), AppTokens::ink2(this), 2000));
}

QWidget* ProfileOverviewScreen::storageCard() {
    auto* card = new settings_parts::Card(this);
    QVBoxLayout* col = cardColumn(card);
    // Kept as a member because refreshStorage() replaces this text once a reading exists.
    cacheLine_ = mutedCaption(QStringLiteral("Calculating…"), card);
    cacheLine_->setObjectName(QStringLiteral("profileCacheLine"));
    col->addLayout(cardHeader(QStringLiteral("storage"), QStringLiteral("On-device cache"), cacheLine_, card));
    // Starts at fraction 0, an empty track, until the first cache reading arrives.
    bar_ = new UsageBar(card);
    col->addWidget(bar_);
    col->addWidget(mutedCaption(QStringLiteral("Cache stores PDFs, images, and offline lists for instant access. Clearing it frees space immediately; "
                                                        "cached items re-download next time you open them. Your downloads, account, and progress are not touched."), card));
    clear_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Clear cache"), QStringLiteral("cleaning_services"),
                           [this] { startTask(QStringLiteral("ProfileOverview.clear"), clearCache()); }, 40, card);
    // A destructive action: danger ink on the danger's soft tint.
    clear_->setFill(&AppTokens::dangerSoft);
    clear_->setInk(&AppTokens::danger);
    clear_->setObjectName(QStringLiteral("profileClearCache"));
    clear_->setAccessibleName(QStringLiteral("Clear cache"));
    col->addWidget(clear_, 0, Qt::AlignRight);
    return card;
}

// Redraws the storage card from cache_ and clearing_ without reading the disk. Before the first
// successful reading it sets the line alone and leaves the bar and button as they are.
void ProfileOverviewScreen::refreshStorage() {
    if (!cache_) {
        cacheLine_->setText(QStringLiteral("Calculating…"));
        return;
    }
    const auto figures = device_cards::cacheFigures(*cache_, performanceTierName(DevicePerformance::tier()));
    cacheLine_->setText(device_cards::cacheLine(figures) + QStringLiteral(" · tier: ") + figures.tier);
    // storageCard() creates bar_ as a UsageBar, which is what makes this unchecked cast valid.
    static_cast<UsageBar*>(bar_)->setFraction(device_cards::barFraction(figures));
    // Label and busy look both follow clearing_, so clearCache() needs to change the flag and call
    // this method, not touch the button itself.
    clear_->setLabel(clearing_ ? QStringLiteral("Clearing…") : QStringLiteral("Clear cache"));
    clear_->setLoading(clearing_);
}

// Takes a new cache reading and redraws both cards that use it. The first show, the refresh button
// and clearCache() all come through here.
QCoro::Task<void> ProfileOverviewScreen::refreshCache() {
    QPointer<ProfileOverviewScreen> self(this);
    // Declared outside the try block so that it is still empty, and can be tested, after a failed
    // read.
    std::optional<QVariantMap> snapshot;
    try {
        auto read = CacheCleanupService::instance().snapshot();
        snapshot = co_await std::move(read);
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    // A failed read leaves the previous figures standing instead of returning the card to
    // "Calculating…". The refreshes below run either way.
    if (snapshot) cache_ = snapshot;
    refreshStorage();
    refreshDiagnostics();
}

QCoro::Task<void> ProfileOverviewScreen::clearCache() {
    // Stops a second run while a wipe is in progress. The flag is set after the user has agreed,
    // so a cancelled dialog leaves nothing to reset.
    if (clearing_) co_return;
    QPointer<ProfileOverviewScreen> self(this);
    auto ask = settings_parts::confirm(this, QStringLiteral("cleaning_services"), QStringLiteral("Clear cache?"),
                                       QStringLiteral("This frees up storage by deleting locally-cached PDFs, images, and offline lists. Your downloads, account, "
                                                      "progress, and notes are NOT touched. Cached items will re-download next time you open them."),
                                       QStringLiteral("Cancel"), QStringLiteral("Clear cache"), CtaButton::Kind::danger);
    const bool yes = co_await std::move(ask);
    // The page may have been closed while the dialog was open. The pointer is tested before any
    // member is touched.
    if (!self || !yes) co_return;
    clearing_ = true;
    refreshStorage();
    try {
        auto wipe = CacheCleanupService::instance().wipeAll();
        const qint64 bytes = co_await std::move(wipe);
        if (!self) co_return;
        // Bytes are turned into megabytes of 1024 × 1024 with one decimal: 5242880 bytes read
        // "Cleared 5.0 MB of cache." The toast is started without being awaited, so it does not
        // hold up the new reading.
        startTask(QStringLiteral("ProfileOverview.cleared"),
                  BottomToast::showSnackBar(window(), QStringLiteral("Cleared %1 MB of cache.").arg(double(bytes) / 1024.0 / 1024.0, 0, 'f', 1),
                                            AppTokens::ink2(this), 2000));
        // Read again while clearing_ is still true, so the button stays on "Clearing…" until the
        // new figures are in. refreshCache() handles its own read errors, so a failed reading does
        // not turn into a "Clear failed" message.
        auto again = refreshCache();
        co_await std::move(again);
    } catch (const std::exception& e) {
        // The wipe can fail after the page is gone, and both window() and the colour lookup need a
        // live page.
        if (self)
            startTask(QStringLiteral("ProfileOverview.clearFailed"),
                      BottomToast::showSnackBar(window(), QStringLiteral("Clear failed: ") + QString::fromUtf8(e.what()), AppTokens::danger(this), 4000));
    }
    // Covers the paths that arrive here without a test of their own: the wait for the new reading
    // and the failure branch.
    if (!self) co_return;
    // Reset after success and failure alike; otherwise the guard at the top would block later
    // attempts.
    clearing_ = false;
    refreshStorage();
}

QWidget* ProfileOverviewScreen::diagnosticsCard() {
    auto* card = new settings_parts::Card(this);
    QVBoxLayout* col = cardColumn(card);
    col->addLayout(cardHeader(QStringLiteral("monitor_heart"), QStringLiteral("Support diagnostics"),
                              mutedCaption(QStringLiteral("If support asks why the app is slow, tap 'Copy' and paste into your ticket."),
                                           card), card));
    // The rows get a layout of their own so that refreshDiagnostics() can empty it without
    // removing the header or the buttons.
    diagRows_ = new QVBoxLayout;
    diagRows_->setSpacing(Space::s4);
    // Has to happen before refreshDiagnostics() runs, which finds the card through
    // diagRows_->parentWidget(); a layout not yet attached has no parent widget.
    col->addLayout(diagRows_);
    auto* actions = new QHBoxLayout;
    auto* copy = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Copy for support"), QStringLiteral("content_copy"), [this] { copyDiagnostics(); }, 40, card);
    copy->setFill(&AppTokens::accentSoft);
    copy->setObjectName(QStringLiteral("profileCopyDiagnostics"));
    copy->setAccessibleName(QStringLiteral("Copy for support"));
    // Kept so that copyDiagnostics() can change the button's look while it works.
    copyButton_ = copy;
    actions->addWidget(copy, 1);
    // Takes a new cache reading as well, so the storage card above is updated along with the rows.
    // The button has an icon and no label, hence the accessible name and the fixed width.
    auto* refresh = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("refresh"),
                                  [this] { startTask(QStringLiteral("ProfileOverview.refresh"), refreshCache()); }, 40, card);
    refresh->setAccessibleName(QStringLiteral("Refresh diagnostics"));
    refresh->setFixedWidth(48);
    actions->addWidget(refresh);
    col->addLayout(actions);
    // First fill, before any cache reading; the rows are rebuilt once refreshCache() has finished.
    refreshDiagnostics();
    return card;
}

void ProfileOverviewScreen::refreshDiagnostics() {
    // The old rows are removed first, since this runs again after each reading and each change of
    // mode.
    clearLayout(diagRows_);
    QWidget* parent = diagRows_->parentWidget();
    const Json perf = DevicePerformance::snapshot();
    // Adds one label and value line. The outer captures are references, which is fine as the
    // helper is used within this call alone; the colour function is copied into the label's style
    // function, which can then outlive the call.
    const auto addRow = [&](const QString& label, const QString& value, settings_parts::ColorFor color) {
        auto* row = new QHBoxLayout;
        auto* l = mutedCaption(label, parent);
        // The same width for all labels lines the values up as a second column.
        l->setFixedWidth(130);
        row->addWidget(l, 0, Qt::AlignTop);
        auto* v = sheet_parts::text(value, [color](const QObject* c) {
            return color ? sheet_parts::weighted(AppTokens::caption(c), 600).withColor(color(c)) : AppTokens::caption(c);
        }, parent);
        v->setObjectName(QStringLiteral("diag_") + label);
        row->addWidget(v, 1);
        diagRows_->addLayout(row);
    };
    // Stays empty until there is a reading, which lets diagnosticRows() tell "not known yet" from
    // a real figure.
    std::optional<QString> localCache;
    if (cache_) localCache = device_cards::cacheLine(device_cards::cacheFigures(*cache_, performanceTierName(DevicePerformance::tier())));
    // The level picks the value's colour: below 0 gives the plain caption style, 0 success, 1
    // warning and anything higher danger.
    for (const device_cards::DiagRow& r : device_cards::diagnosticRows(perf, localCache, FrameTelemetryService::instance().snapshot()))
        addRow(r.label, r.value, r.level < 0 ? nullptr : r.level == 0 ? &AppTokens::success : r.level == 1 ? &AppTokens::warning : &AppTokens::danger);
}

// Returns the text put on the clipboard, or an empty string when a copy is already running or the
// attempt failed.
QString ProfileOverviewScreen::copyDiagnostics() {
    if (copying_) return QString();
    // One copy at a time: the button reads "Copying…" and is disabled until the report is out.
    copying_ = true;
    if (copyButton_) {
        copyButton_->setLabel(QStringLiteral("Copying…"));
        copyButton_->setIcon(QStringLiteral("hourglass_top"));
        copyButton_->setFill(&AppTokens::surface2);
        copyButton_->setEnabled(false);
    }
    QString text;
    try {
        // The report is made from new performance and frame snapshots rather than the rows on
        // screen, which may be older. The cache part is the last reading and may be empty.
        const QByteArray report = device_cards::diagnosticsReport(Clock::now(), DevicePerformance::snapshot(), cache_, FrameTelemetryService::instance().snapshot());
        text = QString::fromUtf8(report);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Thrown to reach the handler below, so a missing clipboard is reported the same way as a
        // report that could not be built: "Copy failed: no clipboard".
        if (!clipboard) throw std::runtime_error("no clipboard");
        clipboard->setText(text);
        startTask(QStringLiteral("ProfileOverview.copied"),
                  BottomToast::showSnackBar(window(), QStringLiteral("Diagnostics copied to clipboard. Paste into your support ticket."), AppTokens::ink2(this), 3000));
    } catch (const std::exception& e) {
        // The text may already be filled when a later step fails. Clearing it keeps the rule that
        // a non-empty result means a successful copy.
        text.clear();
        startTask(QStringLiteral("ProfileOverview.copyFailed"),
                  BottomToast::showSnackBar(window(), QStringLiteral("Copy failed: ") + QString::fromUtf8(e.what()), AppTokens::danger(this), 4000));
    }
    // Reached after success and failure alike, as the handler does not leave the method. Flag,
    // label, icon, fill and enabled state must all be restored here to undo the busy look set
    // above.
    copying_ = false;
    if (copyButton_) {
        copyButton_->setLabel(QStringLiteral("Copy for support"));
        copyButton_->setIcon(QStringLiteral("content_copy"));
        copyButton_->setFill(&AppTokens::accentSoft);
        copyButton_->setEnabled(true);
    }
    return text;
}
