/*
 * Holds the pieces that module pages and sheets are put together from: bars, headers, pills, a
 * choice chip, a tappable card and a helper that carries focus over a rebuild. The free functions
 * create widgets under the parent they are given, and take colours as functions of a widget. The
 * chip and the card both run the callback from their constructor when the base class calls tap().
 * The chip measures and paints its own content, while the card paints just its box and takes its
 * size from the layout put into it. FocusKeeper works by scope: made before the old controls are
 * replaced, it acts when it is destroyed.
 */
#include "app/modules/custom_module_home/view/module_view_parts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace module_view_parts {

void snack(QWidget* context, const QString& message, qint64 ms) {
    if (!context) return;
    // White text: on the ink in the light theme, on a raised dark surface in the dark one.
    const QColor fill = AppTokens::isDark(context) ? AppTokens::surface3(context) : AppTokens::ink(context);
    startTask(QStringLiteral("custom module snack"), BottomToast::showSnackBar(context, message, fill, ms));
}

// leadingIcon decides the spoken name as well as the picture: "close" is read as Close, anything
// else as Back. Both pop the page.
QWidget* appBar(QWidget* page, const QString& title, const QList<QWidget*>& trailing, const QString& leadingIcon) {
    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("moduleAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(leadingIcon, &AppTokens::ink, leadingIcon == QLatin1String("close") ? QStringLiteral("Close") : QStringLiteral("Back"), bar);
    QObject::connect(back, &IconButton::clicked, page, [page] { kit_host::maybePop(page); });
    row->addWidget(back);
    auto* label = styledText(title, &AppTokens::titleMd, bar, 800);
    label->setSingleLine();
    row->addWidget(label, 1);
    for (QWidget* w : trailing) {
        // The trailing widgets become children of the bar, which then owns them and deletes them
        // with itself.
        w->setParent(bar);
        row->addWidget(w);
    }
    return bar;
}

void addSheetHeader(QVBoxLayout* column, QWidget* sheet, const QString& icon, const QString& title) {
    column->addWidget(new sheet_parts::GrabHandle(40, sheet), 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(icon, 22, &AppTokens::accent, sheet));
    auto* label = styledText(title, &AppTokens::bodyLg, sheet, 800);
    label->setSingleLine();
    label->setObjectName(QStringLiteral("sheetTitle"));
    row->addWidget(label, 1);
    column->addLayout(row);
}

KitText* overline(const QString& value, QWidget* parent) { return styledText(value, &AppTokens::overline, parent, 800, &AppTokens::muted); }

QWidget* pill(const QString& label, ColorRole fg, ColorRole bg, QWidget* parent, const QString& icon) {
    auto* box = new RoundedBox(bg, {}, 10, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
    row->setSpacing(Space::s4);
    if (!icon.isEmpty()) {
        auto* iconView = new KitIconView(icon, 13, nullptr, box);
        // The icon's colour is worked out once, here, while the text asks fg again whenever its
        // style function runs.
        iconView->setFixedColor(fg(box));
        row->addWidget(iconView);
    }
    auto* t = new KitText(label, [fg](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.font.setWeight(QFont::Bold);
        s.color = fg(c);
        return s;
    }, box);
    t->setSingleLine();
    t->setProperty("textMayBeCut", true);
    // Keeps a layout from squeezing the label: a 40 px text holds at least 48 px.
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(label) + 8);
    row->addWidget(t);
    // Maximum lets the pill shrink but not grow past its hint, so it hugs its label in a wide row.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

QWidget* flow(const QList<QWidget*>& children, QWidget* parent, int spacing) {
    auto* box = new mcq_pallet::FlowBox(spacing, spacing, parent);
    for (QWidget* c : children) box->add(c);
    return box;
}

// Installs the column as the sheet's layout. A widget can hold one layout, so call this once per
// sheet.
QVBoxLayout* sheetColumn(QWidget* sheet) {
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(Space::s20, Space::s12, Space::s20, Space::s20);
    column->setSpacing(Space::s12);
    sheet_parts::keepCentred(sheet, 640);
    return column;
}

// Create it before the controls are rebuilt. If the focus is outside root, old_ stays unset and
// the destructor does nothing.
FocusKeeper::FocusKeeper(QWidget* root) : root_(root) {
    QWidget* f = root->window()->focusWidget();
    if (!f || !root->isAncestorOf(f)) return;
    old_ = f;
    object_ = f->objectName();
    name_ = f->accessibleName();
}

FocusKeeper::~FocusKeeper() {
    // Without an accessible name there is nothing reliable to match the new control by.
    if (!old_ || name_.isEmpty()) return;
    // If the focus has already left the old control by now, it is left where it went.
    if (root_->window()->focusWidget() != old_) return;
    // The new controls are shown at the next turn of the event loop, and the old one goes then:
    // its like among the new ones takes the focus after that.
    QPointer<QWidget> root(root_), old(old_);
    // The keeper is gone by the time the timer fires, so the lambda carries its own copies.
    // Passing root_ as the context drops the call if root is destroyed first.
    const QString object = object_, name = name_;
    QTimer::singleShot(0, root_, [root, old, object, name] {
        // Gives up if the old control still exists but another widget has taken the focus in the
        // meantime. If the old control is gone, or nothing has the focus, the search goes on.
        if (!root || (old && root->window()->focusWidget() != old && root->window()->focusWidget())) return;
        for (QWidget* w : root->findChildren<QWidget*>(object)) {
            // The first child with the same object name and accessible name wins, provided it can
            // take focus. isVisibleTo(root) asks whether it would show along with root, so it also
            // holds while root itself is hidden.
            if (w != old && w->accessibleName() == name && w->isVisibleTo(root) && w->focusPolicy() != Qt::NoFocus) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    });
}

}  // namespace module_view_parts

ModuleChoiceChip::ModuleChoiceChip(QString label, QString icon, bool selected, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), icon_(std::move(icon)), selected_(selected), look_(selected ? 1.0 : 0.0), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setCheckable(true);
    setChecked(selected_);
    setCursor(Qt::PointingHandCursor);
}

// For a chip built anew to replace one in another state: it starts from the old look and fades to
// its own. Chips that aren't filled, or whose state is the same, are left alone.
void ModuleChoiceChip::blendFrom(bool wasSelected) {
    if (!filled_ || wasSelected == selected_) return;
    auto* blend = new QVariantAnimation(this);
    blend->setDuration(kBlendMs);
    blend->setStartValue(wasSelected ? 1.0 : 0.0);
    blend->setEndValue(selected_ ? 1.0 : 0.0);
    // Set ahead of the first tick, so a repaint before it already shows the old look.
    look_ = wasSelected ? 1.0 : 0.0;
    connect(blend, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        look_ = v.toDouble();
        update();
    });
    blend->start(QAbstractAnimation::DeleteWhenStopped);
}

