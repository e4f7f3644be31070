/*
 * Lays out one choice as child widgets and paints the tile itself underneath them. The highlight
 * flag is fixed at construction, where it picks the icon colours, and is read again on painting
 * for the fill and the edge. The base class supplies the hover state and the focus ring, and
 * activation arrives through tap(), which passes it to the stored callback.
 */
#include "app/modules/error_book/view/scope_option_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace {
constexpr int kScopeIconBox = 40;
constexpr double kScopeTileRadius = 14;

// Shared by title and subtitle, so each keeps the height of one line however long its text is.
KitText* scopeOptionLine(const QString& text, KitText::StyleFor style, QWidget* parent, const QString& name) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setObjectName(name);
    t->setMaxLines(1);
    t->setProperty("textMayBeCut", true);
    return t;
}
}  // namespace

ScopeOptionTile::ScopeOptionTile(const QString& title, const QString& subtitle, const QString& icon, bool highlighted, std::function<void()> onTap,
                                 QWidget* parent)
    : Tappable(parent), highlighted_(highlighted), onTap_(std::move(onTap)) {
    // A screen reader gets both lines as one name, such as "This mock only, Mock 4"; without a
    // subtitle the comma is left out too.
    setAccessibleName(subtitle.isEmpty() ? title : title + QStringLiteral(", ") + subtitle);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    auto* iconBox = highlighted ? new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.18); }, {}, 10, this)
                                : new RoundedBox([](const QObject* o) { return AppTokens::surface2(o); }, {}, 10, this);
    iconBox->setObjectName(QStringLiteral("scopeOptionIconBox"));
    iconBox->setFixedSize(kScopeIconBox, kScopeIconBox);
    auto* boxLayout = new QVBoxLayout(iconBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(new KitIconView(icon, 22, highlighted ? &AppTokens::accent : &AppTokens::ink, iconBox), 0, Qt::AlignCenter);
    row->addWidget(iconBox);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(scopeOptionLine(title, error_book_parts::bold(&AppTokens::body), this, QStringLiteral("scopeOptionTitle")));
    if (!subtitle.isEmpty()) texts->addWidget(scopeOptionLine(subtitle, error_book_parts::muted(&AppTokens::caption), this, QStringLiteral("scopeOptionSubtitle")));
    row->addLayout(texts, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, this));
}

void ScopeOptionTile::tap() {
    // An empty callback is allowed and makes the tile do nothing; calling an empty std::function
    // would throw.
    if (onTap_) onTap_();
}

void ScopeOptionTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the edge inside the
    // widget and sharp. A 200 by 64 tile is outlined from 0.5, 0.5 to 199.5, 63.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kScopeTileRadius, kScopeTileRadius);
    const QColor fill = highlighted_ ? AppTokens::accentSoft(this) : AppTokens::surface(this);
    p.fillPath(shape, fill);
    p.strokePath(shape, QPen(highlighted_ ? kit_color::at(AppTokens::accent(this), 0.40) : AppTokens::border(this), 1));
    // The hover wash is translucent and goes over the finished tile, so both variants keep their
    // own colour beneath it.
    if (hovered()) p.fillPath(shape, kit_color::at(AppTokens::ink(this), 0.04));
    // Drawn last so that neither the fill nor the hover wash covers the ring.
    paintFocusRing(p, box, kScopeTileRadius, fill);
}
