/*
 * Supplies shared building blocks for the mock screens: pills, an app bar, a fade-in, a centred
 * column, store-driven redraws and tappable rows. Colours are mostly passed as functions of the
 * widget they are drawn on, so a part stores a tone or a token rather than a fixed colour. Widgets
 * are created under the parent given by the caller, and signal handlers are tied to a receiver so
 * that they end with it.
 */
#include "app/modules/mock_catalogue/view/mock_view_parts.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/view/mock_tone_colors.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace mock_view_parts {

ColorFor tokenOf(MockTone tone) {
    switch (tone) {
    case MockTone::muted: return &AppTokens::muted;
    case MockTone::accent: return &AppTokens::accent;
    case MockTone::success: return &AppTokens::success;
    case MockTone::warning: return &AppTokens::warning;
    case MockTone::danger: return &AppTokens::danger;
    }
    return &AppTokens::accent;
}

// Dark themes use the page background colour on a filled area, light themes plain white.
QColor onFill(const QObject* context) { return AppTokens::isDark(context) ? AppTokens::scaffold(context) : QColor(Qt::white); }

QWidget* tonePill(const QString& text, MockTone tone, QWidget* parent) {
    auto* box = new RoundedBox([tone](const QObject* c) { return kit_color::at(mock_tone_colors::of(tone, c), 0.12); },
                               [](const QObject*) { return QColor(Qt::transparent); }, 10, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    auto* label = new KitText(text, [tone](const QObject* c) {
        TextStyle s = AppTokens::overline(c).withColor(mock_tone_colors::of(tone, c));
        return s;
    }, box);
    label->setSingleLine();
    label->setObjectName(QStringLiteral("pillText"));
    row->addWidget(label);
    // Keeps the pill at its size hint, so a wider layout cell does not stretch it.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

QWidget* appBar(QWidget* page, const QString& title, const QList<QWidget*>& trailing, std::function<void()> onBack) {
    auto* bar = new QWidget(page);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, 0, Space::s16, 0);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    // A given onBack replaces the default pop entirely. The navigator is looked up at the tap, not
    // when the bar is built, and without one the tap does nothing.
    QObject::connect(back, &IconButton::clicked, page, [page, onBack = std::move(onBack)] {
        if (onBack) onBack();
        else if (Navigator* nav = Navigator::of(page)) nav->maybePop();
    });
    row->addWidget(back);
    auto* text = new KitText(title, &AppTokens::appBarTitle, bar);
    text->setSingleLine();
    text->setObjectName(QStringLiteral("appBarTitle"));
    row->addWidget(text, 1);
    // The bar becomes the parent of these widgets and deletes them with itself.
    for (QWidget* w : trailing) {
        w->setParent(bar);
        row->addWidget(w);
    }
    return bar;
}

// Hiding takes effect at once; only showing fades. With ms at 200 the opacity is 0.5 after 100 ms,
// as the default easing is linear.
void reveal(QWidget* widget, bool shown, int ms) {
    widget->setVisible(shown);
    if (!shown) return;
    auto* effect = new QGraphicsOpacityEffect(widget);
    // The widget takes ownership of the effect and deletes one set earlier.
    widget->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", widget);
    fade->setDuration(ms);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // The effect goes once the body is opaque: it would keep repainting through an offscreen copy.
    QObject::connect(fade, &QPropertyAnimation::finished, widget, [widget] { widget->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

QVBoxLayout* centredColumn(const PageScroll& scroll, QWidget* context, int spacing) {
    auto* column = new QWidget(scroll.body);
    // The cap is the smaller of the two: a helper value of 1400 gives 1100, one of 900 stays 900.
    // It is read once, when the column is built.
    column->setMaximumWidth(int(std::min(ResponsiveHelper::contentMaxWidth(context), 1100.0)));
    auto* inner = new QVBoxLayout(column);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(spacing);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    // Stretch 100 against 1 on each side gives the column nearly all the width, about 1000 of
    // 1020, until it meets its cap; the side stretches then split the rest and centre it.
    centred->addWidget(column, 100);
    centred->addStretch(1);
    scroll.column->addLayout(centred);
    return inner;
}

// Loading and connection changes always redraw, other store changes only for the given field. One
// update may therefore run redraw several times, so it must bear repeating. Each call adds new
// connections, so call it once per receiver.
void redrawOnStore(TestCategoryStore* store, QWidget* receiver, TestCategoryStore::Field field, std::function<void()> redraw) {
    if (!store) return;
    QObject::connect(store, &TestCategoryStore::isLoadingChanged, receiver, [redraw] { redraw(); });
    QObject::connect(store, &InternetStore::isConnectedChanged, receiver, [redraw] { redraw(); });
    QObject::connect(store, &TestCategoryStore::changed, receiver, [redraw, field](TestCategoryStore::Field changed) {
        if (changed == field) redraw();
    });
}

KitText::StyleFor mutedStyle(KitText::StyleFor base) { return restyled(std::move(base), 0, &AppTokens::muted); }

KitText::StyleFor toneStyle(KitText::StyleFor base, MockTone tone) { return restyled(std::move(base), 0, mock_tone_colors::role(tone)); }

}  // namespace mock_view_parts

TappableRow::TappableRow(QString accessibleName, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)) {
    setAccessibleName(accessibleName);
    // Without an action the row is plain content, so the keyboard skips it and the cursor stays an
    // arrow.
    if (!onTap_) setFocusPolicy(Qt::NoFocus);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TappableRow::tap() {
    if (onTap_) onTap_();
}

// The row's children draw themselves; over them only a faint wash while hovered and the ring
// while focused from the keyboard.
void TappableRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the ring is not clipped at the edge: a 200 by 48 row gives a box of
    // 198 by 46.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (hovered() && onTap_) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.04));
        p.drawRoundedRect(box, 10, 10);
    }
    paintFocusRing(p, box, 10);
}
