/*
 * Builds the card that sets a student's accuracy on a topic beside the platform average and the
 * top 10 % threshold. make() decides whether there is a card at all, and the constructor then
 * reads the same PeerComparison twice: markers() feeds the painted scale and legend() the line of
 * texts under it. The two treat an absent figure differently, since the scale falls back to an end
 * value where the legend drops or rewords the entry. PeerScale keeps its markers and works out
 * their places through markerX() on each paint, so a resize needs no new data. Colours travel as
 * ColorRole functions that are called with the painting widget, not as finished colours.
 */
#include "app/widgets/insight_cards/peer_comparison_card.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_flow_layout.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_text.h"

namespace {
namespace peer_comparison_card_detail {

// The 38-unit scale: a 6-unit track 16 units from the top across the width, and the markers,
// each a 28-wide column of label / dot (or dot / label) centred on its percentage.
//   Avg
//  ──●────────●──────────●──
//           YOU       Top 10%
class PeerScale : public QWidget {
public:
    PeerScale(QList<PeerComparisonCard::Marker> markers, QWidget* parent) : QWidget(parent), markers_(std::move(markers)) {
        // The height is fixed because the vertical offsets in paintEvent are absolute units; only
        // the width may grow, and the markers spread with it.
        setFixedHeight(38);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setObjectName(QStringLiteral("PeerScale"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        // The track goes first so that the dots painted later lie on top of it.
        p.drawRoundedRect(QRectF(0, 16, width(), 6), 3, 3);
        const QFont font = AppTokens::base(this, 800, 9).font;
        const double labelHeight = QFontMetricsF(font).height();
        for (const auto& m : markers_) {
            const double x = PeerComparisonCard::markerX(m.percent, width());
            // Every marker is 28 wide; only the emphasised one is centred on its x.
            const double column = 28;
            const double left = x - (m.emphasised ? 14 : 12);
            // The emphasised dot is 12 wide, so it starts (28 - 12) / 2 = 8 into its column, which
            // is x - 14 + 8 = x - 6, and ends at x + 6.
            const double dot = m.emphasised ? 12 : 8;
            const QColor colour = m.colour(this);
            double dotTop = 0;
            QRectF labelBox;
            // A label above is as tall as its font, like the labels below, so that its
            // descenders ("g") are not cut off; the dot follows it after a 4-unit gap.
            if (m.labelAbove) {
                labelBox = QRectF(left - 10, 0, column + 20, labelHeight);
                dotTop = labelHeight + 4;
            } else {
                // With the label below, the emphasised dot runs from 10 + 4 = 14 to 26 and so
                // covers the track at 16 to 22; its label starts at 28. A plain dot would run from
                // 12 to 20 with its label at 22.
                dotTop = (m.emphasised ? 10 : 8) + 4;
                labelBox = QRectF(left - 10, dotTop + dot + 2, column + 20, labelHeight);
            }
            const QRectF dotBox(left + (column - dot) / 2, dotTop, dot, dot);
            p.setBrush(colour);
            // The pen must be set again for each marker, because the label of the previous one
            // left it in that marker's colour. The 2-unit ring in the surface colour sets the
            // emphasised dot off from the track and from dots beneath it.
            p.setPen(m.emphasised ? QPen(AppTokens::surface(this), 2) : Qt::NoPen);
            p.drawEllipse(dotBox);
            // Text is drawn with the pen, not the brush, so the colour moves to the pen only after
            // the dot is done.
            p.setPen(colour);
            p.setFont(font);
            p.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop, m.label);
        }
    }

private:
    QList<PeerComparisonCard::Marker> markers_;
};

// The label text is the key and must match legend() to the letter: the scale's "YOU" would not
// match here. Everything else, "Platform" included, gets the muted colour, which is also that of
// the "Avg" marker.
ColorRole legendColour(const QString& label) {
    if (label == QLatin1String("You")) return [](const QObject* c) { return AppTokens::accent(c); };
    if (label == QLatin1String("Top 10%")) return [](const QObject* c) { return AppTokens::success(c); };
    return [](const QObject* c) { return AppTokens::muted(c); };
}

class LegendDot : public QWidget {
public:
    LegendDot(ColorRole colour, QWidget* parent) : QWidget(parent), colour_(std::move(colour)) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour_(this));
        p.drawEllipse(QRectF(rect()));
    }

private:
    ColorRole colour_;
};

// ● Label: value
QWidget* legendItem(const PeerComparisonCard::LegendItem& item, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("LegendItem"));
    // The label and value are two separate text widgets, so the item itself carries the joined
    // wording, such as "Platform: 54.0%".
    w->setAccessibleName(item.label + QStringLiteral(": ") + item.value);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    ColorRole colour = legendColour(item.label);
    // Dimming comes after the choice by label and overrides it, so a "You" without an accuracy
    // loses its accent colour. Its dot is fainter still, at half strength.
    if (item.dimmed) colour = [](const QObject* c) { return AppTokens::muted(c); };
    ColorRole dotColour = colour;
    if (item.dimmed) dotColour = [](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.5); };
    row->addWidget(new LegendDot(dotColour, w));
    row->addWidget(new KitText(item.label + QStringLiteral(": "), [](const QObject* c) { return insight_style::caption(c, 600, AppTokens::muted(c)); }, w));
    // The colour is captured by value because the local is gone when this function returns, while
    // the style function may be called later.
    row->addWidget(new KitText(item.value, [colour](const QObject* c) { return insight_style::caption(c, 800, colour(c)); }, w));
    return w;
}

}  // namespace peer_comparison_card_detail
}  // namespace

