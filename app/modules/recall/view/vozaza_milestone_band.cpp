/*
 * Builds the whole band once, in its constructor, from a milestone and a streak count; it stores
 * neither and has no refresh, so a changed streak needs a new band. The milestone's single RGB
 * value colours the wash, border, badge and label.
 */
#include "app/modules/recall/view/vozaza_milestone_band.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/styled_text.h"

VozazaMilestoneBand::VozazaMilestoneBand(const vozaza_figures::Milestone& milestone, int streak, QWidget* parent)
    : RoundedBox(kit_color::fixed(kit_color::at(QColor::fromRgb(milestone.rgb), 0.18)), kit_color::fixed(kit_color::at(QColor::fromRgb(milestone.rgb), 0.4)),
                 14, parent) {
    setObjectName(QStringLiteral("statsMilestone"));
    setFillEnd(&AppTokens::surface);
    // This form of fromRgb ignores alpha bits, so the colour is opaque.
    const QColor colour = QColor::fromRgb(milestone.rgb);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    // White reads on every milestone colour, in both themes.
    auto* badge = new RoundedBox(kit_color::fixed(colour), {}, kBadgeSide / 2.0, this);
    badge->setObjectName(QStringLiteral("statsMilestoneBadge"));
    // The radius is half this side, 27 for 54, so the badge is a circle only while its size stays
    // fixed.
    badge->setFixedSize(kBadgeSide, kBadgeSide);
    auto* icon = new KitIconView(milestone.icon, 28, [](const QObject*) { return QColor(Qt::white); }, badge);
    icon->setObjectName(QStringLiteral("statsMilestoneIcon"));
    (new QVBoxLayout(badge))->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->addWidget(namedText(
        milestone.label, [colour](const QObject* c) { return recall_parts::tone(AppTokens::titleSm(c), colour, 800); }, this,
        QStringLiteral("statsMilestoneLabel")));
    texts->addWidget(recall_parts::caption(QString::number(streak) + QStringLiteral("-day streak unlocked"), this));
    const QString next = vozaza_figures::nextMilestoneLine(streak);
    // An empty line gets no widget, so the column has no blank row.
    if (!next.isEmpty()) {
        auto* line = recall_parts::caption(next, this, true);
        line->setObjectName(QStringLiteral("statsMilestoneNext"));
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);
}
