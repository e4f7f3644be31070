/*
 * Shows one contributor as a rounded card with rank, tier disc, name, detail line and score. The
 * constructor reads everything it needs from the entry and puts it into child widgets, so a
 * changed entry needs a new row. The card behind them is painted by paintEvent, which looks up its
 * colours at each paint. Both places ask highlighted() whether the row stands out, one for the
 * rank's colour and the other for the tint and outline.
 */
#include "app/modules/discussion/view/discussion_leaderboard_row.h"

#include <QHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_contributors.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace dc = discussion_contributors;
namespace dr = discussion_records;

namespace {

// The tier glyph on an accent-tinted disc. The emoji glyphs are drawn as icons of the same
// meaning, since a colour-emoji font is not present on every desktop.
class TierDisc : public QWidget {
public:
    TierDisc(QString glyph, QWidget* parent) : QWidget(parent), glyph_(std::move(glyph)) {
        setFixedSize(36, 36);
        setAccessibleName(glyph_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.10));
        p.drawEllipse(rect());
        // Built once and shared by all discs. A glyph that isn't listed gives an empty icon name,
        // and the code below then draws the glyph itself as text.
        static const QHash<QString, QString> icons{{QStringLiteral("🏆"), QStringLiteral("emoji_events")},
                                                   {QStringLiteral("🥇"), QStringLiteral("workspace_premium")},
                                                   {QStringLiteral("⭐"), QStringLiteral("star")}};
        if (const QString icon = icons.value(glyph_); !icon.isEmpty()) {
            KitIcon::paint(p, QRectF(rect()), icon, AppTokens::accent(this), 20);
            return;
        }
        QFont f = AppTokens::body(this).font;
        f.setPixelSize(16);
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(AppTokens::accent(this));
        p.drawText(rect(), Qt::AlignCenter, glyph_);
    }

private:
    QString glyph_;
};

}  // namespace

// Used for both the visible line and the spoken name, so the two can't drift apart. An entry with
// 12 posts gives the tier word followed by " · 12 posts".
QString DiscussionLeaderboardRow::detailLine(const Json& entry) {
    return dc::tierWord(dc::entryTier(entry)) + QStringLiteral(" · ") + QStringLiteral("%1 posts").arg(dr::count(entry, "post_count"));
}

DiscussionLeaderboardRow::DiscussionLeaderboardRow(int rank, const Json& entry, QWidget* parent)
    : QWidget(parent), rank_(rank), name_(dc::displayName(entry)) {
    setObjectName(QStringLiteral("DiscussionLeaderboardRow"));
    // Copied into the rank's style function, so the rank keeps the colour chosen when the row was
    // built.
    const bool top = highlighted();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    row->setSpacing(Space::s12);
    auto* rankText = new KitText(QStringLiteral("#%1").arg(rank), [top](const QObject* c) {
        return sheet_parts::weighted(AppTokens::body(c).withColor(top ? AppTokens::accent(c) : AppTokens::muted(c)), 800);
    }, this);
    // Short ranks such as "#1" and "#9" take the same width, which keeps the discs below one
    // another from row to row.
    rankText->setMinimumWidth(32);
    row->addWidget(rankText);
    row->addWidget(new TierDisc(dc::tierGlyph(dc::entryTier(entry)), this));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* name = new KitText(name_, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, this);
    name->setSingleLine();
    column->addWidget(name);
    column->addWidget(new KitText(detailLine(entry), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    // The stretch gives this column all the spare width and so pushes the score to the right edge.
    row->addLayout(column, 1);
    row->addWidget(new KitText(QString::number(dr::count(entry, "score")), [](const QObject* c) {
        return sheet_parts::weighted(AppTokens::bodyLg(c).withColor(AppTokens::accent(c)), 800);
    }, this));
    // Joins the texts of the row into one sentence for screen readers; the values fill the places
    // in order, first the rank, then name and detail line, then the score.
    setAccessibleName(QStringLiteral("Rank %1, %2, %3, score %4").arg(rank).arg(name_, detailLine(entry)).arg(dr::count(entry, "score")));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void DiscussionLeaderboardRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that the outline, 1 wide, falls on whole pixels and looks sharp
    // instead of smeared over two.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = AppTokens::accent(this);
    // The surface is filled first for both kinds of row, because the highlight tint has an opacity
    // of only 0.06 and the page would show through it.
    p.setBrush(AppTokens::surface(this));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, 12, 12);
    if (highlighted()) {
        p.setBrush(kit_color::at(accent, 0.06));
        p.setPen(QPen(kit_color::at(accent, 0.4), 1));
    } else {
        // The surface is already there, so the last call adds just the outline for a plain row,
        // and the tint with its outline for a highlighted one.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(AppTokens::border(this), 1));
    }
    p.drawRoundedRect(box, 12, 12);
}
