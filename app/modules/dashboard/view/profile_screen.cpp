/*
 * Builds a student's profile page as a column of cards and runs the sign-out that starts from it.
 * The constructor lays out only the fixed frame; the first show connects the store, starts loading
 * the details and the numbers, and calls rebuild(), which runs again whenever either arrives. A
 * rebuild replaces the whole content widget from the store's current details and stats_, so no
 * card is updated in place. The small widgets defined first read their colours and fonts from the
 * theme while painting and hand taps to callbacks. Signing out goes from the sheet's answer in
 * confirmAndLogout() to runLogout(), which ends by opening the splash route.
 */
#include "app/modules/dashboard/view/profile_screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_manager.h"
#include "app/helpers/theme_notifier.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/store/sign_out_service.h"
#include "app/modules/dashboard/view/page_app_bar.h"
#include "app/modules/dashboard/view/profile_content.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/shell/navigator.h"
#include "app/shell/restart_hint_banner.h"
#include "app/widgets/box_fit_font.h"
#include "app/widgets/border_line.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"

using sheet_parts::CtaButton;

namespace {
namespace profile_screen_detail {

// The widest the content may grow; rebuild() sets it as a maximum, so a narrower window still
// shrinks the cards.
constexpr int kReadingWidth = 760;

// Drops the value a pushed route closes with, giving a task without a result to start and leave
// running. The push is taken by value, so the coroutine's own frame keeps it alive while it waits.
QCoro::Task<void> untilClosed(QCoro::Task<QVariant> push) { co_await std::move(push); }

// A missing value and one made only of spaces both become the empty string, so callers need a
// single isEmpty() test.
QString textOf(const std::optional<QString>& value) { return value.value_or(QString()).trimmed(); }

// Both styles take the object they are measured for, so they can be handed over by address as
// style functions as well as called directly.
TextStyle muted(const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }
TextStyle bold(const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }

// A card on the surface colour with a hairline border.
class ProfileCard : public QWidget {
public:
    explicit ProfileCard(QWidget* parent = nullptr) : QWidget(parent) {
        column = new QVBoxLayout(this);
        column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
        column->setSpacing(Space::s8);
    }
    // Public so that rebuild() can add rows straight to it; the card owns it as its layout.
    QVBoxLayout* column;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 0.8));
        p.setBrush(AppTokens::surface(this));
        // The pen straddles the outline, so 0.4 of its 0.8 width falls outside the path. The inset
        // of 0.5 keeps that part inside the widget, where it would otherwise be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }
};

// The 64 × 64 rounded square with the initials on the app's blue gradient.
class Avatar : public QWidget {
public:
    Avatar(QString initials, QWidget* parent) : QWidget(parent), initials_(std::move(initials)) { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, sheet_parts::gradientStart());
        g.setColorAt(1, sheet_parts::gradientEnd());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 18, 18);
        const TextStyle style = AppTokens::base(this, 700, 22, QColor(Qt::white));
        // The initials are fitted to a box of 64 * 0.7 = 44.8 by 64 * 0.6 = 38.4, not to the full
        // square, which keeps them clear of the rounded corners.
        p.setFont(box_fit_font::within(style.font, initials_, QSizeF(width() * 0.7, height() * 0.6)));
        p.setPen(style.color);
        p.drawText(rect(), Qt::AlignCenter, initials_);
    }

private:
    QString initials_;
};

