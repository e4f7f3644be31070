/*
 * Draws a card with a student's course through a test series: a header, a chart of marks, a chart
 * of ranks and a short summary. The figures and most of the texts come from series_trajectory, and
 * the code here arranges and paints them. The constructor builds everything once from the rows and
 * returns early when they give no trajectory, leaving the card hidden and without a layout.
 * paintEvent() relies on that, taking a missing layout as the sign that there is nothing to frame.
 * Both charts use the same painter, which works out its points from the current size on each
 * paint.
 */
#include "app/modules/rank_list/view/series_trajectory_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/rank_list/store/series_trajectory.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_box.h"

namespace {
namespace series_trajectory_view {

// The card's own tones, the same in every theme.
const QColor kTrajectorySuccess = QColor::fromRgba(0xFF2E7D32);
const QColor kTrajectorySuccessSoft = QColor::fromRgba(0xFFE8F5E9);
const QColor kTrajectoryDecline = QColor::fromRgba(0xFFB23507);
const QColor kTrajectoryRank = QColor::fromRgba(0xFF7A4DC9);

// Zero counts as success, so an unchanged score or rank gets the green tone. The value must be
// signed so that more is better.
QColor trajectoryTone(double value) { return value >= 0 ? kTrajectorySuccess : kTrajectoryDecline; }

// A null `name` leaves the label without an object name.
KitText* trajectoryText(const QString& text, KitText::StyleFor style, const char* name, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    if (name) t->setObjectName(QString::fromLatin1(name));
    return t;
}

TextStyle trajectoryCaption(const QObject* o, int weight, QColor color) { return AppTokens::base(o, weight, 12, color); }

// Figures of even width, so a start and an end, or the summary values, line up as numbers.
TextStyle trajectoryFigures(TextStyle s) {
    s = s.withTabularFigures();
    return s;
}

// The chart's labels stay at 10 px whatever the reader's text size: they are placed by the
// plot's own geometry (14 above a point, 18 from the bottom), which a larger text would overrun.
QFont trajectoryChartFont(const QObject* o, int weight) {
    QFont f = AppTokens::base(o, weight, 10).font;
    f.setPixelSize(10);
    return f;
}

// label                         start → end  [pill]
QWidget* chartTitle(const QString& label, const QString& start, const QString& end, double change, const QString& prefix, const QString& suffix,
                    const char* name, QWidget* parent) {
    // `start` and `end` arrive as finished texts, which lets the rank title put a "#" before its
    // numbers. The pill's colour follows the sign of `change` alone, so the rank title passes the
    // ranks gained, positive when the rank got better, and not the plain difference.
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(name));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s6);
    line->addWidget(trajectoryText(label, [](const QObject* o) { return trajectoryCaption(o, 700, AppTokens::muted(o)); }, nullptr, row), 1);
    line->addWidget(trajectoryText(start + QStringLiteral(" → ") + end, [](const QObject* o) { return trajectoryFigures(trajectoryCaption(o, 700, AppTokens::ink2(o))); },
                                   "chartRange", row));
    const QColor tone = trajectoryTone(change);
    // The tone is captured by value here and in the pill's text, because both style functions can
    // run after this function has returned.
    auto* pill = new TintBox([tone](const QObject*) { return tone; }, 0.15, 0.0, 6, row);
    auto* pillLine = new QHBoxLayout(pill);
    pillLine->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
    pillLine->addWidget(trajectoryText(series_trajectory::pillText(change, prefix, suffix), [tone](const QObject* o) { return AppTokens::base(o, 800, 10, tone); },
                                       "chartPill", pill));
    line->addWidget(pill, 0, Qt::AlignVCenter);
    return row;
}

// label                                   value
QWidget* statRow(const QString& label, const QString& value, std::optional<QColor> colour, const char* name, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(name));
    // Keeps the text on the row as well, so it can be read without looking for the label inside.
    row->setProperty("statValue", value);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(trajectoryText(label, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, nullptr, row), 1);
    // Without a colour of its own the value falls back to the ink token, looked up each time the
    // style is worked out and not when the row is built.
    line->addWidget(trajectoryText(value, [colour](const QObject* o) { return trajectoryFigures(AppTokens::base(o, 800, 14, colour.value_or(AppTokens::ink(o)))); },
                                   "statValue", row));
    return row;
}