// Jumps straight to the new look without a blend and without calling onTap_, so code can set the
// state without setting off the tap action.
void ModuleChoiceChip::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    look_ = selected ? 1.0 : 0.0;
    setChecked(selected);
    update();
}

QSize ModuleChoiceChip::sizeHint() const {
    QFont f = AppTokens::caption(this).font;
    f.setWeight(QFont::Bold);
    // The 28 covers paintEvent's insets, 1 for the box and 12 for the content on both sides, plus
    // 2 to spare; the 20 is a 16 px icon and a 4 px gap. A 60 px label with an icon asks for 108.
    const int w = QFontMetrics(f).horizontalAdvance(label_) + 28 + (icon_.isEmpty() ? 0 : 20);
    return {w, 34};
}

void ModuleChoiceChip::tap() {
    if (onTap_) onTap_();
}

// A rounded box, the icon at the left when any, then the label centred in what is left.
void ModuleChoiceChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor accent = AppTokens::accent(this);
    const bool solid = selected_ && filled_;
    // This colour stands for unfilled chips; the filled branch below replaces it with a blended
    // one.
    QColor fg = solid ? AppTokens::onAccent(this) : selected_ ? accent : AppTokens::ink2(this);
    if (filled_) {
        // Filled chips: surface2 with a border when off, the accent when on, blended by `look_`.
        const auto blend = [t = look_](const QColor& a, const QColor& b) {
            // Mixes each channel in a straight line: t = 0 gives a, 1 gives b, and 0.25 a quarter
            // of the way.
            return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                                    float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
        };
        // The border fades out as the accent comes in and is dropped altogether once the chip is
        // fully on.
        p.setPen(look_ >= 1.0 ? QPen(Qt::NoPen) : QPen(kit_color::at(AppTokens::border(this), 1.0 - look_), 1));
        p.setBrush(blend(AppTokens::surface2(this), accent));
        fg = blend(AppTokens::ink2(this), AppTokens::onAccent(this));
    } else {
        p.setPen(selected_ ? QPen(accent, 1.2) : QPen(AppTokens::border(this), 1));
        p.setBrush(selected_ ? kit_color::at(accent, 0.16) : AppTokens::surface2(this));
    }
    p.drawRoundedRect(box, 10, 10);
    QRectF content = box.adjusted(12, 0, -12, 0);
    if (!icon_.isEmpty()) {
        KitIcon::paint(p, QRectF(content.left(), content.top(), 16, content.height()), icon_, fg, 16);
        content.setLeft(content.left() + 20);
    }
    QFont f = AppTokens::caption(this).font;
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(fg);
    p.drawText(content, Qt::AlignCenter, label_);
    paintFocusRing(p, box, 10);
}

ModuleTapCard::ModuleTapCard(QString accessibleName, std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
}

// These four pass on the sizes of the layout installed in the card, with fixed fallbacks while
// there is none. Wrapped text makes the height depend on the width, so heightForWidth has to be
// forwarded too; -1 tells Qt there is no such dependence.
QSize ModuleTapCard::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(200, 60); }
QSize ModuleTapCard::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QSize(100, 40); }
bool ModuleTapCard::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }
int ModuleTapCard::heightForWidth(int w) const { return layout() ? layout()->totalHeightForWidth(w) : -1; }

void ModuleTapCard::tap() {
    if (onTap_) onTap_();
}

// The card box (surface, border, radius 16) with a faint wash while hovered.
void ModuleTapCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 px border on whole pixels, keeping its straight edges
    // sharp and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 1));
    // The hover wash also asks tappable(), so a card that can't be tapped doesn't react to the
    // pointer.
    p.setBrush(hovered() && tappable() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, 16, 16);
    paintFocusRing(p, box, 16);
}
