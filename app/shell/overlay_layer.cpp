#include "app/shell/overlay_layer.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <cmath>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/theme_context.h"
#include "app/core/task_starter.h"
#include "app/shell/back_keys.h"
#include "app/shell/overlays.h"
#include "app/shell/page_focus.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_scroll_bars.h"
#include "app/widgets/toast_floor.h"

namespace {

// The card under a dialog or sheet: surface fill, border and the large shadow.
class OverlayCard : public QWidget {
public:
    OverlayCard(OverlayLayer::Kind kind, bool bare, QWidget* parent) : QWidget(parent), kind_(kind), bare_(bare) {}
    void setRadius(double radius) { radius_ = radius; }
    // The light skin's and the dark skin's fill, in place of the surface.
    void setFills(QColor light, QColor dark) {
        lightFill_ = light;
        darkFill_ = dark;
    }
    double radius() const { return radius_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (bare_) return;
        QPainter p(this);
        BoxDecoration d = AppTokens::cardDecoration(this);
        d.shadows = {};
        d.radius = radius_;
        if (const QColor own = AppTokens::isDark(this) ? darkFill_ : lightFill_; own.isValid()) d.fill = own;
        if (kind_ == OverlayLayer::Kind::toast) {
            d.fill = AppTokens::ink(this);
            d.borderWidth = 0;
            d.radius = height() / 2.0;
        }
        QRectF r = rect();
        // A sheet's lower corners sit on the window edge.
        if (kind_ == OverlayLayer::Kind::sheet) r.adjust(0, 0, 0, d.radius);
        DecorationPainter::paintBox(p, r, d);
    }

private:
    OverlayLayer::Kind kind_;
    bool bare_;
    double radius_ = 20;
    QColor lightFill_, darkFill_;
};

// The layer lies beside the app's root, not inside it, so the root's style sheet does not reach
// the lists in it: they are given what the sheet gives them there. The kit's vertical bar while
// a list overflows (none on a strip its owner keeps without one), no sideways bars, and what a
// list scrolls shows the sheet's surface rather than Qt's window-colour fill (a grey slab inside
// a white sheet).
void fitScrollAreas(QWidget* content) {
    for (QAbstractScrollArea* area : content->findChildren<QAbstractScrollArea*>()) {
        area->viewport()->setAutoFillBackground(false);
        if (auto* scroll = qobject_cast<QScrollArea*>(area); scroll && scroll->widget()) scroll->widget()->setAutoFillBackground(false);
        if (KitScrollBars::keepsVisible(area)) continue;
        if (area->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded) KitScrollBars::showWhenNeeded(area);
        // Set only when it differs: a policy set again lays the list out again.
        if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

// A dialog or sheet sized from its content is capped to the window: at a large text size its
// content can need more height than that. Content with no scroll of its own is then held in a
// column that scrolls inside the card, so its texts keep the lines they need instead of being
// squeezed; one that fits shows as before, with no bar. Content that scrolls itself (a list, a
// form's own column) and sheets of draggable height are given the card's room as they are.
// Up and Down that a button with the keys leaves alone belong to the overlay, which steps
// through its controls with them: the holding column lets them pass on instead of scrolling.
class ArrowsPassTheColumn : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Down && key->key() != Qt::Key_Up) || !qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return false;
        key->ignore();  // handed on to the column's parents, unhandled here
        return true;
    }
};

QWidget* holderFor(QWidget* content, OverlayLayer::Kind kind, double share, QWidget* card) {
    if (kind == OverlayLayer::Kind::toast || share > 0 || !content->findChildren<QAbstractScrollArea*>().isEmpty()) return content;
    auto* column = new FitScrollColumn(card);
    column->installEventFilter(new ArrowsPassTheColumn(column));
    column->setObjectName(QStringLiteral("overlayScroll"));
    column->column()->addWidget(content);
    return column;
}