// A small rounded pill with an icon and a text.
class IdentityPill : public QWidget {
public:
    IdentityPill(QString icon, QString text, QWidget* parent) : QWidget(parent), icon_(std::move(icon)), text_(std::move(text)) {
        // The text is painted, not held in a child label, so this name is what a screen reader
        // gets.
        setAccessibleName(text_);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Measured in the text size in force where the pill is shown: the page is built before it
    // is placed in the window, and a size taken then cut the text at a larger text size.
    QSize sizeHint() const override {
        const QFontMetricsF fm(pillStyle().font);
        // The 40 covers the 28 before the text and the 6 after it in paintEvent(), plus 6 spare. A
        // text 71.2 wide gives 72 + 40 = 112, which leaves it 112 - 34 = 78. Heights work alike: a
        // font height of 15.3 gives 16 + 10 = 26, raised to 28. Change these together with the
        // offsets in paintEvent().
        return {int(std::ceil(fm.horizontalAdvance(text_))) + 40, std::max(28, int(std::ceil(fm.height())) + 10)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override {
        // Layouts keep the size hint they last asked for, so an event that can change the pill's
        // font has to make them ask again.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange) updateGeometry();
        QWidget::changeEvent(event);
    }
    void showEvent(QShowEvent* event) override {
        updateGeometry();
        QWidget::showEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.10));
        p.drawRoundedRect(QRectF(rect()), 14, 14);
        KitIcon::paint(p, QRectF(8, 0, 16, height()), icon_, AppTokens::accent(this), 15);
        const TextStyle style = pillStyle();
        p.setFont(style.font);
        p.setPen(AppTokens::accent(this));
        p.drawText(QRectF(28, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
    }

private:
    TextStyle pillStyle() const { return sheet_parts::weighted(AppTokens::caption(this), 600); }
    QString icon_, text_;
};

// One statistic: the icon on its tint, the label in capitals and the value.
class StatTile : public QWidget {
public:
    StatTile(const profile_content::Stat& stat, QWidget* parent) : QWidget(parent), stat_(stat) {
        setAccessibleName(stat.label + QStringLiteral(": ") + stat.value);
        // The tile has no layout and no size hint of its own, so under the Fixed vertical policy
        // this minimum is what gives it its height.
        setMinimumHeight(78);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()), 14, 14);
        const QRectF tile(12, 12, 30, 30);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.14));
        p.drawRoundedRect(tile, 9, 9);
        KitIcon::paint(p, tile, stat_.icon, AppTokens::accent(this), 18);
        const TextStyle label = sheet_parts::weighted(AppTokens::overline(this).withColor(AppTokens::muted(this)), 700);
        p.setFont(label.font);
        p.setPen(label.color);
        // Capitals are made only for drawing; the accessible name keeps the label as it was given.
        // The text starts at 52, ten past the icon tile's right edge at 42, and stops 8 short of
        // the tile's end.
        p.drawText(QRectF(52, 12, width() - 60, 16), Qt::AlignLeft | Qt::AlignVCenter, stat_.label.toUpper());
        const TextStyle value = sheet_parts::weighted(AppTokens::titleMd(this));
        p.setFont(value.font);
        p.setPen(value.color);
        // At the height of 78 the value gets 78 - 38 = 40, from 30 down to 70, centred vertically
        // in that space.
        p.drawText(QRectF(52, 30, width() - 60, height() - 38), Qt::AlignLeft | Qt::AlignVCenter, stat_.value);
    }

private:
    profile_content::Stat stat_;
};

