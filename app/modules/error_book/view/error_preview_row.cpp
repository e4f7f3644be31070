/*
 * Draws one entry of a group as a single button, and derives the marks shown on it from the
 * entry's score and streak. The static helpers turn a preview into a dot, a colour and a glyph;
 * the constructor uses them for the child widgets and for the accessible name. The children only
 * display: clicks and hover belong to the row, which paints its own background and calls the
 * stored callback when tapped.
 */
#include "app/modules/error_book/view/error_preview_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_store.h"
#include "app/modules/error_book/store/error_card_rules.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {
// Shared by the hover fill and the focus ring, so that both follow the same corners.
constexpr double kPreviewRadius = 8;
}  // namespace

// The band comes from the store, as it does in priorityColour(), so the dot and the strip agree
// for any score. Whatever is neither "high" nor "medium" falls through to green.
QString ErrorPreviewRow::priorityDot(qint64 score) {
    const QString band = ErrorBookStore::priorityBand(score);
    if (band == QLatin1String("high")) return QStringLiteral("🔴");
    if (band == QLatin1String("medium")) return QStringLiteral("🟡");
    return QStringLiteral("🟢");
}

QColor ErrorPreviewRow::priorityColour(qint64 score) {
    const QString band = ErrorBookStore::priorityBand(score);
    if (band == QLatin1String("high")) return QColor(0xE7, 0x6F, 0x51);
    if (band == QLatin1String("medium")) return QColor(0xD9, 0x77, 0x06);
    return QColor(0x05, 0x96, 0x69);
}

// The glyph rule works on a full entry, so a temporary one is filled with the two fields a preview
// offers. The entry's other fields keep their defaults, which matters if the rule ever comes to
// read more of them.
QString ErrorPreviewRow::streakGlyph(const GroupedErrorPreview& preview) {
    ErrorBookEntry entry;
    entry.isGraduated = preview.isGraduated;
    entry.retryStreak = preview.retryStreak;
    return error_card_rules::streakGlyph(entry);
}

// An entry with id "Q12", a medium score and a streak of two gives "Q12 🟡 ●●○". Without an id the
// line starts at the dot, with no leading space.
QString ErrorPreviewRow::headLine(const GroupedErrorPreview& preview) {
    QStringList parts;
    if (!preview.mcqDisplayId.isEmpty()) parts << preview.mcqDisplayId;
    parts << priorityDot(preview.priorityScore) << streakGlyph(preview);
    return parts.join(QLatin1Char(' '));
}

ErrorPreviewRow::ErrorPreviewRow(const GroupedErrorPreview& preview, bool compact, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)), stripHeight_(compact ? 28 : 40) {
    setObjectName(QStringLiteral("previewRow"));
    const QString stem = error_card_rules::stemPreview(error_book_parts::plain(preview.questionText));
    setAccessibleName(headLine(preview) + QStringLiteral(", ") + stem);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s6, Space::s6, Space::s8, Space::s6);
    row->setSpacing(Space::s8);
    const qint64 score = preview.priorityScore;
    // The score is captured by value, because the colour function is kept by the strip while the
    // preview is only a reference held by the caller.
    auto* strip = new RoundedBox([score](const QObject*) { return priorityColour(score); }, nullptr, 2, this);
    strip->setObjectName(QStringLiteral("previewStrip"));
    strip->setFixedSize(3, stripHeight_);
    row->addWidget(strip, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    // The id in bold, the dot and glyph after it in the plain caption.
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    if (!preview.mcqDisplayId.isEmpty())
        head->addWidget(namedText(preview.mcqDisplayId, error_book_parts::bold(&AppTokens::caption), this, QStringLiteral("previewId")));
    head->addWidget(namedText(priorityDot(score) + QLatin1Char(' ') + streakGlyph(preview), &AppTokens::caption, this,
                              QStringLiteral("previewMarks")));
    head->addStretch(1);
    texts->addLayout(head);
    KitText* text = namedText(stem, &AppTokens::caption, this, QStringLiteral("previewStem"));
    text->setMaxLines(2);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, this), 0, Qt::AlignVCenter);
    // The row is the button: its pieces leave the pointer to it.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ErrorPreviewRow::tap() {
    if (onTap_) onTap_();
}

void ErrorPreviewRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    // At rest the fill is transparent, so the surface behind the row shows through.
    p.setBrush(hovered() ? AppTokens::surface2(this) : QColor(Qt::transparent));
    p.drawRoundedRect(box, kPreviewRadius, kPreviewRadius);
    paintFocusRing(p, box, kPreviewRadius);
}
