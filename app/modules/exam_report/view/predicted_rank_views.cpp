/*
 * Builds the two predicted-rank blocks: a summary with an optional extrapolation banner, and a
 * card with one row per year. The ranges, zones and their colours arrive ready in OverviewContent;
 * nothing is computed from the score here. The year card is split between a layout and a paint
 * event: yearGrid places a transparent band widget and hands it to GridCard, which paints the
 * gradient behind it from the band's current geometry. The layout margins and the painted box must
 * therefore stay in step.
 */
#include "app/modules/exam_report/view/predicted_rank_views.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"

using namespace report_view_parts;

namespace predicted_rank_views {
namespace {

// Fixed colours that do not follow the theme. fromRgba reads the top byte as alpha, so the leading
// FF is needed to keep them opaque.
const QColor kOrange = QColor::fromRgba(0xFFFF9800);
const QColor kDeepOrange = QColor::fromRgba(0xFFE65100);
const QColor kBlue = QColor::fromRgba(0xFF1565C0);
const QColor kBlueLight = QColor::fromRgba(0xFF42A5F5);

// The grid card: surface fill, border and light shadow, with a blue gradient band on top.
class GridCard : public QWidget {
public:
    explicit GridCard(QWidget* parent) : QWidget(parent) {}
    // Set by yearGrid and owned by Qt as a child of this card. While it is null only the plain
    // card is painted.
    QWidget* band = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        BoxDecoration d = AppTokens::cardDecoration(this);
        d.radius = 12;
        // The shadow is drawn inside the widget's own rectangle, since a widget cannot paint
        // outside it. The visible box is therefore inset by the shadow's extent on all four sides.
        const double m = DecorationPainter::shadowExtent(d.shadows);
        const QRectF box = QRectF(rect()).adjusted(m, m, -m, -m);
        DecorationPainter::paintBox(p, box, d);
        if (!band) return;
        QPainterPath clip;
        // Same box and radius as the card, so the gradient follows its rounded top corners. The
        // band's lower edge stays straight, because the clip is rounded only at the corners of the
        // whole card.
        clip.addRoundedRect(box, 12, 12);
        p.setClipPath(clip);
        QLinearGradient g(box.topLeft(), QPointF(box.right(), box.top() + band->height()));
        g.setColorAt(0, kBlue);
        g.setColorAt(1, kBlueLight);
        // Painted after the card, or the surface fill would cover it. The fill starts at the box's
        // edge and not at the band's, because the layout margin is rounded up and would leave a
        // sliver. QRect::bottom() is the last row inside, hence the + 1: with the box at 3.5 and a
        // band at y 4 that is 44 high, bottom() is 47 and the fill runs from 3.5 to 48.
        p.fillRect(QRectF(box.left(), box.top(), box.width(), band->geometry().bottom() + 1 - box.top()), g);
    }
};

QWidget* predBox(const OverviewContent::RankBox& b, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface, {}, 12, parent);
    box->setAccessibleName(b.label + QStringLiteral(": ") + b.value);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    col->setSpacing(Space::s2);
    col->addWidget(line(b.label, textStyle(500, 10.5, &AppTokens::muted), box));
    // The colour is optional; a box without one shows its value in the muted theme colour.
    auto* value = line(b.value, b.color ? fixedStyle(900, 18, *b.color) : textStyle(900, 18, &AppTokens::muted), box);
    value->setObjectName(QStringLiteral("predValue"));
    col->addWidget(value);
    return box;
}