// A row of the account card: icon, label, chevron; the danger style for the destructive ones.
class LinkRow : public Tappable {
public:
    LinkRow(QString icon, QString label, bool danger, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), icon_(std::move(icon)), label_(std::move(label)), danger_(danger), onTap_(std::move(onTap)) {
        setAccessibleName(label_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    // The callback is called without a test, and an empty std::function throws when called, so
    // whoever creates a row must pass a real one.
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One box serves both the hover fill and the focus ring, so the two share the same edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(AppTokens::ink(this), 0.05));
            p.drawRoundedRect(box, 10, 10);
        }
        const QColor tone = danger_ ? AppTokens::danger(this) : AppTokens::ink2(this);
        KitIcon::paint(p, QRectF(8, 0, 22, height()), icon_, tone, 20);
        // A danger row differs in weight as well as colour: 700 in the danger tone, against 500 in
        // plain ink.
        const TextStyle style = AppTokens::base(this, danger_ ? 700 : 500, 14, danger_ ? tone : AppTokens::ink(this));
        p.setFont(style.font);
        p.setPen(style.color);
        // Runs from 42 to width() - 38, which ends 8 before the chevron's box at width() - 30.
        p.drawText(QRectF(42, 0, width() - 80, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
        KitIcon::paint(p, QRectF(width() - 30, 0, 20, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 18);
        // Painted last so that the hover fill cannot cover the ring.
        if (focusRingShown(this)) paintFocusRing(p, box, 10);
    }

private:
    QString icon_, label_;
    bool danger_;
    std::function<void()> onTap_;
};

// One choice of the sign-out sheet: icon, title over a line.
class LogoutOption : public Tappable {
public:
    LogoutOption(QString icon, QString title, QString line, bool danger, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), icon_(std::move(icon)), title_(std::move(title)), line_(std::move(line)), danger_(danger), onTap_(std::move(onTap)) {
        setAccessibleName(title_);
        setAccessibleDescription(line_);
        setCursor(Qt::PointingHandCursor);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The second line wraps, so the height depends on the width the option is given; this flag
        // tells layouts to ask heightForWidth().
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // As tall as the title over the wrapped line at the text size in force, never under 72.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // The same text width that paintEvent() draws in: 320 gives 320 - 66 - 12 = 242. The floor
        // of 1 keeps the wrap rectangle valid when a layout tries a very small width.
        const int textW = std::max(1, width - kTextLeft - 12);
        // The height of 10000 is only a bound large enough not to limit the wrapping; the measured
        // height comes from the returned rectangle.
        const int line = QFontMetrics(muted(this).font).boundingRect(QRect(0, 0, textW, 10000), Qt::TextWordWrap, line_).height();
        // With a title 20 high and a line wrapped to 34, this is 12 + 20 + 2 + 34 + 12 = 80. A
        // single line of 17 would make 63, so the floor of 72 applies.
        return std::max(72, 12 + titleHeight() + 2 + line + 12);
    }
    // 320 is a nominal width for layouts that want a plain hint; the real height follows the width
    // actually given.
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }

protected:
    // Left margin, icon tile and gap, 66 in all. The 14 and the 40 are the tile's position and
    // size in paintEvent(), so the two places must agree.
    static constexpr int kTextLeft = 14 + 40 + 12;
    int titleHeight() const { return QFontMetrics(titleStyle().font).height(); }
    TextStyle titleStyle() const {
        const QColor tone = danger_ ? AppTokens::danger(this) : AppTokens::accent(this);
        // Only the danger option colours its title; the ordinary one keeps ink and shows the
        // accent on its icon and border alone.
        return sheet_parts::weighted(AppTokens::body(this).withColor(danger_ ? tone : AppTokens::ink(this)), 700);
    }
    void changeEvent(QEvent* event) override {
        Tappable::changeEvent(event);
        // A new font changes both the title height and the wrapping, so the height the layout
        // holds is out of date.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
    }
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor tone = danger_ ? AppTokens::danger(this) : AppTokens::accent(this);
        p.setPen(QPen(kit_color::at(tone, 0.25), 1));
        p.setBrush(kit_color::at(tone, hovered() ? 0.12 : 0.06));
        p.drawRoundedRect(box, 14, 14);
        // Centred on the option's height, so a long wrapped line moves the icon down with it: at
        // 72 the tile starts at (72 - 40) / 2 = 16.
        const QRectF tile(14, (height() - 40) / 2.0, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(tone, 0.14));
        p.drawRoundedRect(tile, 10, 10);
        KitIcon::paint(p, tile, icon_, tone, 20);
        const TextStyle title = titleStyle();
        const TextStyle line = muted(this);
        const double left = kTextLeft;
        p.setFont(title.font);
        p.setPen(title.color);
        p.drawText(QRectF(left, 12, width() - left - 12, titleHeight()), Qt::AlignVCenter | Qt::AlignLeft, title_);
        p.setFont(line.font);
        p.setPen(line.color);
        // Repeats the sum used in heightForWidth(); if one changes and the other does not, the
        // line is cut or leaves a gap. The drawing box stops 6 above the bottom where the
        // measurement reserved 12, so the text has 6 to spare.
        const double lineTop = 12 + titleHeight() + 2;
        p.drawText(QRectF(left, lineTop, width() - left - 12, height() - lineTop - 6), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, line_);
        if (focusRingShown(this)) paintFocusRing(p, box, 14);
    }

private:
    QString icon_, title_, line_;
    bool danger_;
    std::function<void()> onTap_;
};