// A line chart 120 high: the area under the line, the line, a dot per point with its label
// above and its axis label below.
class LineChartPainter : public QWidget {
public:
    // Both label lists are matched to the values by index. They may be shorter than the values;
    // points beyond their end are drawn without a label.
    LineChartPainter(QList<double> values, series_trajectory::ChartScale scale, QColor line, QStringList pointLabels, QStringList axisLabels,
                     QWidget* parent)
        : QWidget(parent), values_(std::move(values)), scale_(scale), line_(line), points_(std::move(pointLabels)), axis_(std::move(axisLabels)) {
        // The drawing counts from this height: the area's base is at 120 - 22 = 98 and the axis
        // labels start at 120 - 18 = 102, which keeps them below it.
        setFixedHeight(120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const double w = width(), h = height();
        const QList<QPointF> pts = series_trajectory::chartPoints(values_, scale_, w, h);
        if (pts.isEmpty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The area starts on the base under the first point, passes through every point and comes
        // back down under the last. The stroke is a path of its own, so the pen draws the line
        // without the sides and the base.
        QPainterPath area(QPointF(pts.first().x(), h - 22));
        QPainterPath stroke(pts.first());
        for (const QPointF& pt : pts) area.lineTo(pt);
        for (qsizetype i = 1; i < pts.size(); ++i) stroke.lineTo(pts[i]);
        area.lineTo(pts.last().x(), h - 22);
        area.closeSubpath();
        p.fillPath(area, kit_color::at(line_, 0.10));
        p.setPen(QPen(line_, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(stroke);
        const QFont pointFont = trajectoryChartFont(this, 800);
        const QFont axisFont = trajectoryChartFont(this, 600);
        for (qsizetype i = 0; i < pts.size(); ++i) {
            // Needed on every pass, since the labels of the point before leave the pen in their
            // text colour, which would outline this dot.
            p.setPen(Qt::NoPen);
            p.setBrush(line_);
            p.drawEllipse(pts[i], 4.5, 4.5);
            p.setBrush(Qt::white);
            // The white centre of radius 2 on a dot of radius 4.5 leaves a ring in the line's
            // colour.
            p.drawEllipse(pts[i], 2, 2);
            const auto label = [&](const QString& text, const QFont& font, const QColor& colour, double top) {
                p.setFont(font);
                p.setPen(colour);
                const double tw = QFontMetricsF(font).horizontalAdvance(text);
                // Centres the text on its point but keeps it inside the chart. With a width of 300
                // and a text 20 wide, a point at x = 0 gives -10, moved to 0, and one at x = 300
                // gives 290, moved to 280. A text wider than the chart starts at 0.
                const double left = std::clamp(pts[i].x() - tw / 2, 0.0, std::max(0.0, w - tw));
                // drawText() places the baseline, so the ascent is added to turn the wanted top
                // edge into one. A point at y = 6 asks for a top of -8, which is raised to 0 so
                // the label is not cut off.
                p.drawText(QPointF(left, std::clamp(top, 0.0, h) + QFontMetricsF(font).ascent()), text);
            };
            if (i < points_.size()) label(points_[i], pointFont, AppTokens::ink(this), pts[i].y() - 14);
            if (i < axis_.size()) label(axis_[i], axisFont, AppTokens::muted(this), h - 18);
        }
    }

private:
    QList<double> values_;
    series_trajectory::ChartScale scale_;
    QColor line_;
    QStringList points_, axis_;
};

// Insets the chart on both sides. Adding the chart to the layout also moves it from the parent it
// was built with to this frame, which then owns it.
QWidget* chartFrame(QWidget* chart, QWidget* parent) {
    auto* frame = new QWidget(parent);
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(Space::s16, 0, Space::s16, 0);
    line->addWidget(chart);
    return frame;
}

}  // namespace series_trajectory_view
}  // namespace

SeriesTrajectoryCard::SeriesTrajectoryCard(const QList<TrendAnalysisModel>& rows, QWidget* parent) : QWidget(parent) {
    using namespace series_trajectory_view;
    namespace st = series_trajectory;
    setObjectName(QStringLiteral("seriesTrajectoryCard"));
    // No trajectory means no card: the fixed height of 0 keeps it from taking up room even if
    // something shows it later.
    const std::optional<st::Trajectory> t = st::of(rows);
    if (!t) {
        setFixedHeight(0);
        setVisible(false);
        return;
    }
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);

    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    const bool up = t->improving;
    auto* square = new TintBox([up](const QObject* o) { return up ? kTrajectorySuccessSoft : AppTokens::accentSoft(o); }, 1.0, 0.0, 10, this);
    square->setFixedSize(36, 36);
    auto* squareLine = new QHBoxLayout(square);
    squareLine->setContentsMargins(0, 0, 0, 0);
    // The icon starts in the accent colour, and only an improving trajectory overrides that with
    // the fixed green. Any other one keeps the flat arrow in accent.
    auto* icon = new KitIconView(up ? QStringLiteral("trending_up") : QStringLiteral("trending_flat"), 20, &AppTokens::accent, square);
    icon->setObjectName(QStringLiteral("trajectoryIcon"));
    if (up) icon->setFixedColor(kTrajectorySuccess);
    squareLine->addWidget(icon, 0, Qt::AlignCenter);
    head->addWidget(square);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Space::s2);
    titles->addWidget(trajectoryText(QStringLiteral("Series Trajectory"), [](const QObject* o) {
        TextStyle s = AppTokens::titleSm(o);
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, nullptr, this));
    titles->addWidget(trajectoryText(st::headerLine(*t), [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); },
                                     "trajectoryHeader", this));
    head->addLayout(titles, 1);
    col->addLayout(head);