QWidget* banner(const OverviewContent::Banner& b, QWidget* parent) {
    auto* box = new TintBox(kit_color::fixed(kOrange), 0.10, 0.5, 12, parent);
    box->setObjectName(QStringLiteral("extrapolationBanner"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    col->setSpacing(Space::s6);
    col->addWidget(new TintPill(QStringLiteral("EXTRAPOLATED"), kDeepOrange, TintPill::Style{9.5, 800, 0.15, 0.4}, box), 0, Qt::AlignLeft);
    // Built once and used twice, so the visible text and the accessible name of the box cannot
    // drift apart.
    const QString text = QStringLiteral("Your score %1 → %2 on VOVA-DU scale. All numbers below use this extrapolated basis.").arg(b.raw, b.scaled);
    auto* t = new KitText(text, textStyle(500, 12, &AppTokens::ink2), box);
    t->setObjectName(QStringLiteral("bannerText"));
    col->addWidget(t);
    box->setAccessibleName(text);
    return box;
}

QWidget* gridRow(const OverviewContent::YearRow& y, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setAccessibleName(QStringLiteral("%1: %2, %3").arg(y.label, y.range, y.zone));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    h->setSpacing(Space::s8);
    // The cells use stretches of 5, 4 and 3, the same in each row, which lines the columns up
    // although every row has its own layout. Of 360 px left after margins and gaps they get 150,
    // 120 and 90, as long as no cell needs more.
    h->addWidget(line(y.label, textStyle(600, 12.5, &AppTokens::ink), row), 5);
    auto* range = line(y.range, fixedStyle(800, 13, y.color), row);
    range->setAlignment(Qt::AlignCenter);
    range->setObjectName(QStringLiteral("yearRange"));
    h->addWidget(range, 4);
    // The holder takes the column's share of the width, while the stretch inside it pushes the
    // pill to the right at its natural size. Added to the row directly, the pill itself would be
    // given the column's width.
    auto* pillHolder = new QWidget(row);
    auto* ph = new QHBoxLayout(pillHolder);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addStretch(1);
    auto* pill = new TintPill(y.zone, y.color, TintPill::Style{9.5, 800, 0.12, 0.35}, pillHolder);
    pill->setObjectName(QStringLiteral("yearZone"));
    ph->addWidget(pill);
    h->addWidget(pillHolder, 3);
    return row;
}

}  // namespace

QWidget* summaryHeader(const OverviewContent& c, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("predictiveSummary"));
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);
    // The banner is dereferenced only when present; without it the summary box moves to the top of
    // the holder.
    if (c.banner) col->addWidget(banner(*c.banner, holder));
    auto* box = new TintBox(&AppTokens::accent, 0.06, 0.20, 12, holder);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    inner->setSpacing(Space::s8);
    auto* title = new QHBoxLayout;
    title->setSpacing(Space::s6);
    title->addWidget(new KitIconView(QStringLiteral("workspace_premium"), 16, &AppTokens::accent, box));
    title->addWidget(line(QStringLiteral("Predicted across 5 years"), textStyle(700, 13, &AppTokens::accent), box), 1);
    inner->addLayout(title);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(Space::s8);
    // Equal stretches give the boxes the same width whatever the length of their values.
    for (const auto& b : c.summary) boxes->addWidget(predBox(b, box), 1);
    inner->addLayout(boxes);
    col->addWidget(box);
    return holder;
}

QWidget* yearGrid(const QList<OverviewContent::YearRow>& years, const QString& pillLabel, QWidget* parent) {
    auto* card = new GridCard(parent);
    card->setObjectName(QStringLiteral("predictiveYearGrid"));
    // Layout margins are whole pixels, so the extent is rounded up: 3.5 becomes 4, and no child
    // reaches into the shadow. The paint event insets its box by the extent of the card
    // decoration's shadows, so a change of shadow there has to be matched here.
    const int m = int(std::ceil(DecorationPainter::shadowExtent(AppTokens::shadow1(card))));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(m, m, m, m);
    col->setSpacing(0);
    auto* band = new QWidget(card);
    // The band has no background of its own; this pointer lets the card paint the gradient that
    // shows through it.
    card->band = band;
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    bandRow->setSpacing(Space::s8);
    auto* crown = new KitIconView(QStringLiteral("workspace_premium"), 18, nullptr, band);
    // White whatever the theme, because the gradient behind it is fixed too.
    crown->setFixedColor(Qt::white);
    bandRow->addWidget(crown);
    bandRow->addWidget(line(QStringLiteral("Predictive NEET SS Ranking"), fixedStyle(700, 14, Qt::white), band), 1);
    bandRow->addWidget(new TintPill(pillLabel, Qt::white, TintPill::Style{10, 700, 0.2, 0.6}, band));
    col->addWidget(band);
    for (int i = 0; i < years.size(); ++i) {
        // Rules go between rows only: three years give two rules. An empty list leaves just the
        // band and the disclaimer.
        if (i > 0) {
            auto* rule = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::border(o), 0.5); }, {}, 0, card);
            rule->setFixedHeight(1);
            col->addWidget(rule);
        }
        col->addWidget(gridRow(years[i], card));
    }
    auto* footer = new QWidget(card);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s12);
    footerRow->setSpacing(Space::s4);
    // Kept at the top so that it stays level with the first line when the text beside it wraps.
    footerRow->addWidget(line(QStringLiteral("Disclaimer:"), textStyle(700, 11, &AppTokens::muted), footer), 0, Qt::AlignTop);
    footerRow->addWidget(new KitText(QStringLiteral("Estimate based on past NEET SS surgical-group data ± 100–200 ranks. Guidance only."),
                                     textStyle(500, 11, &AppTokens::muted), footer), 1);
    col->addWidget(footer);
    return card;
}

}  // namespace predicted_rank_views