// "Log out": this device, all devices, or cancel; closes with "this", "all" or "cancel".
class LogoutSheet : public QWidget {
public:
    // The sheet signs nobody out itself. Each button closes it with a word, and confirmAndLogout()
    // compares those words, so a changed word has to change in both places.
    explicit LogoutSheet(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("LogoutSheet"));
        setAccessibleName(QStringLiteral("Log out"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s20);
        col->setSpacing(Space::s12);
        col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
        col->addWidget(sheet_parts::text(QStringLiteral("Log out"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c)); }, this));
        // Kept in a variable because it also becomes the sheet's focus proxy below.
        auto* here = new LogoutOption(QStringLiteral("smartphone"), QStringLiteral("Log out from this device"),
                                      QStringLiteral("You'll need to log in again on this device only."), false,
                                      [this] { kit_host::close(this, QStringLiteral("this")); }, this);
        col->addWidget(here);
        col->addWidget(new LogoutOption(QStringLiteral("devices"), QStringLiteral("Log out from all devices"),
                                        QStringLiteral("Logs out phone, tablet, and desktop. Use if your account may be compromised."), true,
                                        [this] { kit_host::close(this, QStringLiteral("all")); }, this));
        auto* cancel = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Cancel"), {}, [this] { kit_host::close(this, QStringLiteral("cancel")); }, 44, this);
        cancel->setAccessibleName(QStringLiteral("Cancel"));
        col->addWidget(cancel);
        auto* note = new QHBoxLayout;
        note->setSpacing(Space::s8);
        note->addWidget(new KitIconView(QStringLiteral("info"), 16, &AppTokens::muted, this), 0, Qt::AlignTop);
        note->addWidget(sheet_parts::text(QStringLiteral("Your offline data will be preserved and synced on next login."), &muted, this), 1);
        col->addLayout(note);
        // Focus given to the sheet lands on the choice for this device, so keyboard use starts
        // there and not on the option that ends every session.
        setFocusProxy(here);
        sheet_parts::keepCentred(this, 520);
    }
};

}  // namespace profile_screen_detail
}  // namespace

using namespace profile_screen_detail;

// Reads no user data: the store is looked up from this widget's place in the app, so that waits
// for the first showEvent().
ProfileScreenV2::ProfileScreenV2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProfileScreenV2"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new PageAppBar(QStringLiteral("My Profile"), this);
    auto* settings = new IconButton(QStringLiteral("settings"), &AppTokens::ink, QStringLiteral("Settings"), bar);
    settings->setAccessibleName(QStringLiteral("Settings"));
    connect(settings, &IconButton::clicked, this, [this] { kit_host::openRoute(this, QStringLiteral("settings")); });
    bar->addAction(settings);
    col->addWidget(bar);
    UnifiedUpdateManager::instance().onNaturalPause();
    col->addWidget(new RestartHintBanner(&UnifiedUpdateManager::instance(), this));
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s24), Space::s12);
    column_ = page.column;
    // Holds the content between two equal stretches that act as side margins. rebuild() inserts at
    // index 1, so exactly one item must stand before the content.
    row_ = new QHBoxLayout;
    row_->setContentsMargins(0, 0, 0, 0);
    row_->addStretch(1);
    row_->addStretch(1);
    column_->addLayout(row_);
    // Takes up the spare height, so that a page shorter than the window stays at the top.
    column_->addStretch(1);
    col->addWidget(page.area, 1);
    // Lets the page itself hold the keyboard focus, so Escape and the refresh keys reach
    // keyPressEvent() even when no button has it.
    setFocusPolicy(Qt::StrongFocus);
}