// At a width of 300, 25 % gives 25 / 100 * 300 = 75. With 0.0 as the first argument, std::max also
// returns 0 for a percentage that is not a number, because the comparison with it is false.
double PeerComparisonCard::markerX(double percent, double width) { return std::max(0.0, percent / 100.0 * width); }

// A missing threshold is placed at 100 and a missing average at 0, so these two markers are
// present for any input. "YOU" has no fallback and is left out. It comes last so that it is
// painted over the others when they meet.
QList<PeerComparisonCard::Marker> PeerComparisonCard::markers(const question_insights::PeerComparison& peers) {
    QList<Marker> out;
    out.append({QStringLiteral("Top 10%"), peers.top10PctThreshold.value_or(100.0), [](const QObject* c) { return AppTokens::success(c); }, false, false});
    out.append({QStringLiteral("Avg"), peers.platformAvgPct.value_or(0.0), [](const QObject* c) { return AppTokens::muted(c); }, false, true});
    // This tests presence, not value: an accuracy of 0 still gets its marker at the left end.
    if (peers.userAccuracyPct)
        out.append({QStringLiteral("YOU"), *peers.userAccuracyPct, [](const QObject* c) { return AppTokens::accent(c); }, true, false});
    return out;
}

// "You" is present in every case, either with its accuracy or with a fixed dimmed text; no
// attempts are counted here. The other two appear only when the server gave a figure, and a figure
// of 0 counts as given.
QList<PeerComparisonCard::LegendItem> PeerComparisonCard::legend(const question_insights::PeerComparison& peers) {
    QList<LegendItem> out;
    if (peers.userAccuracyPct)
        out.append({QStringLiteral("You"), insight_format::fixed(*peers.userAccuracyPct, 1) + QLatin1Char('%'), false});
    else
        out.append({QStringLiteral("You"), QStringLiteral("< 5 attempts"), true});
    if (peers.platformAvgPct) out.append({QStringLiteral("Platform"), insight_format::fixed(*peers.platformAvgPct, 1) + QLatin1Char('%'), false});
    if (peers.top10PctThreshold) out.append({QStringLiteral("Top 10%"), insight_format::fixed(*peers.top10PctThreshold, 1) + QLatin1Char('%'), false});
    return out;
}

// The tests run left to right, so nothing is dereferenced before it is known to exist. The private
// constructor relies on them: it reads the topic without asking whether there is one. Trimming
// serves the blank test only, and the topic is shown as it came.
PeerComparisonCard* PeerComparisonCard::make(const std::optional<question_insights::PeerComparison>& peers, QWidget* parent) {
    if (!peers || !peers->hasData || !peers->topic || peers->topic->trimmed().isEmpty()) return nullptr;
    return new PeerComparisonCard(*peers, parent);
}

PeerComparisonCard::PeerComparisonCard(const question_insights::PeerComparison& peers, QWidget* parent) : InsightCardFrame(parent) {
    using namespace peer_comparison_card_detail;
    setObjectName(QStringLiteral("PeerComparisonCard"));
    // The widgets are made as children of the one that owns the body layout, so Qt deletes them
    // together with the card.
    QWidget* box = body()->parentWidget();
    auto* topic = new KitText(QStringLiteral("on ") + *peers.topic, [](const QObject* c) { return AppTokens::caption(c); }, box);
    topic->setObjectName(QStringLiteral("PeerTopic"));
    topic->setSingleLine();
    addHeader(QStringLiteral("groups"), QStringLiteral("How You Compare"), topic);
    body()->addSpacing(8);
    body()->addWidget(new PeerScale(markers(peers), box));
    body()->addSpacing(8);
    auto* legendBox = new QWidget(box);
    legendBox->setObjectName(QStringLiteral("PeerLegend"));
    auto* flow = new InsightFlowLayout(12, 4, legendBox);
    // The flow layout keeps the order of insertion, so the cohort text must be added after this
    // loop to stay last. Legend entries that do not fit move to a further line, with 12 units
    // between items and 4 between lines.
    for (const LegendItem& item : legend(peers)) flow->addWidget(legendItem(item, legendBox));
    auto* cohort = new KitText(QStringLiteral("cohort: ") + QString::number(peers.cohortSize),
                               [](const QObject* c) { return AppTokens::base(c, 500, 10, AppTokens::muted(c), 1.4); }, legendBox);
    cohort->setObjectName(QStringLiteral("PeerCohort"));
    flow->addWidget(cohort);
    body()->addWidget(legendBox);
}
