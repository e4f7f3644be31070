#include "app/modules/dashboard/view/dashboard_screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/shell/back_keys.h"
#include "app/shell/navigator.h"
#include "app/shell/page_style_sheet.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/reading_order_tab.h"
#include "app/widgets/toast_floor.h"

namespace {
namespace dashboard_screen_detail {

constexpr int kBarSide = Space::s16;
constexpr int kBarBelow = Space::s12;
constexpr int kDrawerWidth = 360;

// The dimmed layer under the open drawer; a click on it closes the drawer.
class Scrim : public QWidget {
public:
    Scrim(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The same shade as the backdrop of the app's dialogs and sheets.
        p.fillRect(rect(), QColor(0, 0, 0, AppTokens::isDark(this) ? 150 : 100));
    }
    void mousePressEvent(QMouseEvent*) override {
        if (onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

}  // namespace dashboard_screen_detail
}  // namespace

using namespace dashboard_screen_detail;

const QList<NavTab>& DashboardScreen::tabs() {
    static const QList<NavTab> list{
        {QStringLiteral("Home"), QStringLiteral("home"), QStringLiteral("home")},
        {QStringLiteral("Leaderboard"), QStringLiteral("emoji_events"), QStringLiteral("emoji_events")},
        {QStringLiteral("Community"), QStringLiteral("forum"), QStringLiteral("forum")},
        {QStringLiteral("Vidir Tutor"), QStringLiteral("auto_awesome"), QStringLiteral("auto_awesome")},
    };
    return list;
}

DashboardScreen::DashboardScreen(PageBuilder pages, DrawerBuilder drawer, QWidget* parent)
    : QWidget(parent), pages_(std::move(pages)), drawerBuilder_(std::move(drawer)) {
    setObjectName(QStringLiteral("DashboardScreen"));
    setFocusPolicy(Qt::StrongFocus);
    // Alt+Left is the home's system back (a second press closes the window), not Escape's.
    BackKeys::keepOwnChord(this);
    // The home tab is drawn with the kit's pieces only; the other tabs and the drawer take the
    // app's style sheet each, the bar only its tips' rule.
    PageStyleSheet::markKitPainted(this);
    bar_ = new LiquidGlassBar(tabs(), this);
    PageStyleSheet::wantToolTips(bar_);
    // The tabs' toasts (the back key's "Press back again to exit" among them) stand above the bar.
    ToastFloor::keepToastsAbove(bar_);
    connect(bar_, &LiquidGlassBar::picked, this, &DashboardScreen::selectTab);
    current_ = -1;
    selectTab(0);
}

DashboardScreen::~DashboardScreen() {
    if (shortcuts_) shortcuts_->remove(shortcutId_);
}

void DashboardScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The bus is the app's, reached once the shell stands in its window.
    if (shortcuts_ || shortcutId_) return;
    shortcuts_ = AppScope::find<ShortcutBus>(this);
    QPointer<DashboardScreen> self(this);
    if (shortcuts_) shortcutId_ = shortcuts_->add([self](ShortcutAction action) { return self && self->handleShortcut(action); });
}

bool DashboardScreen::inView() const {
    if (!isVisible()) return false;
    // A page pushed over the shell is the one in view from its push on, while the shell still
    // shows under it as it slides in.
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (const auto* navigator = qobject_cast<const Navigator*>(w)) {
            const QWidget* top = navigator->topPage();
            return top && (top == this || top->isAncestorOf(this));
        }
    return true;
}

bool DashboardScreen::handleShortcut(ShortcutAction action) {
    // The keys of a page over the shell are that page's, or nobody's.
    if (!inView()) return false;
    static const QList<ShortcutAction> tabKeys{ShortcutAction::goHome, ShortcutAction::goNotes, ShortcutAction::goVideos,
                                               ShortcutAction::goMcqBank, ShortcutAction::goMocks};
    if (const int index = int(tabKeys.indexOf(action)); index >= 0) {
        if (index >= tabs().size()) return false;
        if (drawer_) closeEndDrawer();
        selectTab(index);
        return true;
    }
    switch (action) {
    case ShortcutAction::toggleDrawer:
        if (drawer_) closeEndDrawer();
        else openEndDrawer();
        return true;
    case ShortcutAction::openSearch:
        kit_host::openRoute(this, QStringLiteral("globalSearch"));
        return true;
    default:
        return false;
    }
}

DashboardScreen* DashboardScreen::of(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget())
        if (auto* shell = qobject_cast<DashboardScreen*>(const_cast<QWidget*>(w))) return shell;
    return nullptr;
}

void DashboardScreen::selectTab(int index) {
    if (index < 0 || index >= tabs().size()) return;
    if (current_ >= 0 && index != current_) Haptics::selection();
    current_ = index;
    // Only the current page lives: the previous one goes, and the new one loads afresh. Keys held
    // inside the page that goes (Ctrl+2 pressed from one of its rows) would go with it and leave the
    // window with no focus, where no key reaches the shell: the shell takes them instead.
    if (page_) {
        const QWidget* focused = QApplication::focusWidget();
        if (focused && (focused == page_ || page_->isAncestorOf(focused))) setFocus(Qt::OtherFocusReason);
        page_->deleteLater();
    }
    page_ = pages_ ? pages_(index, this) : nullptr;
    if (page_) {
        page_->setParent(this);
        if (index != 0) PageStyleSheet::wantSheet(page_);
        page_->show();
    }
    bar_->setCurrent(index);
    placeChildren();
}

void DashboardScreen::openEndDrawer() {
    if (drawer_ || !drawerBuilder_) return;
    // The control that opened it (the menu button, mostly) takes the focus back when it closes.
    focusBeforeDrawer_ = QApplication::focusWidget();
    // Opened from a control the keyboard reached, it gets its ring back with the focus, so the
    // student sees where the keys are.
    drawerOpenedByKeys_ = focusBeforeDrawer_ && KeyboardFocus::byKeyboard(KeyboardFocus::instance()->lastReason());
    scrim_ = new Scrim([this] { closeEndDrawer(); }, this);
    scrim_->setAccessibleName(QStringLiteral("Close menu"));
    drawer_ = drawerBuilder_(this);
    if (!drawer_) {
        scrim_->deleteLater();
        return;
    }
    drawer_->setParent(this);
    PageStyleSheet::wantSheet(drawer_);
    drawer_->installEventFilter(this);
    scrim_->show();
    drawer_->show();
    placeChildren();
    drawer_->setFocus(Qt::PopupFocusReason);
    if (QWidget* first = drawer_->nextInFocusChain(); first && drawer_->isAncestorOf(first)) first->setFocus(Qt::TabFocusReason);
}

void DashboardScreen::closeEndDrawer() {
    if (drawer_) drawer_->deleteLater();
    if (scrim_) scrim_->deleteLater();
    drawer_ = nullptr;
    scrim_ = nullptr;
    QWidget* back = focusBeforeDrawer_;
    focusBeforeDrawer_ = nullptr;
    if (back && back->isVisible() && isAncestorOf(back)) back->setFocus(drawerOpenedByKeys_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
    else setFocus(Qt::OtherFocusReason);
    drawerOpenedByKeys_ = false;
}

bool DashboardScreen::handleBackRequest() {
    if (drawer_) {
        closeEndDrawer();
        return false;
    }
    if (backPresses_ == 1) {
        if (QWidget* top = window()) top->close();
        return true;
    }
    startTask(QStringLiteral("dashboard back snack"),
              BottomToast::showSnackBar(this, QStringLiteral("Press back again to exit"), AppTokens::ink2(this), kSnackMs));
    ++backPresses_;
    const quint64 round = ++backRound_;
    Clock::singleShot(kBackWindowMs, this, [this, round] {
        if (round == backRound_) backPresses_ = 0;
    });
    return false;
}

// The desktop's back keys (Alt+Left, the mouse's back button, the Back key) that reach the shell,
// from whichever tab page or control they came, ask to leave wherever the shell stands. Escape
// only puts away what is open: the drawer, else the shell itself when it stands over another
// page (as any page does); on the first page with nothing open it does nothing, so no Escape
// meant for a sheet ends the program. What a tab page puts away with Escape itself (a field's
// text, a panel) keeps the key from here.
void DashboardScreen::keyPressEvent(QKeyEvent* event) {
    if (BackKeys::isSystemBack(event)) {
        handleBackRequest();
        return;
    }
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    if (drawer_) closeEndDrawer();
    else if (poppable()) return QWidget::keyPressEvent(event);
    event->accept();
}

bool DashboardScreen::poppable() const {
    const Navigator* navigator = Navigator::of(this);
    return navigator && navigator->canPop();
}

bool DashboardScreen::eventFilter(QObject* watched, QEvent* event) {
    // Escape anywhere inside the open drawer closes it (its own controls do not use Escape).
    if (watched == drawer_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeEndDrawer();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// While the drawer is open, Tab goes round its controls and the scrim that closes it, as in any
// modal panel: the page behind it is out of reach until it closes. Its sections' rows, made when
// a section opens, follow their header as the drawer reads.
bool DashboardScreen::focusNextPrevChild(bool next) {
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (!drawer_) {
        if (QWidget* to = stopPastPage(next)) {
            to->setFocus(reason);
            return true;
        }
        // A tab page's rows come with its data, after the page and its floating buttons were
        // made: by the window's own order they would follow the bottom bar, out of reach.
        if (page_ && ReadingOrderTab::move(page_, next)) return true;
        return QWidget::focusNextPrevChild(next);
    }
    QList<QWidget*> ring = ReadingOrderTab::stops(drawer_);
    if (scrim_ && (scrim_->focusPolicy() & Qt::TabFocus)) ring << scrim_;
    if (ring.isEmpty()) return true;
    const qsizetype at = ring.indexOf(QApplication::focusWidget());
    const qsizetype size = ring.size();
    const qsizetype to = at < 0 ? (next ? 0 : size - 1) : (at + (next ? 1 : size - 1)) % size;
    ring[to]->setFocus(reason);
    return true;
}

// The page comes first and the bottom bar after it: from the shell itself Tab goes to the page's
// first stop, from the page's last stop to the bar, and Shift+Tab from the bar's first stop back
// to the page's last. Elsewhere the window's own order holds (null).
QWidget* DashboardScreen::stopPastPage(bool next) const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == this) return next ? ReadingOrderTab::edgeStop(page_, true) : nullptr;
    if (next && page_ && page_->isAncestorOf(focus) && focus == ReadingOrderTab::edgeStop(page_, false))
        return ReadingOrderTab::edgeStop(bar_, true);
    if (!next && bar_->isAncestorOf(focus) && focus == ReadingOrderTab::edgeStop(bar_, true)) return ReadingOrderTab::edgeStop(page_, false);
    return nullptr;
}

void DashboardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void DashboardScreen::placeChildren() {
    // The bar floats at the bottom, and the page ends a little above it: on a desktop window the
    // page's last row of tiles would otherwise sit under the bar whenever the page is at rest.
    const int room = LiquidGlassBar::kShadowRoom;
    const int barWidth = std::min(LiquidGlassBar::kMaxWidth, width() - 2 * kBarSide) + 2 * room;
    const int barY = height() - kBarBelow - bar_->height() + room;
    bar_->setGeometry((width() - barWidth) / 2, barY, barWidth, bar_->height());
    if (page_) page_->setGeometry(0, 0, width(), std::max(0, barY + room - Space::s8));
    bar_->raise();
    if (scrim_) {
        scrim_->setGeometry(rect());
        scrim_->raise();
    }
    if (drawer_) {
        const int w = std::min(kDrawerWidth, int(width() * 0.86));
        drawer_->setGeometry(width() - w, 0, w, height());
        drawer_->raise();
    }
}

void DashboardScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