    QStringList axis, markLabels, rankLabels;
    // Ranks are read by the index of the marks, so the two lists must be equally long, and not
    // empty for the first() and last() calls below. The attempts are numbered from 1: index 0
    // becomes "E1".
    for (qsizetype i = 0; i < t->marks.size(); ++i) {
        axis << QStringLiteral("E") + QString::number(i + 1);
        markLabels << st::whole(t->marks[i]);
        rankLabels << QStringLiteral("#") + st::whole(t->ranks[i]);
    }
    col->addWidget(chartTitle(QStringLiteral("Score over attempts"), st::whole(t->marks.first()), st::whole(t->marks.last()), t->change, QString(),
                              QString(), "scoreTitle", this));
    // The scale's second value is 0 for scores, while the rank chart passes rankBottom. The last
    // flag is set only for ranks, where the lower number is the better one.
    col->addWidget(chartFrame(new LineChartPainter(t->marks, {t->scoreTop, 0, false}, kTrajectorySuccess, markLabels, axis, this), this));
    // Adds only what is missing on top of the column's own spacing of s8, so the gap between the
    // two charts comes to s12.
    col->addSpacing(Space::s12 - Space::s8);
    // The plus sign is given for zero and for gains; a loss gets an empty prefix, as a plus before
    // a negative number would read wrongly.
    col->addWidget(chartTitle(QStringLiteral("Rank over attempts (lower is better)"), QStringLiteral("#") + st::whole(t->ranks.first()),
                              QStringLiteral("#") + st::whole(t->ranks.last()), t->ranksGained, t->ranksGained >= 0 ? QStringLiteral("+") : QString(),
                              QStringLiteral(" ranks gained"), "rankTitle", this));
    col->addWidget(chartFrame(new LineChartPainter(t->ranks, {t->rankTop, t->rankBottom, true}, kTrajectoryRank, rankLabels, axis, this), this));

    auto* summary = new TintBox(&AppTokens::surface2, 1.0, 0.0, 12, this);
    summary->setObjectName(QStringLiteral("trajectorySummary"));
    auto* sum = new QVBoxLayout(summary);
    sum->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    sum->setSpacing(Space::s6);
    auto* sumHead = new QHBoxLayout;
    sumHead->setSpacing(Space::s6);
    sumHead->addWidget(new KitIconView(QStringLiteral("insights"), 16, &AppTokens::accent, summary));
    sumHead->addWidget(trajectoryText(QStringLiteral("Trajectory summary"), [](const QObject* o) {
        TextStyle s = AppTokens::base(o, 800, 12, AppTokens::accent(o));
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
        return s;
    }, nullptr, summary), 1);
    sum->addLayout(sumHead);
    sum->addWidget(statRow(QStringLiteral("Avg improvement"), st::averageText(*t), trajectoryTone(t->average), "statAverage", summary));
    sum->addWidget(statRow(QStringLiteral("Ranks gained"), st::ranksGainedText(*t), trajectoryTone(t->ranksGained), "statRanks", summary));
    // The projection is a level and not a change, so it has no good or bad sign to colour and is
    // shown in plain ink.
    sum->addWidget(statRow(QStringLiteral("Projected next score"), st::projectedText(*t), std::nullopt, "statProjected", summary));
    col->addWidget(summary);
}

// A 16-px rounded surface with a 1-px border.
void SeriesTrajectoryCard::paintEvent(QPaintEvent*) {
    // An empty card returned from its constructor before it made a layout, so it must not paint a
    // frame either.
    if (!layout()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // The pen is centred on the path, so the half-pixel inset keeps the whole 1-px border inside:
    // a card 100 wide has its path from 0.5 to 99.5. Without it the outer half of the border would
    // be cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
