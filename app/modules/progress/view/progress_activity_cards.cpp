// Study activity, the weekly chart, the four content cards with their strips, the loading
// skeleton and the error view.
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/progress/view/progress_card_parts.h"
#include "app/modules/progress/view/progress_cards.h"
#include "app/modules/progress/view/progress_content.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_skeleton.h"

namespace {
namespace progress_activity_detail {

using progress_parts::alpha;
using progress_parts::text;

// The fixed violet of the videos card, the same in every skin.
const QColor kVideoViolet(0x7B, 0x70, 0xF1);

// The cast comes before the division, so 3 of 12 gives 0.25 and not an integer 0. A count past its
// total, such as 15 of 12, is held at 1, and a total below 1 gives 0 without dividing.
double fraction(qint64 a, qint64 b) { return b >= 1 ? std::clamp(double(a) / double(b), 0.0, 1.0) : 0.0; }

// Shows the counts as they are: 15 of 12 reads "15 / 12" while the bar from fraction() stops at
// full.
QString outOf(qint64 a, qint64 b) { return QStringLiteral("%1 / %2").arg(a).arg(b); }

// What a row's delta column says when the change has no percentage (nothing the week before).
const QString kNoChange = QStringLiteral("—");

// One row of the activity card: label, value, and the delta column.
QWidget* activityRow(const QString& label, const QString& value, const QString& fallback, std::optional<int> delta, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* r = progress_parts::row(w, Space::s8);
    // The label takes the spare width and the delta column has a fixed one, so the values end at
    // the same place in every row of the card.
    r->addWidget(text(label, 500, 13, &AppTokens::ink2, w), 1);
    r->addWidget(text(value, 700, 13, &AppTokens::ink, w));
    auto* right = new QWidget(w);
    right->setFixedWidth(76);
    auto* rr = progress_parts::row(right, Space::s4);
    rr->addStretch(1);
    // An absent delta and a delta of 0 are different cases: 0 means an unchanged week and gets the
    // flat arrow with its text, while an absent one gets the fallback alone.
    if (delta) {
        // The delta is a whole number, so "at least 1" means any rise: 12 gives the success tone
        // and the upward arrow, -5 the danger tone and the downward one. The icon below repeats
        // the same tests and has to change together with this line.
        const auto tone = *delta >= 1 ? &AppTokens::success : *delta < 0 ? &AppTokens::danger : &AppTokens::muted;
        rr->addWidget(new KitIconView(*delta >= 1 ? QStringLiteral("trending_up") : *delta < 0 ? QStringLiteral("trending_down")
                                                                                                : QStringLiteral("trending_flat"),
                                      14, tone, right));
        auto* t = text(progress_content::deltaText(*delta), 700, 11, tone, right);
        t->setObjectName(QStringLiteral("delta"));
        rr->addWidget(t);
    } else {
        rr->addWidget(text(fallback, 500, 11, &AppTokens::muted, right));
    }
    r->addWidget(right);
    return w;
}

// The weekly bars: one column per day, bottom-aligned in 90, the weekday letter under each.
// Today (the last day) in the full warning tone with an ink letter, active days at 60 %, quiet
// days muted at 20 %.
class ActivityBars : public QWidget {
public:
    ActivityBars(QList<progress_records::DailyActivityPoint> days, QWidget* parent) : QWidget(parent), days_(std::move(days)) {
        // 90 for the bars and 20 for the letters. paintEvent relies on the same split: the bars
        // stand on y = 90 and the letters fill 92 to 110.
        setFixedHeight(90 + 20);
        setAccessibleName(QStringLiteral("Activity per day"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Starting at 1 keeps the scale's top above zero when every day scores 0.
        int top = 1;
        for (const auto& d : days_) top = std::max(top, progress_content::dayScore(d));
        // An empty list would otherwise divide by zero here; the loop below then draws nothing.
        const double slot = double(width()) / std::max<qsizetype>(1, days_.size());
        for (int i = 0; i < days_.size(); ++i) {
            const int score = progress_content::dayScore(days_[i]);
            const double h = progress_content::barHeight(score, top);
            // Today is found by position and not by date, so the list has to run from the oldest
            // day to the newest.
            const bool today = i == days_.size() - 1;
            const QColor c = today ? AppTokens::warning(this) : score > 0 ? alpha(AppTokens::warning(this), 0.6) : alpha(AppTokens::muted(this), 0.2);
            // Seven days in a width of 350 give slots of 50, where 60 % would be 30 and the cap
            // makes it 22, set in by 14. In a width of 210 the slot is 30 and the bar 18, set in
            // by 6.
            const double w = std::min(22.0, slot * 0.6);
            // y grows downwards, so the top edge is the baseline minus the height.
            const QRectF bar(slot * i + (slot - w) / 2, 90 - h, w, h);
            // Must be set again for each bar, because the letter of the previous day leaves its
            // own pen on the painter.
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(bar, 4, 4);
            TextStyle s = AppTokens::caption(this);
            s.font.setWeight(today ? QFont::ExtraBold : QFont::Normal);
            p.setFont(s.font);
            p.setPen(today ? AppTokens::ink(this) : AppTokens::muted(this));
            p.drawText(QRectF(slot * i, 92, slot, 18), Qt::AlignCenter, progress_content::weekdayInitial(days_[i].date));
        }
    }

private:
    QList<progress_records::DailyActivityPoint> days_;
};

// The mock trajectory's sparkline. Sketch: the area under the line in the tone at 18 %, the
// line 2 wide with round caps and joins, a dot of 3.2 at the last point.
class Sparkline : public QWidget {
public:
    // The tone is a finished colour chosen when the widget is built, whereas ActivityBars asks
    // AppTokens on each paint.
    Sparkline(QList<double> values, QColor tone, QWidget* parent) : QWidget(parent), values_(std::move(values)), tone_(tone) {
        setFixedHeight(44);
        setAccessibleName(QStringLiteral("Mock accuracy trend"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Worked out on each paint from the current size, so the line follows a resize.
        const QList<QPointF> pts = progress_cards::sparklinePoints(values_, width(), height());
        // first() and last() below need at least one point.
        if (pts.isEmpty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The line starts at the first point, the area on the bottom edge straight below it. The
        // area then climbs to the first point, follows the line, drops to the bottom under the
        // last point and closes. With a single value it has no width, and the dot is what remains
        // to be seen.
        QPainterPath line(pts.first()), area(QPointF(pts.first().x(), height()));
        for (int i = 1; i < pts.size(); ++i) line.lineTo(pts[i]);
        for (const QPointF& pt : pts) area.lineTo(pt);
        area.lineTo(pts.last().x(), height());
        area.closeSubpath();
        // The tint is painted first so that the line and the dot lie on top of it.
        p.fillPath(area, alpha(tone_, 0.18));
        p.setPen(QPen(tone_, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(line);
        // Without this the line's pen, 2 wide, would also outline the dot and take its radius from
        // 3.2 to 4.2.
        p.setPen(Qt::NoPen);
        p.setBrush(tone_);
        p.drawEllipse(pts.last(), 3.2, 3.2);
    }

private:
    QList<double> values_;
    QColor tone_;
};

QColor predictionTone(const std::optional<progress_records::MockPrediction>& p, const QObject* c) {
    using T = progress_records::PredictionTone;
    // No prediction and a tone outside the three cases below both give the accent colour.
    if (!p) return AppTokens::accent(c);
    switch (p->tone) {
    case T::celebrate: return AppTokens::success(c);
    case T::nudge: return AppTokens::warning(c);
    case T::concern: return AppTokens::danger(c);
    default: return AppTokens::accent(c);
    }
}

// Two colours are at work here: the direction decides that of the arrow and its wording, while
// `tone`, chosen by the caller from the prediction, colours the sparkline and the rank pill. A
// rising line can therefore stand under a concerned prediction.
QWidget* trajectoryStrip(const progress_records::MockTrajectory& t, QColor tone, QWidget* parent) {
    using D = progress_records::TrajectoryDirection;
    QVBoxLayout* col = nullptr;
    auto* box = progress_parts::raisedBox(parent, &col);
    box->setObjectName(QStringLiteral("trajectoryStrip"));
    const D dir = t.trajectory.direction;
    const auto dirTone = dir == D::improving ? &AppTokens::success : dir == D::declining ? &AppTokens::danger : &AppTokens::muted;
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s6);
    top->addWidget(new KitIconView(dir == D::improving ? QStringLiteral("trending_up") : dir == D::declining ? QStringLiteral("trending_down")
                                                                                                             : QStringLiteral("trending_flat"),
                                   16, dirTone, box));
    top->addWidget(text(progress_content::directionText(dir), 700, 12, dirTone, box));
    // Left out only at exactly 0; a falling slope has its text too.
    if (t.trajectory.slope != 0) top->addWidget(text(progress_content::slopeText(t.trajectory.slope), 500, 12, &AppTokens::muted, box));
    top->addStretch(1);
    // Tests whether a projection is present and not its size, so a projected 0 still reads "Next
    // ~0%".
    if (t.trajectory.projectedNext) top->addWidget(text(QStringLiteral("Next ~%1%").arg(*t.trajectory.projectedNext), 700, 12, &AppTokens::muted, box));
    col->addLayout(top);
    QList<double> values;
    // The points are spread evenly in the order of the series; the time between two mocks plays no
    // part in the drawing.
    for (const auto& point : t.series) values.push_back(point.accuracyPct);
    col->addWidget(new Sparkline(values, tone, box));
    if (t.prediction) {
        auto* r = new QHBoxLayout;
        r->addWidget(progress_parts::pill(QStringLiteral("AIR ") + t.prediction->display(), tone, box));
        // The note says where the rank comes from. With a stored rank it names the latest paper;
        // without one, an accuracy of 62 gives "Estimate from your 62% accuracy."
        r->addWidget(text(!t.prediction->storedRank.isEmpty() ? QStringLiteral("Stored prediction from latest paper.")
                                                              : QStringLiteral("Estimate from your %1% accuracy.").arg(t.prediction->accuracyPct),
                          500, 11, &AppTokens::muted, box), 1);
        col->addLayout(r);
    }
    return box;
}

// A pill tinted with the sentiment: the value in it, bold, then the label, muted.
QWidget* stat(const QString& label, const QString& value, const QColor& tone, QWidget* parent) {
    // The colour is copied into both functions, because they can be called for painting after the
    // reference passed in here has ended.
    auto* chip = new RoundedBox([tone](const QObject*) { return alpha(tone, 0.12); }, {}, 12, parent);
    chip->setObjectName(QStringLiteral("correlationStat"));
    // Spoken with the label first, as in "Correlation: 0.46", although the chip shows the value
    // first.
    chip->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* r = progress_parts::row(chip, Space::s6);
    r->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
    r->addWidget(new KitText(value, [tone](const QObject* c) { return AppTokens::base(c, 800, 12, tone); }, chip));
    r->addWidget(text(label, 500, 11, &AppTokens::muted, chip));
    return chip;
}

QWidget* correlationStrip(const progress_records::NotesCorrelation& c, QWidget* parent) {
    const QString s = progress_content::sentiment(c.overall);
    // A sentiment other than "helping" or "hurting" falls to the accent tone, and the icon below
    // makes the same three-way choice.
    const auto tone = s == QLatin1String("helping") ? &AppTokens::success : s == QLatin1String("hurting") ? &AppTokens::danger : &AppTokens::accent;
    const QString icon = s == QLatin1String("helping") ? QStringLiteral("thumb_up") : s == QLatin1String("hurting") ? QStringLiteral("warning_amber")
                                                                                                                    : QStringLiteral("insights");
    QVBoxLayout* col = nullptr;
    auto* box = progress_parts::raisedBox(parent, &col);
    box->setObjectName(QStringLiteral("correlationStrip"));
    auto* top = new QHBoxLayout;
    // For "hurting" this icon takes the warning tone, while the chips and the bookmark icons
    // further down keep the danger tone.
    top->addWidget(new KitIconView(icon, 16, s == QLatin1String("hurting") ? &AppTokens::warning : tone, box));
    top->addWidget(text(c.overall.recommendation, 700, 12, &AppTokens::ink2, box), 1);
    col->addLayout(top);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(Space::s8);
    // KitIconView is given the token function itself, but stat() needs a finished colour, so the
    // function is called here with the parent.
    chips->addWidget(stat(QStringLiteral("Delta"), progress_content::deltaPoints(c.overall.deltaPct), tone(parent), box));
    // Two decimals: 0.4567 is shown as 0.46.
    chips->addWidget(stat(QStringLiteral("Correlation"), QString::number(c.overall.correlationR, 'f', 2), tone(parent), box));
    chips->addStretch(1);
    col->addLayout(chips);
    // The heading belongs to the list, so an empty list drops both.
    if (!c.topToRead.isEmpty()) {
        col->addWidget(text(QStringLiteral("Try reading next"), 600, 11, &AppTokens::muted, box));
        for (const auto& rowData : c.topToRead) {
            auto* r = new QHBoxLayout;
            r->addWidget(new KitIconView(QStringLiteral("bookmark_add"), 14, tone, box));
            auto* name = text(rowData.topicName, 700, 12, &AppTokens::ink, box);
            // The topic name is the part that gives way in a narrow row: it keeps to one line and
            // takes the spare width, and the property marks that cutting it is accepted. The
            // figures after it stay readable.
            name->setSingleLine();
            name->setProperty("textMayBeCut", true);
            r->addWidget(name, 1);
            // An accuracy of 45 and a coverage of 60 read "45% MCQ · 60% read"; the percent signs
            // without a number after them are kept as text.
            r->addWidget(text(QStringLiteral("%1% MCQ · %2% read").arg(rowData.mcqAccuracyPct).arg(rowData.readingCoveragePct), 500, 11,
                              &AppTokens::muted, box));
            col->addLayout(r);
        }
    }
    return box;
}

// Uses the surface, border and 16 spacing of a card, with a square and a short line where a header
// would be and three lines of different widths for the content.
QWidget* skeletonCard(QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* r = new QHBoxLayout;
    r->addWidget(new SkeletonBlock(36, 36, SkeletonBlock::Shape::rectangle, card));
    r->addWidget(new SkeletonLine(12, 120, 6, card));
    r->addStretch(1);
    col->addLayout(r);
    col->addWidget(new SkeletonLine(16, 90, 6, card));
    col->addWidget(new SkeletonLine(10, 160, 5, card));
    col->addWidget(new SkeletonLine(8, SkeletonLine::kInfinite, 4, card));
    return card;
}

}  // namespace progress_activity_detail
}  // namespace

namespace progress_cards {

// Scales the values to the box, with y growing downwards and a margin of 4 above and below. For
// 50, 60 and 70 in a box of 100 by 44, the range is 20 and the usable height 36, so the points are
// (0, 40), (50, 22) and (100, 4). The margin also leaves room for the dot of radius 3.2 that
// Sparkline draws on the last point.
QList<QPointF> sparklinePoints(const QList<double>& values, double w, double h) {
    QList<QPointF> out;
    const int n = values.size();
    // Has to come before the minimum and maximum are read, as an empty list has neither.
    if (n == 0) return out;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    double range = *hi - *lo;
    // Equal values would divide by zero; with a range of 1 they lie flat along the bottom margin.
    // It also keeps small differences small: 60.0 to 60.2 rises by a fifth of the usable height
    // and does not fill it.
    if (range < 1) range = 1;
    // A single value is placed at x = 0, since n - 1 would be a division by zero.
    for (int i = 0; i < n; ++i) out.push_back({n == 1 ? 0.0 : i * w / (n - 1), h - 4 - (values[i] - *lo) / range * (h - 8)});
    return out;
}

QWidget* studyActivity(const progress_records::ActivitySummary& a, QWidget* parent) {
    namespace d = progress_activity_detail;
    const QString title = QStringLiteral("Study Activity");
    // Looks at the current week alone, so a student who was active only in the week before gets
    // the preview too. One answered question or one minute of study is enough for the real card.
    if (a.week.questionsAnswered + a.week.mocksTaken + a.week.videosWatched + a.week.timeSpentMinutes < 1) {
        auto* preview = new QWidget;
        auto* col = new QVBoxLayout(preview);
        col->setContentsMargins(0, 0, 0, 0);
        for (const char* label : {"MCQs practised", "Mock exams", "Videos watched", "Study time"})
            col->addWidget(d::activityRow(QLatin1String(label), QStringLiteral("—"), QStringLiteral("—"), std::nullopt, preview));
        auto* card = progress_parts::comingSoon(
            QStringLiteral("bar_chart"), AppTokens::success(parent), title,
            QStringLiteral("Once you start practising MCQs, taking mocks or watching videos, this card shows your weekly rhythm vs the previous week."),
            preview, parent);
        // The preview carries the same object name as the real card, so a lookup by name works in
        // both states.
        card->setObjectName(QStringLiteral("studyActivity"));
        return card;
    }
    auto* card = new progress_parts::Card(parent);
    card->setObjectName(QStringLiteral("studyActivity"));
    card->body()->addWidget(progress_parts::header(QStringLiteral("bar_chart"), AppTokens::success(parent), title,
                                                   QStringLiteral("This week vs last 7 days"), nullptr, card));
    // Each row has its own optional delta, so a dash in one row can stand beside percentages in
    // the others.
    card->body()->addWidget(d::activityRow(QStringLiteral("MCQs practised"), QString::number(a.week.questionsAnswered), d::kNoChange, a.deltas.questionsAnsweredPct, card));
    card->body()->addWidget(d::activityRow(QStringLiteral("Mock exams"), QString::number(a.week.mocksTaken), d::kNoChange, a.deltas.mocksTakenPct, card));
    card->body()->addWidget(d::activityRow(QStringLiteral("Videos watched"), QString::number(a.week.videosWatched), d::kNoChange, a.deltas.videosWatchedPct, card));
    // The time is worded by minutesText, where the rows above print plain counts.
    card->body()->addWidget(d::activityRow(QStringLiteral("Study time"), progress_parts::minutesText(a.week.timeSpentMinutes), d::kNoChange,
                                           a.deltas.timeSpentMinutesPct, card));
    return card;
}

QWidget* weeklyChart(const progress_records::ActivitySummary& a, int fallbackStreak, QWidget* parent) {
    namespace d = progress_activity_detail;
    const QString title = QStringLiteral("Weekly activity");
    // The test is whether days were sent, not whether they hold activity: seven quiet days still
    // give the real card with its muted bars.
    if (a.dailySeries.isEmpty()) {
        QList<progress_records::DailyActivityPoint> rising;
        // Sample days for the preview: the second field climbs 2, 4 and so on to 14, the last two
        // are zero and the date is left empty.
        for (int i = 1; i <= 7; ++i) rising.push_back({QString(), i * 2, 0, 0});
        auto* card = progress_parts::comingSoon(
            QStringLiteral("timeline"), AppTokens::warning(parent), title,
            QStringLiteral("Bar chart of activity per day across MCQs, mocks and videos. Helps spot quiet days and protect your streak."),
            new d::ActivityBars(rising, nullptr), parent);
        card->setObjectName(QStringLiteral("weeklyChart"));
        return card;
    }
    auto* card = new progress_parts::Card(parent);
    card->setObjectName(QStringLiteral("weeklyChart"));
    card->body()->addWidget(progress_parts::header(QStringLiteral("timeline"), AppTokens::warning(parent), title,
                                                   QStringLiteral("Last 7 days — bar size = combined activity"), nullptr, card));
    card->body()->addWidget(new d::ActivityBars(a.dailySeries, card));
    const bool active = std::any_of(a.dailySeries.begin(), a.dailySeries.end(), [](const auto& p) { return progress_content::dayScore(p) > 0; });
    // The summary's own streak wins when it is at least 1: 3 with a fallback of 5 gives 3, and 0
    // with a fallback of 5 gives 5. The result decides the icon's colour; streakLine is handed
    // both numbers.
    const int streak = a.streakDays >= 1 ? a.streakDays : fallbackStreak;
    auto* foot = new QHBoxLayout;
    // Shape and colour answer different questions: the shape shows whether a day in the series had
    // activity, the colour whether there is a streak. An active week without a streak has the
    // flame in the muted tone.
    foot->addWidget(new KitIconView(active ? QStringLiteral("local_fire_department") : QStringLiteral("whatshot"), 16,
                                    streak >= 1 ? &AppTokens::warning : &AppTokens::muted, card));
    auto* line = d::text(progress_content::streakLine(a.streakDays, fallbackStreak), 700, 12, &AppTokens::ink, card);
    line->setObjectName(QStringLiteral("streakLine"));
    foot->addWidget(line, 1);
    // This count comes from the week's totals and not from the days drawn above, and a quiet week
    // leaves it out.
    if (active) foot->addWidget(d::text(QStringLiteral("%1 Qs this week").arg(a.week.questionsAnswered), 500, 12, &AppTokens::muted, card));
    card->body()->addLayout(foot);
    return card;
}

// Three live rows, two of them fed by a pair of counters that gives both the text and the bar. The
// accuracy row takes its bar from `accuracy`, so 73 fills 0.73, but its words depend on
// questionsDone: after the first question even an accuracy of 0 is shown as "0%".
QWidget* mcqBank(const progress_math::Counters& c, int accuracy, QWidget* parent) {
    namespace d = progress_activity_detail;
    auto* card = new progress_parts::Card(parent);
    card->setObjectName(QStringLiteral("mcqBank"));
    card->body()->addWidget(progress_parts::header(QStringLiteral("fact_check"), AppTokens::accent(parent), QStringLiteral("MCQ Bank"), {}, nullptr, card));
    card->body()->addWidget(progress_parts::liveRow(QStringLiteral("Questions practised"), AppTokens::accent(parent),
                                                    d::outOf(c.questionsDone, c.questionsTotal), d::fraction(c.questionsDone, c.questionsTotal), card));
    // The server's MCQ accuracy over every judged answer, the hero's Knowledge figure.
    card->body()->addWidget(progress_parts::liveRow(QStringLiteral("Accuracy"), AppTokens::success(parent),
                                                    c.questionsDone < 1 ? QStringLiteral("No data yet") : QStringLiteral("%1%").arg(accuracy),
                                                    std::clamp(accuracy / 100.0, 0.0, 1.0), card));
    // Sets are counted apart from questions, so this bar can differ widely from the first one.
    card->body()->addWidget(progress_parts::liveRow(QStringLiteral("Sets attempted"), AppTokens::accent(parent), d::outOf(c.setsDone, c.setsTotal),
                                                    d::fraction(c.setsDone, c.setsTotal), card));
    // Its live rows are the whole card: what the platform does not send yet is not announced to
    // the student (the topic breakdown has its own card on this page).
    return card;
}

QWidget* mockExams(const progress_math::Counters& c, int mocksAttempted, const progress_records::MockTrajectory& t, QWidget* parent) {
    namespace d = progress_activity_detail;
    auto* card = new progress_parts::Card(parent);
    card->setObjectName(QStringLiteral("mockExams"));
    // The pill shows `mocksAttempted` as passed in; it is not the sum of the two rows below and
    // need not agree with it.
    card->body()->addWidget(progress_parts::header(QStringLiteral("timer"), AppTokens::danger(parent), QStringLiteral("Mock Exams"), {},
                                                   progress_parts::pill(QStringLiteral("%1 taken").arg(mocksAttempted), AppTokens::danger(parent), nullptr),
                                                   card));
    card->body()->addWidget(progress_parts::liveRow(QStringLiteral("NEET SS attempted"), AppTokens::danger(parent), d::outOf(c.neetSsDone, c.neetSsTotal),
                                                    d::fraction(c.neetSsDone, c.neetSsTotal), card));
    card->body()->addWidget(progress_parts::liveRow(QStringLiteral("INI SS-ET attempted"), AppTokens::accent(parent),
                                                    d::outOf(c.inissEtDone, c.inissEtTotal), d::fraction(c.inissEtDone, c.inissEtTotal), card));
    // The strip depends on the series, so a prediction that comes without one is not shown. The
    // check also means that the sparkline has at least one value to draw.
    if (!t.series.isEmpty())
        card->body()->addWidget(d::trajectoryStrip(t, d::predictionTone(t.prediction, parent), card));
    else
        card->body()->addWidget(progress_parts::phase2Strip(
            QStringLiteral("Take your first mock and the score trajectory chart + AIR prediction will surface here automatically."), card));
    return card;
}

QWidget* notes(const progress_math::Counters& c, const progress_records::NotesCorrelation& correlation, QWidget* parent) {
    namespace d = progress_activity_detail;
    auto* card = new progress_parts::Card(parent);
    card->setObjectName(QStringLiteral("notes"));
    card->body()->addWidget(progress_parts::header(QStringLiteral("menu_book"), AppTokens::success(parent), QStringLiteral("Notes"), {}, nullptr, card));
    card->body()->addWidget(progress_parts::liveRow(QStringLiteral("Chapters completed"), AppTokens::success(parent), d::outOf(c.notesDone, c.notesTotal),
                                                    d::fraction(c.notesDone, c.notesTotal), card));
    // Decides only the lower part of the card; the chapters row above is there in both cases.
    if (correlation.hasUsefulData())
        card->body()->addWidget(d::correlationStrip(correlation, card));
    else
        card->body()->addWidget(progress_parts::phase2Strip(
            QStringLiteral("Practise MCQs across a few topics and read some chapters — the Notes-vs-MCQ correlation strip appears here once we have enough data."),
            card));
    return card;
}

QWidget* videos(const progress_math::Counters& c, QWidget* parent) {
    namespace d = progress_activity_detail;
    auto* card = new progress_parts::Card(parent);
    card->setObjectName(QStringLiteral("videos"));
    card->body()->addWidget(progress_parts::header(QStringLiteral("play_circle_outline"), d::kVideoViolet, QStringLiteral("Videos"), {}, nullptr, card));
    // Here and in the row below the violet is passed as a finished colour and not looked up in
    // AppTokens.
    card->body()->addWidget(progress_parts::liveRow(QStringLiteral("Lectures completed"), d::kVideoViolet, d::outOf(c.videosDone, c.videosTotal),
                                                    d::fraction(c.videosDone, c.videosTotal), card));
    // Text and bar use the same minutes: 90 of 360 fills a quarter. With no total the bar stays
    // empty, while the text still words both numbers.
    card->body()->addWidget(progress_parts::liveRow(QStringLiteral("Watch time"), d::kVideoViolet,
                                                    progress_parts::minutesText(c.watchedMinutes) + QStringLiteral(" / ") +
                                                        progress_parts::minutesText(c.totalMinutes),
                                                    d::fraction(c.watchedMinutes, c.totalMinutes), card));
    return card;
}

// Placeholder for the whole page: a circle with three centred lines, then four blank cards.
QWidget* skeleton(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("progressSkeleton"));
    // The placeholder has no wording of its own, so this name tells a screen reader what is going
    // on.
    w->setAccessibleName(QStringLiteral("Loading your progress"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s24);
    col->setSpacing(Space::s16);
    col->addWidget(new SkeletonBlock(104, 104, SkeletonBlock::Shape::circle, w), 0, Qt::AlignHCenter);
    col->addWidget(new SkeletonLine(18, 200, 6, w), 0, Qt::AlignHCenter);
    col->addWidget(new SkeletonLine(12, 160, 6, w), 0, Qt::AlignHCenter);
    col->addWidget(new SkeletonLine(12, 120, 6, w), 0, Qt::AlignHCenter);
    for (int i = 0; i < 4; ++i) col->addWidget(progress_activity_detail::skeletonCard(w));
    // Takes the height left over, so the shapes keep their spacing at the top of a tall window.
    col->addStretch(1);
    return w;
}

QWidget* errorState(const QString& message, std::function<void()> onRetry, QWidget* parent) {
    namespace d = progress_activity_detail;
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("progressError"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(Space::s12);
    // This stretch and the one after the button share the spare height, which centres the content
    // vertically.
    col->addStretch(1);
    // A corner radius of 36 is half of the 72 side set below, which makes the box a circle; the
    // two numbers have to change together.
    auto* circle = new RoundedBox([](const QObject* c) { return progress_parts::alpha(AppTokens::danger(c), 0.12); }, {}, 36, w);
    circle->setFixedSize(72, 72);
    auto* cl = new QVBoxLayout(circle);
    cl->addWidget(new KitIconView(QStringLiteral("cloud_off"), 32, &AppTokens::danger, circle), 0, Qt::AlignCenter);
    col->addWidget(circle, 0, Qt::AlignHCenter);
    auto* title = d::text(QStringLiteral("Couldn't load your progress"), 700, 17, &AppTokens::ink, w);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    // An empty message still leaves the student with advice. ProgressStore sets its message
    // together with the error flag and clears both when a load starts.
    auto* body = d::text(message.isEmpty() ? QStringLiteral("Please check your connection and try again.") : message, 500, 13, &AppTokens::muted, w);
    body->setObjectName(QStringLiteral("errorMessage"));
    body->setAlignment(Qt::AlignCenter);
    col->addWidget(body);
    // The callback is moved into the button, so `onRetry` must not be used after this. The named
    // fields have to stay in the order in which the button's options declare them. The store's
    // message tells the student to tap Retry, so that wording and this label belong together.
    auto* retry = new CustomButton({.onTap = std::move(onRetry), .text = QStringLiteral("Retry"), .height = 44, .width = 160,
                                    .icon = QStringLiteral("refresh"), .backgroundColor = &AppTokens::accent, .textColor = &AppTokens::onAccent},
                                   w);
    retry->setObjectName(QStringLiteral("retry"));
    retry->setAccessibleName(QStringLiteral("Retry"));
    col->addWidget(retry, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return w;
}

}  // namespace progress_cards