// The strip along the top edge of a sheet of draggable height: a press and a drag move the
// sheet's top edge with the pointer. It lies over the sheet's own grab handle.
class SheetGrip : public QWidget {
public:
    SheetGrip(OverlayLayer* layer, QWidget* parent) : QWidget(parent), layer_(layer) {
        setObjectName(QStringLiteral("sheetGrip"));
        setCursor(Qt::SizeVerCursor);
        setAccessibleName(QStringLiteral("Drag to resize"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        startY_ = event->globalPosition().toPoint().y();
        startShare_ = layer_->sheetShare();
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) || layer_->height() <= 0) return;
        const int dy = event->globalPosition().toPoint().y() - startY_;
        layer_->dragSheetTo(startShare_ - double(dy) / layer_->height());
        event->accept();
    }

private:
    OverlayLayer* layer_;
    int startY_ = 0;
    double startShare_ = 0;
};


constexpr int kGripHeight = 24;
constexpr int kWheelLineStep = 20;  // pixels a list moves per wheel line, as a scroll area's step
constexpr double kDismissBelow = 0.15;  // of the window's height, under the sheet's lowest

}  // namespace

OverlayLayer::OverlayLayer(QWidget* window, QWidget* content, Kind kind, bool dismissible)
    : QWidget(window), kind_(kind), dismissible_(dismissible), window_(window), content_(content),
      completer_(std::make_shared<navigator_detail::RouteCompleter>()), typed_(content) {
    setObjectName(QStringLiteral("OverlayLayer"));
    setProperty("overlayKind", int(kind));
    fitScrollAreas(content);
    if (kind == Kind::toast) setAttribute(Qt::WA_TransparentForMouseEvents);
    bare_ = kind == Kind::sheet && content->property(kit_host::kBareSheetProperty).toBool();
    setProperty("bareSheet", bare_);
    ownPanel_ = kind == Kind::dialog && content->property(kit_host::kOwnPanelDialogProperty).toBool();
    card_ = new OverlayCard(kind, bare_ || ownPanel_, this);
    if (const QVariant radius = content->property(kit_host::kSheetCornerRadiusProperty); kind == Kind::sheet && radius.isValid())
        static_cast<OverlayCard*>(card_)->setRadius(radius.toDouble());
    if (const QVariantList fills = content->property(kit_host::kSheetFillProperty).toList(); kind == Kind::sheet && fills.size() == 2)
        static_cast<OverlayCard*>(card_)->setFills(fills[0].value<QColor>(), fills[1].value<QColor>());
    if (const QVariant radius = content->property(kit_host::kDialogCornerRadiusProperty); kind == Kind::dialog && radius.isValid())
        static_cast<OverlayCard*>(card_)->setRadius(radius.toDouble());
    auto* layout = new QVBoxLayout(card_);
    const int pad = kind == Kind::toast || bare_ || ownPanel_ ? 0 : 20;
    layout->setContentsMargins(pad, pad, pad, pad);
    const double share = kind == Kind::sheet ? content->property(kit_host::kSheetHeightProperty).toDouble() : 0;
    layout->addWidget(holderFor(content, kind, share, card_));
    if (share > 0) {
        sheetMin_ = std::clamp(content->property(kit_host::kSheetMinHeightProperty).toDouble(), 0.1, share);
        sheetMax_ = std::clamp(content->property(kit_host::kSheetMaxHeightProperty).toDouble(), share, 1.0);
        sheetShare_ = share;
        grip_ = new SheetGrip(this, card_);
    }
    // The wheel over any list of a sheet of draggable height, and a key meant for the page
    // beneath, are seen before their target takes them (the filter goes with the layer).
    if (kind != Kind::toast) qApp->installEventFilter(this);
    // A pull anywhere on the card reaches it as the presses its children leave to their parent.
    pullable_ = kind == Kind::sheet && share <= 0 && content->property(kit_host::kSheetDragsDownProperty).toBool();
    window->installEventFilter(this);
    // A sheet or dialog whose content grows or shrinks (a loaded list, a result shown in place
    // of a form) is measured and placed again, so nothing inside it is squeezed.
    if (kind != Kind::toast) card_->installEventFilter(this);
    setGeometry(window->rect());
    placeCard();
    show();
    raise();
    if (kind != Kind::toast) {
        returnFocus_ = FocusReturn::capture(window);
        setFocusPolicy(Qt::StrongFocus);
        // A button that takes the keys on opening is the one Enter presses: it shows its ring at
        // once, so the keys' target reads apart from whatever the pointer happens to hover.
        QWidget* target = content;
        while (target->focusProxy()) target = target->focusProxy();
        content->setFocus(qobject_cast<QAbstractButton*>(target) ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
        // Content that takes the keys as a whole and marks a main control (a list of choices
        // whose first one the next Enter is meant for) hands them on to it when a key opened
        // it, with the ring, as a page does when a key brought it.
        if (!qobject_cast<QAbstractButton*>(target) && KeyboardFocus::instance()->lastPressByKeys())
            if (QWidget* main = KeyboardFocus::mainControlIn(content)) main->setFocus(Qt::TabFocusReason);
        // Kept as the control the keys return to, ring and all, should the page beneath take
        // the focus before the student moves it.
        if (QWidget* now = window->focusWidget(); now && (now == content || content->isAncestorOf(now))) {
            focusInside_ = now;
            insideRing_ = KeyboardFocus::byKeyboard(KeyboardFocus::instance()->lastReason());
        }
        // A window that is not active yet (the program still coming up, another window in
        // front) keeps its focus for when it is, and hasFocus() answers false until then: its
        // own focus child says whether the content took the keys.
        QWidget* kept = window->focusWidget();
        if (!kept || (kept != content && !content->isAncestorOf(kept))) setFocus();
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocus(now); });
    }
}

