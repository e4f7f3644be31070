/*
 * Draws one answer as a single pressable tile and colours it by the verdict handed in at
 * construction. The look never changes afterwards, so showing a verdict means building a new tile;
 * only the active flag can be switched later. The badge, trailing icon, fill and edge each derive
 * their colours from that same look, and the child widgets are made transparent to the mouse so
 * that presses and hover belong to the tile.
 */
#include "app/modules/error_book/view/quiz_option_tile.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/styled_text.h"

namespace {
constexpr double kTileRadius = 10;
}  // namespace

QuizOptionTile::QuizOptionTile(const QString& letter, const QString& text, double fontSize, Look look, std::function<void()> onPick, QWidget* parent)
    : Tappable(parent), look_(look), onPick_(std::move(onPick)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    column_->setSpacing(Space::s4);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    // A correct answer is marked whether or not it was picked; a wrong one only if it was. With B
    // picked and C correct, B gets the danger colours, C the success colours, and A and D stay
    // neutral.
    const bool correct = look.revealed && look.correct, wrong = look.revealed && look.picked && !look.correct;
    // Colours are given as functions of the object instead of fixed values, so they are looked up
    // from the tokens when needed. Radius 13 on a 26 by 26 box makes the badge a circle.
    auto* badge = new RoundedBox(
        [correct, wrong](const QObject* o) { return correct ? AppTokens::success(o) : wrong ? AppTokens::danger(o) : AppTokens::surface3(o); }, {}, 13, this);
    badge->setFixedSize(26, 26);
    auto* badgeColumn = new QVBoxLayout(badge);
    badgeColumn->setContentsMargins(0, 0, 0, 0);
    auto* key = namedText(letter, [correct, wrong](const QObject* o) {
                                           return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(correct || wrong ? QColor(Qt::white) : AppTokens::ink2(o));
                                       }, badge, QStringLiteral("optionLetter"));
    key->setAlignment(Qt::AlignCenter);
    badgeColumn->addWidget(key);
    row->addWidget(badge, 0, Qt::AlignTop);
    SmartContent::Props props;
    props.text = text;
    props.fontSize = fontSize;
    props.primaryInk = true;
    auto* content = new SmartContent(props, ContentEnv{ImageLoader::of(this), nullptr}, this);
    content->setObjectName(QStringLiteral("optionText"));
    row->addWidget(content, 1);
    if (correct || wrong)
        row->addWidget(new KitIconView(correct ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 20, correct ? &AppTokens::success : &AppTokens::danger, this), 0,
                       Qt::AlignTop);
    column_->addLayout(row);
}

// The flag starts true whatever the look says: a revealed tile goes on taking presses until its
// owner calls setActive(false).
void QuizOptionTile::setActive(bool active) {
    active_ = active;
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void QuizOptionTile::tap() {
    if (active_ && onPick_) onPick_();
}

// The pieces inside leave the pointer to the tile, so a press anywhere on it picks the answer.
void QuizOptionTile::childEvent(QChildEvent* event) {
    // ChildPolished comes after the child is constructed, unlike ChildAdded, so its own children
    // can be found by then. It is also sent for widgets added later through column().
    if (event->type() == QEvent::ChildPolished)
        if (auto* w = qobject_cast<QWidget*>(event->child())) {
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The event reaches only the direct parent, so deeper widgets have to be looked up
            // here.
            for (QWidget* inner : w->findChildren<QWidget*>()) inner->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    Tappable::childEvent(event);
}

// The correct case is tested first, so a pick that was right gets the success colour and the
// second test is left with wrong picks. Hover shows only on an active tile without a verdict.
// edge() keeps the same order.
QColor QuizOptionTile::fill() const {
    if (look_.revealed && look_.correct) return AppTokens::successSoft(this);
    if (look_.revealed && look_.picked) return AppTokens::dangerSoft(this);
    return hovered() && active_ ? AppTokens::surface2(this) : AppTokens::surface(this);
}

QColor QuizOptionTile::edge() const {
    if (look_.revealed && look_.correct) return AppTokens::success(this);
    if (look_.revealed && look_.picked) return AppTokens::danger(this);
    return AppTokens::border(this);
}

void QuizOptionTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half of the stroke would fall outside the widget and be
    // clipped. A revealed tile with a 2 px edge is inset by 1, an open one with a 1 px edge by
    // 0.5.
    const double inset = outlineWidth() / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(QPen(edge(), outlineWidth()));
    p.setBrush(fill());
    p.drawRoundedRect(box, kTileRadius, kTileRadius);
    // The last argument grows with the edge: 2 on an open tile, 3 on a revealed one.
    paintInnerFocusRing(p, box, kTileRadius, outlineWidth() + 1);
}