// Looked up afresh on each call and null when no store is in scope; the callers here test for
// that.
HomeStore* ProfileScreenV2::store() const { return AppScope::find<HomeStore>(this); }

void ProfileScreenV2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times. Without this flag each show would connect the signal
    // again, so that one change ran several rebuilds, and would start both loads anew.
    if (started_) return;
    started_ = true;
    if (HomeStore* s = store()) {
        // Connected before the load starts, so a change announced during the call still reaches
        // rebuild().
        connect(s, &HomeStore::userDetailsChanged, this, &ProfileScreenV2::rebuild);
        // Made only when there is a store, so signOut_ can stay null and runLogout() has to test
        // it. The page owns it as its parent.
        signOut_ = new SignOutService(*s, SignOutService::Cleanup::standard(), this);
        startTask(QStringLiteral("profile loads the student"), s->onGetUserDetailsCall(this));
    }
    // Shows the page at once with whatever is known, which may be just the fallback name and the
    // default numbers; later rebuilds replace it.
    rebuild();
    startTask(QStringLiteral("profile loads the numbers"), refreshStats());
}

QCoro::Task<void> ProfileScreenV2::refreshStats() {
    // The page can be destroyed while the fetch is pending, and a plain this would not reveal it.
    // The guarded pointer turns null instead.
    QPointer<ProfileScreenV2> self(this);
    auto fetch = statsService_.fetch();
    const UserStats stats = co_await std::move(fetch);
    if (!self) co_return;
    // Stored before rebuild(), which reads the tiles from stats_.
    stats_ = stats;
    rebuild();
}