bool OverlayLayer::topmost() const {
    const QObjectList& siblings = parentWidget()->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        auto* layer = qobject_cast<OverlayLayer*>(*it);
        if (layer && layer->kind_ != Kind::toast && !layer->finished_ && layer->isVisible()) return layer == this;
    }
    return false;
}

// Only a page pushed over the overlay's page after it opened covers it. An overlay asked for by a
// page that lies under another already (the launch offer from the home under a linked page, a
// summary a test drives from below) stands over what is on top, as it always did; and a page that
// has left the stack covers nothing: the overlay's own closing follows its opener.
void OverlayLayer::followPage(Navigator* navigator, QWidget* page) {
    if (!navigator || !page || navigator->topPage() != page) return;
    navigator_ = navigator;
    page_ = page;
    connect(navigator, &Navigator::topChanged, this,
            [this] { setCovered(navigator_ && page_ && navigator_->holds(page_) && navigator_->topPage() != page_); });
}

// A page opened from a sheet (a lecture chosen in it) comes in over the whole stack of sheets
// of the page below, not under them; they wait, as they were, for that page to come back.
void OverlayLayer::setCovered(bool covered) {
    if (finished_ || covered == covered_) return;
    covered_ = covered;
    if (covered) {
        QWidget* keys = QApplication::focusWidget();
        const bool hadKeys = keys && (keys == this || isAncestorOf(keys));
        hide();
        if (hadKeys && navigator_ && navigator_->topPage()) PageFocus::settle(navigator_->topPage(), KeyboardFocus::instance()->lastPressByKeys());
        return;
    }
    show();
    if (kind_ == Kind::toast || !topmost()) return;
    const bool inside = focusInside_ && focusInside_->isVisible();
    QWidget* back = inside ? focusInside_.data() : content_.data();
    if (back) back->setFocus(inside && insideRing_ ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
    if (!back || !back->hasFocus()) setFocus(Qt::OtherFocusReason);
}

void OverlayLayer::keepFocus(QWidget* now) {
    // The page that takes the keys as it is pushed over this overlay's page is on top already.
    if (finished_ || keepingFocus_ || !now || !isVisible() || (navigator_ && navigator_->topPage() != page_)) return;
    if (now == this || isAncestorOf(now)) {
        focusInside_ = now;
        insideRing_ = KeyboardFocus::byKeyboard(KeyboardFocus::instance()->lastReason());
        return;
    }
    // Another window (a menu, a list's popup) or another overlay (one stacked above) is left be.
    if (now->window() != window()) return;
    for (QWidget* up = now; up; up = up->parentWidget())
        if (qobject_cast<OverlayLayer*>(up)) return;
    if (!topmost()) return;
    keepingFocus_ = true;
    // The keys come back as they stood, with the ring they showed: a page under the overlay
    // that takes the focus as it rebuilds must not leave the overlay's button without its ring.
    const bool inside = focusInside_ && focusInside_->isVisible();
    QWidget* back = inside ? focusInside_.data() : content_.data();
    if (back) back->setFocus(inside && insideRing_ ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
    if (!back || !back->hasFocus()) setFocus(Qt::OtherFocusReason);
    keepingFocus_ = false;
}

// The keys can still be with the page beneath: it took them while the window was not active
// (the program coming up with a link, another window in front), when no change of focus is
// announced. A back key (Escape, the system back, Alt+Left) is then the open dialog's or
// sheet's: it closes it as a tap outside does (or does nothing where it may not be put away, or
// what the content does with it), and never pops that page. The keys stay with the overlay.
// Alt+Left in the open dialog or sheet is its Escape, before its content sees it: a chip row or
// a list that takes the arrow keys would read it as a step to the left.
bool OverlayLayer::chordAsEscape(QWidget* target, QKeyEvent* key) {
    if (!BackKeys::isBackChord(key) || !(target == this || isAncestorOf(target)) || !topmost()) return false;
    if (key->type() == QEvent::KeyRelease) return true;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), key->isAutoRepeat());
    QCoreApplication::sendEvent(target, &escape);
    return true;
}

