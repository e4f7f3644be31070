/*
 * Turns one chat record into a fixed set of child widgets, all made in the constructor; the record
 * itself is not kept, so a changed chat needs a new tile. The constructor asks kindSquare and
 * pills for the parts that depend on the chat's context and lays them out in a single row. That
 * row then answers the three size queries, while paintEvent draws the background beneath the
 * children. The latest flag is used twice: at construction for the "Continue" line and at each
 * paint for the tint.
 */
#include "app/modules/tutor/view/duzeri_chat_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/tutor/store/duzeri_home_rules.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {
constexpr double kTileRadius = 12;
constexpr int kSquare = 36;

// The unused parameter gives these the same signature as AppTokens::accent, so that a Kind can
// hold a fixed colour or a theme colour in one plain function pointer.
QColor duzeriOrange(const QObject*) { return QColor(0xFB, 0x8C, 0x00); }
QColor duzeriPurple(const QObject*) { return QColor(0x8E, 0x24, 0xAA); }
QColor duzeriTeal(const QObject*) { return QColor(0x00, 0x89, 0x7B); }
QColor duzeriIndigo(const QObject*) { return QColor(0x39, 0x49, 0xAB); }
}  // namespace

// The match is exact and case-sensitive. Anything unlisted, the empty string included, falls
// through to the plain chat bubble in the accent, so a new kind of context still gets a valid icon
// and colour.
DuzeriChatTile::Kind DuzeriChatTile::kindOf(const QString& contextKind) {
    if (contextKind == QLatin1String("mcq")) return {QStringLiteral("help_outline"), &AppTokens::accent};
    if (contextKind == QLatin1String("mistake_debrief")) return {QStringLiteral("lightbulb"), &duzeriOrange};
    if (contextKind == QLatin1String("roleplay")) return {QStringLiteral("theater_comedy"), &duzeriPurple};
    if (contextKind == QLatin1String("osce_viva")) return {QStringLiteral("local_hospital"), &duzeriTeal};
    if (contextKind == QLatin1String("topic_deep_dive")) return {QStringLiteral("menu_book"), &duzeriIndigo};
    return {QStringLiteral("chat_bubble_outline"), &AppTokens::accent};
}

DuzeriChatTile::DuzeriChatTile(const DuzeriChat& chat, bool latest, const QDateTime& now, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), latest_(latest), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("duzeriChatTile"));
    setCursor(Qt::PointingHandCursor);
    // Only an empty title is replaced; one made of spaces is shown as it stands. The replacement
    // also goes into the accessible name, which then reads "New chat · " followed by the meta
    // line.
    const QString title = chat.title.isEmpty() ? QStringLiteral("New chat") : chat.title;
    const QString meta = duzeri_home_rules::tileMeta(chat, now);
    setAccessibleName(title + QStringLiteral(" · ") + meta);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(kindSquare(chat.contextKind), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    auto* name = new KitText(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, this);
    name->setObjectName(QStringLiteral("duzeriChatTitle"));
    name->setSingleLine();
    head->addWidget(name);
    if (chat.pinned) {
        auto* pin = new KitIconView(QStringLiteral("push_pin"), 16, &AppTokens::accent, this);
        pin->setObjectName(QStringLiteral("duzeriChatPin"));
        head->addWidget(pin);
    }
    // Takes up the spare width, so the pin stays right beside the title instead of drifting to the
    // far edge.
    head->addStretch(1);
    column->addLayout(head);
    auto* line = new KitText(meta, [](const QObject* c) { return AppTokens::caption(c); }, this);
    line->setObjectName(QStringLiteral("duzeriChatMeta"));
    column->addWidget(line);
    // pills returns null when there is nothing to show, and the column then gets no entry and no
    // extra spacing.
    if (QWidget* tags = pills(chat)) column->addWidget(tags);
    if (latest_) {
        auto* more = new QHBoxLayout;
        more->setSpacing(4);
        auto* label = new KitText(QStringLiteral("Continue"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 700).withColor(AppTokens::accent(c)); }, this);
        label->setObjectName(QStringLiteral("duzeriChatContinue"));
        more->addWidget(label);
        more->addWidget(new KitIconView(QStringLiteral("arrow_forward"), 14, &AppTokens::accent, this));
        more->addStretch(1);
        column->addLayout(more);
    }
    row->addLayout(column, 1);
    // The size methods use row_ without a null check, so it must be set before anything asks the
    // tile for its size.
    row_ = row;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QWidget* DuzeriChatTile::kindSquare(const QString& contextKind) {
    const Kind kind = kindOf(contextKind);
    // Copies the function pointer out, because the box's lambda outlives this call and the local
    // Kind does not.
    const auto colour = kind.colour;
    auto* square = new RoundedBox([colour](const QObject* c) { return kit_color::at(colour(c), 0.12); }, {}, 10, this);
    square->setObjectName(QStringLiteral("duzeriChatKind"));
    square->setFixedSize(kSquare, kSquare);
    auto* icon = new KitIconView(kind.icon, 20, colour, square);
    icon->setObjectName(QStringLiteral("duzeriChatKindIcon_") + kind.icon);
    (new QVBoxLayout(square))->addWidget(icon, 0, Qt::AlignCenter);
    return square;
}

// The topic first, then the subtopic, each on one line; none when both are blank.
QWidget* DuzeriChatTile::pills(const DuzeriChat& chat) {
    QStringList names;
    // The list order fixes the pill order. An absent name and a blank one are both skipped: the
    // topic " Cardiology " with the subtopic "  " gives the single pill "Cardiology".
    for (const std::optional<QString>& name : {chat.contextTopicName, chat.contextSubtopicName})
        if (name && !name->trimmed().isEmpty()) names << name->trimmed();
    if (names.isEmpty()) return nullptr;
    auto* holder = new QWidget(this);
    auto* flow = new ChipFlowLayout(holder, 6);
    for (const QString& name : names) {
        auto* pill = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, &AppTokens::border, 10, holder);
        pill->setObjectName(QStringLiteral("duzeriChatPill"));
        auto* l = new QHBoxLayout(pill);
        l->setContentsMargins(8, 2, 8, 2);
        auto* text = new KitText(name, [](const QObject* c) { return AppTokens::caption(c); }, pill);
        text->setSingleLine();
        l->addWidget(text);
        flow->addWidget(pill);
    }
    return holder;
}

QSize DuzeriChatTile::sizeHint() const { return row_->sizeHint(); }
QSize DuzeriChatTile::minimumSizeHint() const { return row_->minimumSize(); }
// The header reports height-for-width unconditionally, so a row without any wrapping content has
// to fall back to its hint's height here.
int DuzeriChatTile::heightForWidth(int width) const { return row_->hasHeightForWidth() ? row_->heightForWidth(width) : row_->sizeHint().height(); }

void DuzeriChatTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pulled in by one pixel because a pen is centred on the path: half of the outline falls
    // outside the box and would be clipped at the widget's edge. A 300 by 80 tile paints a 298 by
    // 78 box.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (latest_) {
        p.setPen(QPen(kit_color::at(AppTokens::accent(this), 0.35), 1));
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.05));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.03));
    }
    p.drawRoundedRect(box, kTileRadius, kTileRadius);
    // Drawn last, over the fill, and on the same box and radius so that the ring follows the
    // tile's corners.
    paintFocusRing(p, box, kTileRadius);
}