// Top to bottom: who the student is, the numbers, the exam target, the account and the footer.
void ProfileScreenV2::rebuild() {
    // Deleted later rather than at once, because a rebuild may be reached from a handler of one of
    // the old cards, which must outlive its own call.
    if (content_) content_->deleteLater();
    // Has no parent while it is being filled; insertWidget() at the end of this method places it
    // in the page, which then owns it.
    content_ = new QWidget;
    auto* col = new QVBoxLayout(content_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s12);
    HomeStore* s = store();
    // One copy feeds all the cards, so they agree with each other. It is empty both without a
    // store and before the details have loaded, and field() then returns an empty string for
    // whichever member it is asked for.
    const std::optional<GetUserDetailsModel> user = s ? s->userDetails() : std::nullopt;
    const auto field = [&user](auto member) { return user ? textOf((*user).*member) : QString(); };
    const QString name = field(&GetUserDetailsModel::fullname);

    auto* hero = new ProfileCard(content_);
    auto* who = new QHBoxLayout;
    who->setSpacing(Space::s16);
    who->addWidget(new Avatar(profile_content::initials(name), hero), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* nameText = sheet_parts::text(name.isEmpty() ? QStringLiteral("Morventa student") : name,
                                       [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleLg(c)); }, hero);
    nameText->setObjectName(QStringLiteral("ProfileName"));
    nameText->setMaxLines(2);
    texts->addWidget(nameText);
    for (const QString& line : {field(&GetUserDetailsModel::phone), field(&GetUserDetailsModel::email)})
        if (!line.isEmpty()) {
            auto* t = sheet_parts::text(line, &muted, hero);
            t->setSingleLine();
            texts->addWidget(t);
        }
    who->addLayout(texts, 1);
    hero->column->addLayout(who);
    const QList<QPair<QString, QString>> pills{{QStringLiteral("school"), field(&GetUserDetailsModel::preparingFor)},
                                               {QStringLiteral("workspace_premium"), field(&GetUserDetailsModel::standerdFor)},
                                               {QStringLiteral("badge"), field(&GetUserDetailsModel::currentData)}};
    auto* pillRow = new QHBoxLayout;
    pillRow->setSpacing(Space::s8);
    // Counts the pills because the row also holds a stretch, so its item count would not tell
    // whether any pill was added.
    int pillCount = 0;
    for (const auto& [icon, text] : pills)
        if (!text.isEmpty()) {
            pillRow->addWidget(new IdentityPill(icon, text, hero));
            ++pillCount;
        }
    pillRow->addStretch(1);
    // The row has no owner until addLayout() takes it, so an unused one has to be deleted by hand.
    if (pillCount > 0) hero->column->addLayout(pillRow);
    else delete pillRow;
    auto* edit = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Edit profile"), QStringLiteral("edit"),
                               [this] { kit_host::openRoute(this, QStringLiteral("editprofile")); }, 44, hero);
    edit->setAccessibleName(QStringLiteral("Edit profile"));
    hero->column->addWidget(edit);
    col->addWidget(hero);

    auto* statsCard = new ProfileCard(content_);
    statsCard->column->addWidget(sheet_parts::text(QStringLiteral("Study statistics"), &bold, statsCard));
    auto* grid = new QGridLayout;
    grid->setSpacing(Space::s8);
    const QList<profile_content::Stat> tiles = profile_content::stats(stats_);
    // Fills two columns row by row: tile 3 goes to row 1, column 1, and a fifth tile would open
    // row 2.
    for (int i = 0; i < tiles.size(); ++i) grid->addWidget(new StatTile(tiles[i], statsCard), i / 2, i % 2);
    statsCard->column->addLayout(grid);
    col->addWidget(statsCard);

    auto* target = new ProfileCard(content_);
    target->column->addWidget(sheet_parts::text(QStringLiteral("Exam target"), &bold, target));
    const QList<profile_content::TargetRow> rows =
        profile_content::targetRows(field(&GetUserDetailsModel::preparingFor), field(&GetUserDetailsModel::standerdFor),
                                    field(&GetUserDetailsModel::dateOfBirth), field(&GetUserDetailsModel::state));
    // With no rows the loop below adds nothing, so the hint and the rows are never shown together.
    if (rows.isEmpty())
        target->column->addWidget(sheet_parts::text(
            QStringLiteral("Set your exam target in Edit profile so we can personalise content + reminders for you."), &muted, target));
    for (const auto& row : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(Space::s12);
        line->addWidget(new KitIconView(row.icon, 18, &AppTokens::accent, target));
        line->addWidget(sheet_parts::text(row.label, &muted, target), 0);
        // Pushes the value to the card's right edge while the label stays beside its icon.
        line->addStretch(1);
        line->addWidget(sheet_parts::text(row.value, &bold, target), 0);
        target->column->addLayout(line);
    }
    col->addWidget(target);

    auto* account = new ProfileCard(content_);
    // Rows and hairlines touch, each row bringing its own height of 48; the gaps around the
    // log-out separator are added by hand.
    account->column->setSpacing(0);
    // The texts are read with fromLatin1() below, so an entry with characters outside Latin-1
    // would come out wrong.
    struct Link {
        const char* icon;
        const char* label;
        const char* route;
        bool danger;
    };
    const Link links[] = {{"receipt_long", "My Orders", "myOrders", false},
                          {"devices", "Logged-in devices", "devicemanagement", false},
                          {"notifications", "Notifications", "notificationpreferences", false},
                          {"settings", "Settings", "settings", false},
                          {"cloud_download", "Offline & Storage", "offlinesettings", false},
                          {"delete_forever", "Delete account", "deleteaccount", true}};
    for (const Link& l : links) {
        // Copied into the callback by value, because the table and the reference l are gone by the
        // time a row is tapped.
        const QString route = QString::fromLatin1(l.route);
        account->column->addWidget(new LinkRow(QString::fromLatin1(l.icon), QString::fromLatin1(l.label), l.danger, [this, route] {
            Haptics::selection();
            kit_host::openRoute(this, route);
        }, account));
        // The danger entry is last and gets no hairline here, since the separator after the loop
        // already follows it.
        if (!l.danger) account->column->addWidget(new BorderLine(account));
    }
    account->column->addSpacing(Space::s8);
    account->column->addWidget(new BorderLine(account));
    account->column->addSpacing(Space::s8);
    account->column->addWidget(new LinkRow(QStringLiteral("logout"), QStringLiteral("Log out"), true,
                                           [this] { startTask(QStringLiteral("profile log out"), confirmAndLogout()); }, account));
    col->addWidget(account);
    // The program's own version, the one the drawer shows, not a fixed label that ages.
    const QString version = QCoreApplication::applicationVersion().trimmed();
    // An empty version drops the separator and the "v" too, so the footer never ends in a bare
    // "v".
    const QString footer = version.isEmpty() ? QStringLiteral("Morventa ZQD") : QStringLiteral("Morventa ZQD · v") + version;
    col->addWidget(sheet_parts::text(footer, &muted, content_, Qt::AlignHCenter | Qt::AlignVCenter));

    // Centred at a reading width however wide the window is.
    content_->setMaximumWidth(kReadingWidth);
    // The weight of 1000 against 1 on each side gives the content nearly all the width until it
    // reaches its maximum; the stretches share the rest. In a row 1000 wide the content takes 760
    // and about 120 stays free on each side.
    row_->insertWidget(1, content_, 1000);
}

