/*
 * Builds the widgets that show where a student stands on a leaderboard: a sparkline of past marks,
 * a cohort summary with a bar placing the own score beside the average, and a card of predicted
 * rank milestones. The first two are filled once, when they are built, from figures worked out by
 * the rank_standing helpers. The milestone card keeps state instead, and rebuild() turns that
 * state into content by emptying the column and filling it again. Its request waits for the first
 * show and runs as a coroutine, so load() checks that the card still exists and that no newer
 * request has begun before it stores an answer.
 */
#include "app/modules/rank_list/view/rank_standing_views.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/models/user_score.h"
#include "app/services/mock/paper_reach.h"
#include "app/services/mock/rank_prediction_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_box.h"

namespace {
namespace rank_standing_view {

// The values read 0xAARRGGBB, so the leading FF makes each tone opaque. They are fixed colours and
// do not follow the theme, unlike the AppTokens ones.
const QColor kGold = QColor::fromRgba(0xFFEAB308);
const QColor kRise = QColor::fromRgba(0xFF34D399);
const QColor kFall = QColor::fromRgba(0xFFFCA5A5);

// A null `name` leaves the object name unset; a given one lets findChild() pick out the label.
KitText* standText(const QString& text, KitText::StyleFor style, const char* name, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    if (name) t->setObjectName(QString::fromLatin1(name));
    return t;
}

// Passed by address as a style function, so the muted colour is looked up for the object being
// styled and not frozen when the label is built.
TextStyle standMuted(const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }
// `alpha` runs from 0 to 1, the range setAlphaF() takes; left out, the text is fully opaque.
TextStyle standWhite(const QObject* o, int weight, double size, double alpha = 1.0) {
    QColor white(Qt::white);
    white.setAlphaF(alpha);
    return AppTokens::base(o, weight, size, white);
}

// [icon]
// value
// label
QWidget* cohortStat(const QString& icon, const QString& label, const QString& value, std::optional<QColor> tint, const char* name, QWidget* parent) {
    // The label and value are joined into one accessible name, such as "Participants: 42", and the
    // value is also kept as a property, so it can be read from the cell without searching its
    // children.
    auto* cell = new QWidget(parent);
    cell->setObjectName(QString::fromLatin1(name));
    cell->setAccessibleName(label + QStringLiteral(": ") + value);
    cell->setProperty("statValue", value);
    auto* col = new QVBoxLayout(cell);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s2);
    auto* i = new KitIconView(icon, 20, &AppTokens::muted, cell);
    // Without a tint the icon keeps the muted token it was built with; a tint replaces it with one
    // fixed colour.
    if (tint) i->setFixedColor(*tint);
    col->addWidget(i, 0, Qt::AlignHCenter);
    auto* v = standText(value, [](const QObject* o) { return AppTokens::base(o, 700, 16); }, "statValue", cell);
    v->setAlignment(Qt::AlignCenter);
    col->addWidget(v);
    auto* l = standText(label, &standMuted, nullptr, cell);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    return cell;
}

// Only the thickness is fixed, at 1 px; the length is left to the layout that holds the rule.
QWidget* standRule(bool vertical, QWidget* parent) {
    auto* rule = new TintBox(&AppTokens::border, 1.0, 0.0, 0, parent);
    if (vertical) rule->setFixedWidth(1);
    else rule->setFixedHeight(1);
    return rule;
}

}  // namespace rank_standing_view
}  // namespace


// ---- trend ------------------------------------------------------------------------------------