bool OverlayLayer::takeStrayKey(QWidget* target, QKeyEvent* key) {
    if (!BackKeys::isBackKey(key)) return false;
    if (target == this || isAncestorOf(target) || target->window() != window_ || !isVisible() || !topmost()) return false;
    for (QWidget* up = target; up; up = up->parentWidget())
        if (qobject_cast<OverlayLayer*>(up)) return false;
    // A key the overlay's own control had and no one in the overlay took climbs on to the
    // window that holds the overlay: it was never the page's. Handed back in, it would climb
    // out again, without end.
    if (QWidget* keys = window_->focusWidget(); target->isAncestorOf(this) && keys && (keys == this || isAncestorOf(keys)))
        return false;
    // The page's control is where the keys go back to when the overlay closes.
    if (!returnFocus_.findIn(window_)) returnFocus_ = FocusReturn::capture(window_, false);
    const bool inside = focusInside_ && focusInside_->isVisible();
    if (QWidget* own = inside ? focusInside_.data() : content_.data()) own->setFocus(inside && insideRing_ ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
    QWidget* keys = window_->focusWidget();
    if (!keys || (keys != this && !isAncestorOf(keys))) {
        setFocus(Qt::OtherFocusReason);
        keys = this;
    }
    QKeyEvent again(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(), key->nativeModifiers(),
                    key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(keys, &again);
    return true;
}

bool OverlayLayer::dismiss() {
    if (finished_ || askingToDiscard_) return false;
    if (content_ && !content_->property(kit_host::kKeepsTypedInputProperty).toBool() && typed_.holdsTypedInput()) {
        startTask(QStringLiteral("overlay discard question"), askBeforeDiscarding());
        return false;
    }
    finish(QVariant());
    return true;
}

// Enter and Escape keep the form: only "Discard" throws away what was typed.
QCoro::Task<void> OverlayLayer::askBeforeDiscarding() {
    QPointer<OverlayLayer> self(this);
    askingToDiscard_ = true;
    auto asked = Overlays::showDialog(content_, TypedInputWatch::discardQuestion());
    const bool discard = (co_await std::move(asked)).toBool();
    if (!self) co_return;
    askingToDiscard_ = false;
    if (discard) finish(QVariant());
}

void OverlayLayer::finish(const QVariant& result) {
    if (finished_) return;
    finished_ = true;
    handBackFocus();
    hide();
    if (window_) window_->removeEventFilter(this);
    completer_->complete(result);
    deleteLater();
}

// Before the layer hides: a hidden focus would move on to the next Tab stop of the window, and a
// focus left nowhere would leave the page deaf to its keys until a click. What the overlay's own
// action did to the focus (a page it opened took it) is left alone. Closed by a key (Escape, Enter
// on its button), the keys come back with their ring, so the student who works by the keys sees
// at once where the next one goes; closed by the pointer, they come back as they were.
void OverlayLayer::handBackFocus() {
    if (kind_ == Kind::toast || !window_) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && !isAncestorOf(focus)) return;
    const bool byKeys = KeyboardFocus::instance()->lastPressByKeys();
    QWidget* target = returnFocus_.findIn(window_);
    if (target && (target == this || isAncestorOf(target))) target = nullptr;
    const bool control = target != nullptr;
    if (!target) {
        auto* nav = window_->findChild<Navigator*>();
        target = nav ? nav->topPage() : nullptr;
        if (!target) return;
    }
    // The keys were with the page itself, or a part of it that holds controls (it takes them
    // itself, or nothing of it had them when the overlay opened by itself, as at start-up): it
    // has no ring to show, so they go on to its main control (a page there to be typed into
    // takes the next keys in its field) or the control its first Tab reaches.
    if (!qobject_cast<QAbstractButton*>(target) && KeyboardFocus::firstStopIn(target)) {
        if (QWidget* main = KeyboardFocus::mainControlIn(target)) return main->setFocus(byKeys ? Qt::TabFocusReason : Qt::OtherFocusReason);
        if (byKeys) return handOnByTab(target);
    }
    target->setFocus(control && (returnFocus_.ring() || byKeys) ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

// As a Tab pressed on `holder` would: a page that orders its Tab stops itself is followed; a
// Tab that would leave it (its first stop in the window's order lies elsewhere) goes to its
// first stop instead.
void OverlayLayer::handOnByTab(QWidget* holder) {
    holder->setFocus(Qt::OtherFocusReason);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(holder, &tab);
    QWidget* now = window_->focusWidget();
    if (now && now != holder && holder->isAncestorOf(now)) return;
    if (QWidget* first = KeyboardFocus::firstStopIn(holder)) first->setFocus(Qt::TabFocusReason);
}

bool OverlayLayer::focusNextPrevChild(bool next) {
    if (kind_ == Kind::toast) return QWidget::focusNextPrevChild(next);
    QWidget* from = QApplication::focusWidget();
    if (!from || !isAncestorOf(from)) from = this;
    // The chain runs through the whole window; its stops inside this layer, in its order.
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return true;  // nothing else to go to: the focus stays
}

void OverlayLayer::setToastOffset(int offset) {
    toastOffset_ = offset;
    placeCard();
}

QRect OverlayLayer::cardRect() const {
    const QSize hint = card_->sizeHint();
    const int w = width(), h = height();
    switch (kind_) {
    case Kind::dialog: {
        // A panel of its own keeps its size; a card is at least wide enough for a dialog's text.
        const QVariant inset = content_ ? content_->property(kit_host::kDialogSideInsetProperty) : QVariant();
        const int room = w - 2 * (inset.isValid() ? std::max(0, inset.toInt()) : 24);
        // Content that names its side room spans the window between them, up to its own limit.
        const int own = inset.isValid() ? content_->maximumWidth() : hint.width();
        const int cw = std::max(0, ownPanel_ ? std::min(own, room) : std::min(std::max(hint.width(), 360), std::min(560, room)));
        const int ch = std::min(std::max(card_->heightForWidth(cw), hint.height()), h - 48);
        return QRect((w - cw) / 2, (h - ch) / 2, cw, ch);
    }
    case Kind::sheet: {
        const int cw = std::min(w, 720);
        if (sheetShare_ > 0) {
            const int ch = int(h * sheetShare_ + 0.5);
            return QRect((w - cw) / 2, h - ch, cw, ch);
        }
        const int ch = std::min(std::max(card_->heightForWidth(cw), hint.height()), int(h * 0.9));
        return QRect((w - cw) / 2, h - ch + pull_, cw, ch);
    }
    case Kind::toast: {
        const int cw = std::min(hint.width(), w - 32);
        const QRect at((w - cw) / 2, h - 40 - hint.height() - toastOffset_, cw, hint.height());
        // Above a bar the window keeps at its bottom, as every toast stands.
        return at.translated(0, -int(std::ceil(ToastFloor::liftFor(window_, at))));
    }
    }
    return {};
}

void OverlayLayer::dragSheetTo(double share) {
    if (sheetShare_ <= 0 || finished_) return;
    // Pulled well below its lowest height, the sheet is being put away, as a swipe down does.
    if (share < sheetMin_ - kDismissBelow && dismissible_ && dismiss()) return;
    share = std::clamp(share, sheetMin_, sheetMax_);
    if (share == sheetShare_) return;
    sheetShare_ = share;
    placeCard();
}

void OverlayLayer::setTextScale(double scale) {
    theme_context::setTextScale(this, scale);
    setFont(AppTokens::body(this).font);
    // Told as the root tells its pages, so the kit's texts measure again at the new size.
    for (QWidget* w : findChildren<QWidget*>()) {
        QEvent changed(QEvent::StyleChange);
        QCoreApplication::sendEvent(w, &changed);
    }
    placeCard();
}

void OverlayLayer::placeCard() {
    if (kind_ == Kind::sheet) centreCappedContent();
    const QRect r = cardRect();
    if (grip_) {
        grip_->setGeometry(0, 0, r.width(), kGripHeight);
        grip_->raise();
    }
    if (card_->geometry() == r) return;
    card_->setGeometry(r);
    // The card's shadow is painted on the backdrop around it: a card that shrank would leave its
    // old shadow behind as the outline of an empty panel.
    update();
}

void OverlayLayer::centreCappedContent() {
    // A sheet spans up to 720 px; content that caps its own width sits in the middle of it
    // rather than against the left edge. Set before measuring, so the height is for that width.
    if (!content_) return;
    const int pad = bare_ || ownPanel_ ? 0 : 20;
    const int inner = std::min(width(), 720) - 2 * pad;
    const int side = pad + std::max(0, (inner - content_->maximumWidth()) / 2);
    card_->layout()->setContentsMargins(side, pad, side, pad);
}

bool OverlayLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        setGeometry(window_->rect());
        placeCard();
    }
    if (watched == card_ && pullable_ && !finished_) {
        const QEvent::Type t = event->type();
        if ((t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease) &&
            pullSheet(static_cast<QMouseEvent*>(event)))
            return true;
    }
    if (watched == card_ && event->type() == QEvent::LayoutRequest && !finished_) {
        // A list that appears in the open sheet (a loaded result, a page switched in) asks for
        // room, which reaches the card as a layout request: it is fitted like the first ones.
        if (content_) fitScrollAreas(content_);
        placeCard();
    }
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && !finished_ && kind_ != Kind::toast) {
        auto* target = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (target) typed_.note(target, event);
        if (target && chordAsEscape(target, key)) return true;
        if (event->type() == QEvent::KeyPress && target && takeStrayKey(target, key)) return true;
    }
    if (event->type() == QEvent::InputMethod && !finished_) typed_.note(watched, event);
    if (event->type() == QEvent::Wheel && sheetShare_ > 0 && !finished_) {
        auto* list = qobject_cast<QAbstractScrollArea*>(watched->parent());
        if (list && list->viewport() == watched && card_->isAncestorOf(list) && handWheelToSheet(list, static_cast<QWheelEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The card slides down with the pointer and never above its place; released past half its
// height a dismissible sheet closes, otherwise it settles back over 200 ms. The presses that
// come here are the ones no control on the sheet took (a button keeps its own).
bool OverlayLayer::pullSheet(QMouseEvent* event) {
    const int y = int(event->globalPosition().y());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton) return false;
        if (settle_) settle_->stop();
        pullStartY_ = y - pull_;
        event->accept();
        return true;
    case QEvent::MouseMove:
        if (pullStartY_ < 0 || !(event->buttons() & Qt::LeftButton)) return false;
        setPull(std::max(0, y - pullStartY_));
        event->accept();
        return true;
    case QEvent::MouseButtonRelease: {
        if (pullStartY_ < 0) return false;
        pullStartY_ = -1;
        event->accept();
        const int full = card_->height();
        if (dismissible_ && full > 0 && pull_ > full * kPullClosesPast && dismiss()) return true;
        if (pull_ == 0) return true;
        if (!settle_) {
            settle_ = new QVariantAnimation(this);
            settle_->setDuration(200);
            settle_->setEasingCurve(QEasingCurve::OutCubic);
            connect(settle_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setPull(v.toInt()); });
        }
        settle_->setStartValue(pull_);
        settle_->setEndValue(0);
        settle_->start();
        return true;
    }
    default:
        return false;
    }
}

void OverlayLayer::setPull(int pixels) {
    if (pixels == pull_ || finished_) return;
    pull_ = pixels;
    placeCard();
}

bool OverlayLayer::handWheelToSheet(QAbstractScrollArea* list, QWheelEvent* wheel) {
    // The sheet's lists move the panel as a touch drag does on a phone: scrolling on first
    // raises the panel to its highest and only then scrolls the list; scrolling back, once the
    // list is at its top, lowers the panel to its lowest. The wheel never puts the sheet away.
    const QPoint angle = wheel->angleDelta();
    if (angle.y() == 0 || std::abs(angle.x()) > std::abs(angle.y()) || height() <= 0) return false;
    const QScrollBar* bar = list->verticalScrollBar();
    // A list that only scrolls sideways (a row of chips) keeps its wheel.
    if (bar->maximum() <= bar->minimum() && list->horizontalScrollBar()->maximum() > list->horizontalScrollBar()->minimum()) return false;
    const double pixels = !wheel->pixelDelta().isNull() ? wheel->pixelDelta().y()
                                                        : angle.y() / 120.0 * QApplication::wheelScrollLines() * kWheelLineStep;
    const bool raising = pixels < 0;
    if (raising ? sheetShare_ >= sheetMax_ : (sheetShare_ <= sheetMin_ || bar->value() > bar->minimum())) return false;
    dragSheetTo(std::clamp(sheetShare_ - pixels / height(), sheetMin_, sheetMax_));
    return true;
}

void OverlayLayer::paintEvent(QPaintEvent*) {
    if (kind_ == Kind::toast || bare_) return;
    QPainter p(this);
    p.fillRect(rect(), backdropColor());
    if (ownPanel_) return;
    // The card's shadow lies on the backdrop.
    DecorationPainter::paintShadows(p, card_->geometry(), 20, AppTokens::shadow3(this));
}

double OverlayLayer::cornerRadius() const { return static_cast<OverlayCard*>(card_)->radius(); }

QColor OverlayLayer::backdropColor() const {
    if (kind_ == Kind::toast || bare_) return Qt::transparent;
    const QVariant asked = content_ ? content_->property(kit_host::kBackdropOpacityProperty) : QVariant();
    if (asked.isValid()) return QColor(0, 0, 0, qBound(0, int(std::lround(asked.toDouble() * 255)), 255));
    return QColor(0, 0, 0, AppTokens::isDark(this) ? 150 : 100);
}

void OverlayLayer::mousePressEvent(QMouseEvent* event) {
    if (card_->geometry().contains(event->position().toPoint()) || !dismissible_) return;
    const bool passes = content_ && content_->property(kit_host::kClickPassesBeneathProperty).toBool();
    if (!dismiss()) return;
    if (!passes || !window_) return;
    // Hidden now: the widget under the pointer is the page's own, and the press goes on to it
    // as if the dialog had not been there (a button is pressed, a field takes the keys).
    const QPointF global = event->globalPosition();
    QWidget* beneath = window_->childAt(window_->mapFromGlobal(global.toPoint()));
    if (!beneath) return;
    pressedBeneath_ = beneath;
    QMouseEvent press(QEvent::MouseButtonPress, beneath->mapFromGlobal(global), global, event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(beneath, &press);
}

// The release of a press that went on to the page beneath goes there too (while this layer
// lingers, the window still hands it the release of the press it got).
void OverlayLayer::mouseReleaseEvent(QMouseEvent* event) {
    QWidget* beneath = pressedBeneath_;
    pressedBeneath_ = nullptr;
    if (!beneath) return QWidget::mouseReleaseEvent(event);
    const QPointF global = event->globalPosition();
    QMouseEvent release(QEvent::MouseButtonRelease, beneath->mapFromGlobal(global), global, event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(beneath, &release);
}

void OverlayLayer::keyPressEvent(QKeyEvent* event) {
    if (BackKeys::isBackKey(event)) {
        if (dismissible_) dismiss();
        event->accept();
        return;
    }
    // A list of choices reads top to bottom: Up and Down that a button with the keys leaves alone
    // step to the overlay's control before or after it, as Backtab and Tab do. A view, field or
    // calendar that lets an arrow pass at its edge keeps the keys.
    const bool step = (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && !(event->modifiers() & ~Qt::KeypadModifier);
    if (step && kind_ != Kind::toast && qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
        focusNextPrevChild(event->key() == Qt::Key_Down);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