QCoro::Task<void> ProfileScreenV2::confirmAndLogout() {
    QPointer<ProfileScreenV2> self(this);
    Haptics::medium();
    auto ask = kit_host::showSheet(this, new LogoutSheet, true);
    const QVariant result = co_await std::move(ask);
    const QString choice = result.toString();
    // A sheet closed without a value gives an invalid QVariant, whose text is empty, so dismissing
    // counts as cancelling. The page is tested as well, since it may have gone while the sheet was
    // open.
    if (!self || choice.isEmpty() || choice == QLatin1String("cancel")) co_return;
    // Only "all" reaches every device; whatever else gets past the test above signs out this
    // device alone.
    auto run = self->runLogout(choice == QLatin1String("all"));
    co_await std::move(run);
}

QCoro::Task<void> ProfileScreenV2::runLogout(bool allDevices) {
    QPointer<ProfileScreenV2> self(this);
    // Null when the page has not been shown yet or found no store on its first show; nothing is
    // signed out then.
    if (!signOut_) co_return;
    auto signOut = signOut_->signOut(allDevices);
    const bool ran = co_await std::move(signOut);
    // A second press while one sign-out runs does nothing more.
    if (!ran || !self) co_return;
    // Toggling is a switch, not a setting, so it runs only when dark is current; otherwise a light
    // session would turn dark. The notifier in scope is preferred, and the manager is called
    // directly only when there is none.
    if (ThemeManager::currentTheme() == AppTheme::Dark) {
        if (auto* notifier = AppScope::find<ThemeNotifier>(self.data())) notifier->toggleTheme();
        else ThemeManager::toggleTheme();
    }
    // Looked up only after the sign-out has finished. Without a navigator the account is still
    // signed out, but no page opens.
    Navigator* navigator = Navigator::of(self);
    if (!navigator) co_return;
    // The splash becomes the only page; nothing waits for it to close.
    startTask(QStringLiteral("profile opens the splash"), untilClosed(navigator->pushNamedAndRemoveUntil(QStringLiteral("mainsplash"), Navigator::removeAll())));
}

void ProfileScreenV2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Returning without the base call leaves the event accepted, so a parent widget does not
        // act on the same Escape.
        PageAppBar::goBack(this);
        return;
    }
    // The desktop's pull to refresh: the profile loads again (the numbers do not).
    if (event->key() == Qt::Key_F5 || (event->key() == Qt::Key_R && event->modifiers() & Qt::ControlModifier)) {
        // Nothing waits for the load here: new details reach the page through userDetailsChanged,
        // which calls rebuild(). Without a store the key is still consumed.
        if (HomeStore* s = store()) startTask(QStringLiteral("profile refresh"), s->onGetUserDetailsCall(this));
        return;
    }
    // The base class ignores keys it does not use, which lets the parent widgets have them.
    QWidget::keyPressEvent(event);
}

void ProfileScreenV2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour is read at each paint, so after a theme change a repaint is enough to bring the
    // background up to date.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