AttemptsSparkline::AttemptsSparkline(rank_standing::Trend trend, QWidget* parent) : QWidget(parent) {
    using namespace rank_standing_view;
    setObjectName(QStringLiteral("attemptsSparkline"));
    // The comma is added only along with a change text, so a trend without one reads as the bare
    // header.
    setAccessibleName(trend.header + (trend.change.isEmpty() ? QString() : QStringLiteral(", ") + trend.change));
    auto* box = new TintBox([](const QObject*) { return QColor(Qt::white); }, 0.12, 0.0, 12, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    col->setSpacing(Space::s6);
    auto* head = new QHBoxLayout;
    // The stretch of 1 gives the header all the spare width, which pushes the change text to the
    // right edge.
    head->addWidget(standText(trend.header, [](const QObject* o) { return standWhite(o, 800, 11, 0.85); }, "trendHeader", box), 1);
    if (!trend.change.isEmpty()) {
        // The tone is chosen here and captured by value, so the style function does not depend on
        // this block's local still being alive when it runs.
        const QColor tone = trend.rising ? kRise : kFall;
        head->addWidget(standText(trend.change, [tone](const QObject* o) { return AppTokens::base(o, 800, 11, tone); }, "trendChange", box));
    }
    col->addLayout(head);
    col->addWidget(new SparkPainter(trend.values, trend.scaleTop, box));
    auto* foot = new QHBoxLayout;
    foot->addWidget(standText(trend.first, [](const QObject* o) { return standWhite(o, 500, 11, 0.8); }, "trendFirst", box), 1);
    auto* last = standText(trend.last, [](const QObject* o) { return standWhite(o, 700, 11); }, "trendLast", box);
    last->setAlignment(Qt::AlignRight);
    foot->addWidget(last);
    col->addLayout(foot);
}

// The scale top is stored as given; points() deals with a top of zero or less, so it need not be
// checked here.
SparkPainter::SparkPainter(QList<double> values, double maxValue, QWidget* parent) : QWidget(parent), values_(std::move(values)), max_(maxValue) {
    setObjectName(QStringLiteral("sparkPainter"));
    setFixedHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Spreads the values evenly over the width and turns them upside down, since y grows downwards. On
// a 200 by 36 canvas with a top of 100, the values 50, 100 and 75 become (0, 18), (100, 0) and
// (200, 9).
QList<QPointF> SparkPainter::points(const QList<double>& values, double maxValue, QSizeF size) {
    QList<QPointF> out;
    // One value makes no line, and n - 1 below would be zero. The empty result tells paintEvent()
    // to draw nothing.
    if (values.size() < 2) return out;
    // A top of zero or less becomes 1, which avoids a division by zero and keeps the bounds of
    // std::clamp in order.
    const double top = maxValue > 0 ? maxValue : 1;
    const qsizetype n = values.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A value outside the scale is drawn on its edge: 120 with a top of 100 lands at y = 0,
        // and a negative value on the bottom.
        const double v = std::clamp(values[i], 0.0, top);
        out << QPointF(size.width() * double(i) / double(n - 1), size.height() - v / top * size.height());
    }
    return out;
}

// The area under the line at 18 % white, the line 1.8 wide, a dot and a faint ring at the end.
void SparkPainter::paintEvent(QPaintEvent*) {
    // The points are worked out anew on each paint from the current size, so the line follows a
    // resize without any stored geometry.
    const QList<QPointF> pts = points(values_, max_, QSizeF(size()));
    if (pts.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath line(pts.first());
    for (qsizetype i = 1; i < pts.size(); ++i) line.lineTo(pts[i]);
    // The area is a copy that is run down to the bottom edge and closed. The line itself must stay
    // open, or the pen would also stroke the sides and the base.
    QPainterPath area = line;
    area.lineTo(pts.last().x(), height());
    area.lineTo(pts.first().x(), height());
    area.closeSubpath();
    p.fillPath(area, QColor(255, 255, 255, 46));
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(pts.last(), 3.5, 3.5);
    // The white brush is still set from the dot; without clearing it the ring would be filled and
    // the dot would grow into a disc of radius 5.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 89), 1.5));
    p.drawEllipse(pts.last(), 5, 5);
}

// ---- cohort -----------------------------------------------------------------------------------

QWidget* newCohortSummary(const QList<UserScore>& rows, std::optional<qint64> myScore, qint64 myRank, QWidget* parent) {
    using namespace rank_standing_view;
    // Every figure on the card comes from this one result, so the bar, its labels and the three
    // cells agree with each other.
    const rank_standing::Cohort c = rank_standing::cohortOf(rows);
    auto* card = new TintBox(&AppTokens::border, 0.0, 1.0, 14, parent);
    card->setObjectName(QStringLiteral("cohortSummary"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s12);
    // The block reads *myScore, so this test has to be false when there is no own score. The card
    // then holds only the row of figures.
    if (rank_standing::showsStandBar(myScore, c)) {
        const rank_standing::StandHeadline headline = rank_standing::standHeadline(*myScore, c.average, c.top, myRank, c.participants);
        auto* head = new QHBoxLayout;
        head->addWidget(standText(QStringLiteral("WHERE YOU STAND"), [](const QObject* o) {
            TextStyle s = AppTokens::overline(o).withColor(AppTokens::muted(o));
            s.font.setWeight(QFont::ExtraBold);
            return s;
        }, nullptr, card), 1);
        // Copied out of `headline`, which ends with this block, so that the style function can own
        // the flag.
        const bool above = headline.aboveAverage;
        head->addWidget(standText(headline.text, [above](const QObject* o) {
            return AppTokens::base(o, 700, 12, above ? AppTokens::success(o) : AppTokens::muted(o));
        }, "standHeadline", card));
        col->addLayout(head);
        col->addWidget(new WhereYouStandBar(c.lowest, c.top, c.average, *myScore, card));
        auto* labels = new QHBoxLayout;
        // The scale runs from 0 to the top score, so its left end reads 0: the list's lowest row is
        // only the lowest of the rows it was sent, often the student's own.
        labels->addWidget(standText(QStringLiteral("0"), &standMuted, "standLowest", card), 1);
        // The three labels share the width with equal stretch, so this one sits around the middle
        // whatever the average is. The average's true place is shown by the tick from
        // markerLeft().
        auto* avg = standText(QStringLiteral("avg ") + QString::number(c.average), &standMuted, "standAverage", card);
        avg->setAlignment(Qt::AlignCenter);
        labels->addWidget(avg, 1);
        auto* top = standText(QString::number(c.top), [](const QObject* o) { return AppTokens::base(o, 700, 12, kGold); }, "standTop", card);
        top->setAlignment(Qt::AlignRight);
        labels->addWidget(top, 1);
        col->addLayout(labels);
        // The rule belongs to the bar's block: without a bar there is nothing above the figures to
        // divide off.
        col->addWidget(standRule(false, card));
    }
    auto* stats = new QHBoxLayout;
    stats->setSpacing(Space::s12);
    stats->addWidget(cohortStat(QStringLiteral("group"), QStringLiteral("Participants"), QString::number(c.participants), std::nullopt,
                                "cohortParticipants", card), 1);
    stats->addWidget(standRule(true, card));
    stats->addWidget(cohortStat(QStringLiteral("workspace_premium"), QStringLiteral("Top score"), QString::number(c.top), kGold, "cohortTop", card), 1);
    stats->addWidget(standRule(true, card));
    auto* average = cohortStat(QStringLiteral("insert_chart"), QStringLiteral("Average"), QString::number(c.average), std::nullopt, "cohortAverage", card);
    // cohortStat() takes a fixed colour only, so the accent is set afterwards as a token function.
    // The cell holds a single icon, which is why findChild() needs no name.
    if (auto* icon = average->findChild<KitIconView*>()) icon->setColor(&AppTokens::accent);
    stats->addWidget(average, 1);
    col->addLayout(stats);
    return card;
}

WhereYouStandBar::WhereYouStandBar(qint64 minScore, qint64 topScore, qint64 avgScore, qint64 myScore, QWidget* parent)
    : QWidget(parent), top_(topScore), avg_(avgScore), my_(myScore), animation_(new QVariantAnimation(this)) {
    // The lowest score does not enter the geometry: dot and tick are both placed as fractions of
    // the top score, on a scale that starts at 0.
    Q_UNUSED(minScore);
    setObjectName(QStringLiteral("whereYouStandBar"));
    setAccessibleName(QStringLiteral("Your score %1 of top %2, average %3").arg(myScore).arg(topScore).arg(avgScore));
    setFixedHeight(26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    animation_->setDuration(700);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    // The animation only asks for a repaint; paintEvent() reads the current value from it, so
    // there is no second copy of the progress to keep in step.
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

// At t = 0 the dot is at the left edge and at t = 1 at its full share of the width. The limit of
// width - 2 keeps its left edge inside the bar, 298 on a bar 300 wide. The inner std::max keeps
// the limit from going negative on a bar narrower than 2, which std::clamp does not allow.
double WhereYouStandBar::dotLeft(double width, double t) const {
    return std::clamp(rank_standing::fraction(my_, top_) * width * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t), 0.0,
                      std::max(0.0, width - 2));
}

// Bounded like the dot but by width - 1, so on a bar 300 wide the tick starts at 299 at the
// latest.
double WhereYouStandBar::markerLeft(double width) const { return std::clamp(rank_standing::fraction(avg_, top_) * width, 0.0, std::max(0.0, width - 1)); }

// A finished run leaves the current time at the full 700 ms, so stopped at time 0 is true only
// before the first start. Hiding and showing the bar again does not replay it.
void WhereYouStandBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs once: a later rebuild with other values moves the dot straight to its place.
    if (animation_->state() == QAbstractAnimation::Stopped && animation_->currentTime() == 0) animation_->start();
}

// ══════╪═══●═════  an 8-high gradient track, the average's tick, the student's dot.
void WhereYouStandBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    QLinearGradient track(0, 0, w, 0);
    track.setColorAt(0, kit_color::at(AppTokens::danger(this), 0.18));
    track.setColorAt(0.5, kit_color::at(AppTokens::warning(this), 0.18));
    track.setColorAt(1, kit_color::at(AppTokens::success(this), 0.18));
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    // Everything is centred on the fixed height of 26: the track covers y 9 to 17, the tick 5 to
    // 21 and the dot 8 to 18. The track is drawn first so that the tick and the dot lie on top of
    // it.
    p.drawRoundedRect(QRectF(0, (h - 8) / 2, w, 8), 4, 4);
    p.setBrush(kit_color::at(AppTokens::muted(this), 0.45));
    p.drawRect(QRectF(markerLeft(w), (h - 16) / 2, 1.2, 16));
    // Unless the animation is running, the dot is drawn at its final place, so a finished bar
    // stays right on later repaints.
    const double t = animation_->state() == QAbstractAnimation::Running ? animation_->currentValue().toDouble() : 1.0;
    const QRectF dot(dotLeft(w, t), (h - 10) / 2, 10, 10);
    p.setBrush(kit_color::at(AppTokens::accent(this), 0.25));
    // The halo is 3 px larger on each side, 16 across, and must come before the dot that covers
    // its middle.
    p.drawEllipse(dot.adjusted(-3, -3, 3, 3));
    // An outline in the surface colour sets the dot off from the track and the halo.
    p.setPen(QPen(AppTokens::surface(this), 2));
    p.setBrush(AppTokens::accent(this));
    p.drawEllipse(dot);
}

// ---- improvement plan -------------------------------------------------------------------------

rank_standing_views::RankImprovementCard::PlanLoader rank_standing_views::RankImprovementCard::serviceLoader(RankPredictionService* service) {
    // An empty loader stands for a missing service; load() turns it into a failed request, which
    // hides the card. The other loader keeps the raw pointer, so the service must outlive the
    // cards that use it.
    if (!service) return {};
    return [service](int score) { return service->improvementPlan(score); };
}

rank_standing_views::RankImprovementCard::RankImprovementCard(qint64 currentScore, qint64 totalMarks, PlanLoader loader, QWidget* parent)
    : QWidget(parent), score_(currentScore), total_(totalMarks), loader_(std::move(loader)) {
    setObjectName(QStringLiteral("rankImprovementCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Nothing is asked yet. With a score of at least 1 this puts up the waiting card; with a lower
    // one the card hides itself, so no show event comes and no request starts.
    rebuild();
}

void rank_standing_views::RankImprovementCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Set before the request, because load() itself can hide and show the card through rebuild(),
    // and those later shows must not ask again.
    started_ = true;
    startTask(QStringLiteral("RankImprovementCard.load"), load());
}

void rank_standing_views::RankImprovementCard::setScore(qint64 currentScore, qint64 totalMarks) {
    // Before the first show a new score only rebuilds. If the card was hidden for a score below 1,
    // that rebuild makes it visible, and the show event then starts the request.
    const bool changed = currentScore != score_;
    score_ = currentScore;
    total_ = totalMarks;
    if (changed && started_) startTask(QStringLiteral("RankImprovementCard.reload"), load());
    else rebuild();
}

QCoro::Task<void> rank_standing_views::RankImprovementCard::load() {
    if (score_ <= 0) co_return;
    // The card can be destroyed while the answer is awaited. The QPointer lives in the coroutine
    // and turns null then, so it has to be tested before any member, generation_ included, is
    // read.
    QPointer<RankImprovementCard> self(this);
    // If request 1 is still open when a new score starts request 2, generation_ is 2 and the late
    // answer of request 1, holding 1, is dropped.
    const quint64 mine = ++generation_;
    loading_ = true;
    failed_ = false;
    // Puts the spinner up before waiting; with failed_ cleared, a card hidden by an earlier
    // failure also comes back.
    rebuild();
    std::optional<ImprovementPlan> plan;
    bool ok = true;
    try {
        // Thrown inside the try so that a missing loader ends the same way as a request that
        // fails.
        if (!loader_) throw std::runtime_error("no rank prediction service");
        auto ask = loader_(int(rank_standing::extrapolatedScore(score_, total_)));
        plan = co_await std::move(ask);
    } catch (const std::exception&) {
        ok = false;
    }
    // Answers can overlap when the score changes: only the one asked for the latest score counts.
    if (!self || mine != generation_) co_return;
    plan_ = ok ? plan : std::nullopt;
    loading_ = false;
    // An answer without a plan counts as a failure too, even though nothing was thrown.
    failed_ = !plan_;
    rebuild();
}

// No new request is needed: the stored plan stays whole, and only the choice of milestones made by
// reachable() changes.
void rank_standing_views::RankImprovementCard::setOpenQuestions(qint64 openQuestions) {
    open_ = openQuestions;
    rebuild();
}

QList<ImprovementMilestone> rank_standing_views::RankImprovementCard::reachable() const {
    // The plan is asked for the score on the planner's scale, so that scale's full marks bound it.
    return plan_ ? PaperReach{open_, rank_standing::kPlannerScale}.milestones(plan_->milestones) : QList<ImprovementMilestone>{};
}

void rank_standing_views::RankImprovementCard::rebuild() {
    using namespace rank_standing_view;
    // The old content must go first, or the new card would be added below it.
    clearLayout(column_);
    // The milestones are judged only once loading is over. During a reload the previous plan is
    // still stored, and it must not decide whether the spinner shows.
    const bool hidden = score_ < 1 || failed_ || (!loading_ && plan_ && reachable().isEmpty());
    setVisible(!hidden);
    if (hidden) return;
    if (!loading_ && plan_) {
        column_->addWidget(planCard());
        return;
    }
    // Reached both while a request runs and before the first one has started, as neither has a
    // plan to show.
    auto* card = new TintBox(&AppTokens::border, 0.0, 1.0, 14, this);
    card->setObjectName(QStringLiteral("rankImprovementLoading"));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    line->setSpacing(Space::s8);
    auto* spinner = new KitSpinner(16, 2, &AppTokens::accent, card);
    spinner->setFixedSize(16, 16);
    line->addWidget(spinner);
    line->addWidget(standText(QStringLiteral("Predicting your rank…"), &standMuted, nullptr, card), 1);
    column_->addWidget(card);
}

// Needs plan_ to be set, as it is read without a check; rebuild() calls it only after testing
// that.
QWidget* rank_standing_views::RankImprovementCard::planCard() {
    using namespace rank_standing_view;
    namespace rs = rank_standing;
    auto* card = new TintBox(&AppTokens::accent, 0.06, 0.25, 14, this);
    card->setObjectName(QStringLiteral("rankImprovementPlan"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, card));
    head->addWidget(standText(QStringLiteral("PREDICTED RANK MILESTONES"), [](const QObject* o) {
        TextStyle s = AppTokens::base(o, 800, 12, AppTokens::accent(o));
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
        return s;
    }, nullptr, card), 1);
    if (!plan_->predictedRank.isEmpty()) {
        auto* pill = new TintBox(&AppTokens::accent, 0.14, 0.0, 10, card);
        auto* pillLine = new QHBoxLayout(pill);
        pillLine->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
        pillLine->addWidget(standText(QStringLiteral("You: ") + plan_->predictedRank,
                                      [](const QObject* o) { return AppTokens::base(o, 700, 12, AppTokens::accent(o)); }, "predictedRankPill", pill));
        head->addWidget(pill);
    }
    col->addLayout(head);
    const bool projected = rs::wasExtrapolated(total_);
    if (projected) {
        auto* box = new TintBox(&AppTokens::border, 0.0, 1.0, 8, card);
        box->setObjectName(QStringLiteral("projectionBox"));
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
        line->setSpacing(Space::s6);
        line->addWidget(new KitIconView(QStringLiteral("swap_horiz"), 16, &AppTokens::muted, box));
        line->addWidget(standText(QStringLiteral("Projected %1/%2").arg(score_).arg(total_), &standMuted, "projectionFrom", box));
        line->addWidget(standText(QStringLiteral("→"), &standMuted, nullptr, box));
        // Uses the same conversion as load(), so the score shown here is the one the plan was
        // asked for.
        line->addWidget(standText(QStringLiteral("%1/%2").arg(rs::extrapolatedScore(score_, total_)).arg(rs::kPlannerScale),
                                  [](const QObject* o) { return AppTokens::base(o, 700, 12, AppTokens::accent(o)); }, "projectionTo", box));
        line->addWidget(standText(QStringLiteral("   ·   VOVA-DU scale"), &standMuted, nullptr, box), 1);
        col->addWidget(box);
    }
    col->addWidget(standText(rs::explanation(projected, plan_->referenceYear), &standMuted, "planExplanation", card));
    const QList<ImprovementMilestone> milestones = reachable();
    // At most four rows: six milestones show the first four, two show both. The template argument
    // is needed because the literal 4 is an int and size() is not, so std::min could not deduce
    // one type.
    const qsizetype shown = std::min<qsizetype>(4, milestones.size());
    for (qsizetype i = 0; i < shown; ++i) {
        const ImprovementMilestone& m = milestones[i];
        auto* row = new TintBox(&AppTokens::border, 0.0, 1.0, 10, card);
        row->setObjectName(QStringLiteral("milestoneRow"));
        row->setAccessibleName(m.target + QStringLiteral(": ") + rs::milestoneHeadline(m) + QStringLiteral(", ") + rs::milestoneDetail(m));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        line->setSpacing(Space::s12);
        auto* chip = new TintBox(&AppTokens::accent, 0.14, 0.0, 8, row);
        auto* chipLine = new QHBoxLayout(chip);
        chipLine->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
        chipLine->addWidget(standText(m.target, [](const QObject* o) { return AppTokens::base(o, 800, 12, AppTokens::accent(o)); }, "milestoneTarget", chip));
        line->addWidget(chip, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(Space::s2);
        texts->addWidget(standText(rs::milestoneHeadline(m), [](const QObject* o) { return AppTokens::base(o, 700, 13); }, "milestoneHeadline", row));
        texts->addWidget(standText(rs::milestoneDetail(m), &standMuted, "milestoneDetail", row));
        line->addLayout(texts, 1);
        line->addWidget(new KitIconView(QStringLiteral("arrow_forward"), 18, &AppTokens::muted, row), 0, Qt::AlignVCenter);
        col->addWidget(row);
    }
    return card;
}
