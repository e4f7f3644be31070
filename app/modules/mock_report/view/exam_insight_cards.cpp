/*
 * Fetches one kind of exam insight per card and draws it as a folding card, or hides the widget
 * when there is nothing to tell. A constructor sets up the column, calls rebuild() for the loading
 * gap and starts load(), which awaits the service, stores the answer, clears loading_ and calls
 * rebuild() again. rebuild() empties the column, then uses loading_ and the stored optional to
 * choose between gap, hidden widget and full card. Texts and figures come from the
 * attempt_insight_content helpers; the local helpers turn them into strips, pills and rows. A card
 * loads once, so another exam needs a new card.
 */
#include "app/modules/mock_report/view/exam_insight_cards.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_report/store/attempt_insight_content.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/smart_content/smart_content.h"

using namespace attempt_insight_content;

namespace {
namespace exam_insight_cards_view {

// Read at the start of each load, so a card uses the token stored at that moment. With no stored
// token the service is called with an empty string.
QString tokenFromPreferences() { return Preferences::instance().getString(QStringLiteral("token")).value_or(QString()); }

// While a card loads it holds a 4 px gap; when it has nothing it takes no space.
void showLoadingGap(QWidget* card, QVBoxLayout* column) {
    // The gap is an ordinary item of the column, so the clearLayout() at the start of the next
    // rebuild() takes it out again.
    auto* gap = new QWidget(card);
    gap->setFixedHeight(4);
    column->addWidget(gap);
}

// [icon] text — on a rounded box of `fill`.
QWidget* noteStrip(const QString& icon, ColorRole fill, double fillOpacity, QWidget* content, QWidget* parent) {
    // The icon is pinned to the top so that it stays beside the first line when the content wraps;
    // the content gets all the remaining width.
    auto* box = new TintBox(std::move(fill), fillOpacity, 0.0, 12, parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s8);
    line->addWidget(new KitIconView(icon, 18, &AppTokens::accent, box), 0, Qt::AlignTop);
    // Callers may hand over content that has no parent yet, as runsLine() returns it. From here
    // the box owns it and deletes it with the strip.
    content->setParent(box);
    line->addWidget(content, 1);
    return box;
}

// One run of a strip's line: its text and how it is drawn.
enum class Run { bold, accent, muted };
// The text carries its own spaces, because runsLine() puts the runs side by side with no gap:
// "Need " ends in one and " to break " has one at both ends.
struct StripRun {
    QString text;
    Run look;
};

// A line made of runs ("Need " bold, "141/200" in the accent, " (gap: +23 marks)" muted) that
// wraps between runs when the width runs out; it reads as its whole text.
QWidget* runsLine(const QList<StripRun>& runs, const QString& name) {
    // Built without a parent, so the caller must place it in something that adopts it; here that
    // is noteStrip(). The object name is for finding the line from outside.
    auto* line = new QWidget;
    line->setObjectName(name);
    auto* flow = new ChipFlowLayout(line, 0);
    QString whole;
    for (const StripRun& run : runs) {
        // The look is copied into the style function, since that function can be called after
        // `run` has gone. Colours are asked for by object at that time and not fixed here.
        auto* text = new KitText(run.text, [look = run.look](const QObject* o) {
            switch (look) {
            case Run::accent: return AppTokens::base(o, 800, 13, AppTokens::accent(o));
            case Run::muted: return AppTokens::base(o, 500, 13, AppTokens::muted(o));
            case Run::bold: break;
            }
            // Bold leaves the switch and ends here, so the function returns a style on every path.
            return AppTokens::base(o, 700, 13);
        }, line);
        // A run does not break inside itself; the flow layout moves it to the next line whole.
        text->setSingleLine();
        flow->addWidget(text);
        whole += run.text;
    }
    // The runs are separate widgets, so the joined text is set on the line for assistive tools to
    // read it as one sentence.
    line->setAccessibleName(whole);
    return line;
}

// (icon text) — one pill of the retake card's activity strip.
QWidget* activityPill(const ActivityPill& pill, QWidget* parent) {
    // The box takes the pill's text as its accessible name, so the pill can be announced as one
    // item although it is made of an icon and a text.
    auto* box = new TintBox(&AppTokens::surface2, 1.0, 0.0, 12, parent);
    box->setObjectName(QStringLiteral("activityPill"));
    box->setAccessibleName(pill.text);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
    row->setSpacing(Space::s4);
    row->addWidget(new KitIconView(pill.icon, 14, &AppTokens::muted, box), 0, Qt::AlignVCenter);
    auto* text = new KitText(pill.text, [](const QObject* o) { return AppTokens::base(o, 700, 12); }, box);
    text->setSingleLine();
    row->addWidget(text);
    return box;
}

// The row of the predicted rank, under the predicted score.
QWidget* predictedRankRow(const exam_insights::ExamPrediction& p, QWidget* body) {
    // "Predicted rank #340–#520 of 1240": the range in the accent, the cohort muted.
    auto* rank = new QWidget;
    // The three texts form one line with no spacing from the layout, and the stretch at the end
    // keeps them together at the left. `rank` has no parent until noteStrip() adopts it.
    auto* line = new QHBoxLayout(rank);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(new KitText(QStringLiteral("Predicted rank "), [](const QObject* o) { return AppTokens::base(o, 700, 14); }, rank));
    auto* range = new KitText(predictedRankRange(p), [](const QObject* o) { return AppTokens::base(o, 800, 14, AppTokens::accent(o)); }, rank);
    range->setObjectName(QStringLiteral("predictedRank"));
    line->addWidget(range);
    line->addWidget(new KitText(QStringLiteral("of %1").arg(p.cohort.totalAttempters),
                                [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::muted(o)); }, rank));
    line->addStretch();
    auto* strip = noteStrip(QStringLiteral("emoji_events"), &AppTokens::accentSoft, 1.0, rank, body);
    strip->setObjectName(QStringLiteral("rankRow"));
    return strip;
}

}  // namespace exam_insight_cards_view
}  // namespace

using namespace exam_insight_cards_view;

// ---- PredictionCard ---------------------------------------------------------------------------

PredictionCard::PredictionCard(QString examId, ExamInsightsService service, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), service_(std::move(service)) {
    // column_ must exist before rebuild() uses it, and the gap must be drawn before load() starts:
    // a QCoro task runs at once up to its first real wait, so an answer that is already there
    // would be drawn while still inside this constructor.
    setObjectName(QStringLiteral("predictionCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    startTask(QStringLiteral("prediction card"), load());
}

// Runs once per card. The card may be deleted while the request is under way, so `self` is checked
// after the wait and before a member is touched; without it the rest would write to a destroyed
// widget.
QCoro::Task<void> PredictionCard::load() {
    QPointer<PredictionCard> self(this);
    auto fetch = service_.fetchPrediction(tokenFromPreferences(), examId_);
    auto result = co_await std::move(fetch);
    if (!self) co_return;
    // The result is stored and loading_ cleared before rebuild(), which reads both. If loading_
    // were still true, the gap would be drawn again.
    prediction_ = std::move(result);
    loading_ = false;
    rebuild();
}

// Order matters here: an optional that is empty because the answer is not in yet must give the
// gap, and only after loading may it hide the card. predictionShows() has to turn away an empty
// optional, since the next line dereferences it.
void PredictionCard::rebuild() {
    clearLayout(column_);
    if (loading_) return showLoadingGap(this, column_);
    if (!predictionShows(prediction_)) return setVisible(false);
    const exam_insights::ExamPrediction& p = *prediction_;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setSpacing(Space::s8);
    // With too little data the note replaces both the rank row and the basis line, while the
    // header is still built from the same prediction through predictionSubtitle().
    if (p.insufficientData) {
        auto* note = new KitText(QStringLiteral("Attempt at least 5 MCQs across this exam's topics to unlock a personalized prediction."),
                                 [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::muted(o)); });
        note->setObjectName(QStringLiteral("predictionNote"));
        column->addWidget(noteStrip(QStringLiteral("info_outline"), &AppTokens::surface2, 1.0, note, body));
    } else {
        // The rank row is optional within a full prediction; the basis line below it is added in
        // either case.
        if (predictedRankShows(p)) column->addWidget(predictedRankRow(p, body));
        auto* basis = new KitText(predictionBasis(p), [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, body);
        basis->setObjectName(QStringLiteral("predictionBasis"));
        column->addWidget(basis);
    }
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("auto_graph");
    config.eyebrow = QStringLiteral("PRE-ATTEMPT");
    config.title = QStringLiteral("Predicted Score");
    config.subtitle = predictionSubtitle(p);
    // The key holds no exam id, so it is the same for the prediction card of every exam.
    config.storageKey = QStringLiteral("insights.prediction");
    column_->addWidget(new CollapsibleInsightCard(config, body, nullptr, this));
}

// ---- StrategyCard -----------------------------------------------------------------------------

StrategyCard::StrategyCard(QString examId, ExamInsightsService service, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), service_(std::move(service)) {
    // Same order as in PredictionCard: column, loading gap, then the task that replaces the gap.
    setObjectName(QStringLiteral("strategyCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    startTask(QStringLiteral("strategy card"), load());
}

// Works as PredictionCard::load() does, with the guard between the wait and the first use of a
// member. An empty answer is stored too and leads rebuild() to hide the card.
QCoro::Task<void> StrategyCard::load() {
    QPointer<StrategyCard> self(this);
    auto fetch = service_.fetchStrategy(tokenFromPreferences(), examId_);
    auto result = co_await std::move(fetch);
    if (!self) co_return;
    strategy_ = std::move(result);
    loading_ = false;
    rebuild();
}

void StrategyCard::rebuild() {
    clearLayout(column_);
    if (loading_) return showLoadingGap(this, column_);
    // Everything below dereferences strategy_, so strategyShows() must be false for an empty
    // optional.
    if (!strategyShows(strategy_)) return setVisible(false);
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("auto_awesome");
    config.eyebrow = QStringLiteral("AI COACH");
    config.title = QStringLiteral("Pre-Exam Strategy");
    config.subtitle = strategySubtitle(*strategy_);
    config.storageKey = QStringLiteral("insights.strategy");
    config.accentWash = true;
    // Stays null for a fresh strategy, and the header then gets no extra widget, as with the other
    // cards. For a cached one the icon is made without a parent and handed to the folding card.
    QWidget* cached = nullptr;
    if (strategy_->cached) {
        auto* history = new KitIconView(QStringLiteral("history"), 16, &AppTokens::muted);
        history->setObjectName(QStringLiteral("cachedMark"));
        // The mark is an icon with no text, so its meaning is given twice: as a tooltip for the
        // pointer and as an accessible name for assistive tools.
        history->setToolTip(QStringLiteral("Cached from earlier today"));
        history->setAccessibleName(QStringLiteral("Cached from earlier today"));
        cached = history;
    }
    // Server-written text goes through the content renderer and its link and image rules.
    SmartContent::Props text;
    text.text = strategy_->strategyText;
    // The image loader is looked up from this card, because the new content widget has no parent
    // yet to search from.
    auto* body = new SmartContent(text, ContentEnv{ImageLoader::of(this), nullptr});
    body->setObjectName(QStringLiteral("strategyText"));
    column_->addWidget(new CollapsibleInsightCard(config, body, cached, this));
}

// ---- RankImprovementCard ----------------------------------------------------------------------

namespace {
namespace exam_insight_cards_view {

// Fixed colours that do not change with the theme. Gold marks a student who already leads; green
// and amber are tones of the retake advice, and green also goes into the style of the plan's gain
// chip.
const QColor kGoldTone(0xEA, 0xB3, 0x08);
const QColor kGreenTone(0x15, 0x80, 0x3D);
const QColor kAmberTone(0xB4, 0x53, 0x09);

// Returns a function and not a finished style, so the colours are worked out for the object that
// is drawn with it.
KitText::StyleFor mutedCaption() {
    return [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); };
}

// One topic of the plan: name over its figures, and the marks it would add in a green chip.
QWidget* planRow(const exam_insights::RankImprovementTopic& t, QWidget* parent) {
    // The texts take the stretch, so the chip stays at the right edge. The topic name is kept to
    // one line; the figures below it may wrap.
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("planRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, Space::s2, 0, Space::s2);
    line->setSpacing(Space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = new KitText(t.topicName, [](const QObject* o) { return AppTokens::base(o, 600, 13); }, row);
    name->setSingleLine();
    texts->addWidget(name);
    texts->addWidget(new KitText(planDetail(t), mutedCaption(), row));
    line->addLayout(texts, 1);
    // Only the plus sign is added here, as marks() supplies number and unit: a gain of 23 gives
    // "+23 marks".
    auto* chip = new TintPill(QStringLiteral("+") + marks(t.marksToGain), QColor(0x22, 0xC5, 0x5E),
                              TintPill::Style{11, 700, 0.08, 0.25, QString(), kGreenTone}, row);
    chip->setObjectName(QStringLiteral("planGain"));
    line->addWidget(chip, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace exam_insight_cards_view
}  // namespace

// The members are filled from the arguments before this body runs, so load() can read examId_ and
// service_ as soon as it starts.
RankImprovementCard::RankImprovementCard(QString examId, ExamInsightsService service, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), service_(std::move(service)) {
    setObjectName(QStringLiteral("rankImprovementCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    startTask(QStringLiteral("rank improvement card"), load());
}

// The same guarded load: fetch, wait, leave if the card is gone, store, redraw.
QCoro::Task<void> RankImprovementCard::load() {
    QPointer<RankImprovementCard> self(this);
    auto fetch = service_.fetchRankImprovement(tokenFromPreferences(), examId_);
    auto result = co_await std::move(fetch);
    if (!self) co_return;
    improvement_ = std::move(result);
    loading_ = false;
    rebuild();
}

void RankImprovementCard::rebuild() {
    clearLayout(column_);
    if (loading_) return showLoadingGap(this, column_);
    // There are two ways to have nothing: no answer at all, or an answer marked as not available.
    // The empty case is tested first, so the second test never dereferences an empty optional.
    if (!improvement_ || !improvement_->available) return setVisible(false);
    const exam_insights::RankImprovement& r = *improvement_;
    CollapsibleInsightCard::Config config;
    config.icon = r.alreadyAtTop ? QStringLiteral("emoji_events") : QStringLiteral("flag_circle");
    config.eyebrow = pathEyebrow(r);
    config.title = pathTitle(r);
    config.subtitle = pathSubtitle(r);
    config.storageKey = QStringLiteral("insights.rank_improvement");
    // Only the leader's card sets accent and outline; otherwise both keep the defaults of Config.
    if (r.alreadyAtTop) {
        config.accent = kGoldTone;
        config.outline = kGoldTone;
    }
    column_->addWidget(new CollapsibleInsightCard(config, body(r), nullptr, this));
}

// Returns a widget without a parent that rebuild() passes straight to the folding card. `r` refers
// to the stored improvement_ and is only read while the body is being built.
QWidget* RankImprovementCard::body(const exam_insights::RankImprovement& r) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setSpacing(Space::s8);
    // A leader has no gap to close, so this branch returns early and leaves out gap, plan and
    // effort even if the answer carries them.
    if (r.alreadyAtTop) {
        column->addWidget(new KitText(QStringLiteral("You're leading the cohort on this exam (%1/%2). The next meaningful goal is consistency — retake to confirm.")
                                          .arg(r.currentBest)
                                          .arg(r.maxScore),
                                      &AppTokens::body, body));
        return body;
    }
    // With a target of 141 out of 200, a gap of 23 and the label "Top 10" this reads "Need 141/200
    // to break Top 10 (gap: +23 marks)". Score and label are in the accent, the gap is muted.
    QWidget* gap = runsLine({{QStringLiteral("Need "), Run::bold},
                             {QStringLiteral("%1/%2").arg(r.targetScoreNeeded).arg(r.maxScore), Run::accent},
                             {QStringLiteral(" to break "), Run::bold},
                             {r.targetLabel, Run::accent},
                             {QStringLiteral(" (gap: +") + marks(r.targetMarksGap) + QStringLiteral(")"), Run::muted}},
                            QStringLiteral("gapLine"));
    column->addWidget(noteStrip(QStringLiteral("trending_up"), &AppTokens::accentSoft, 1.0, gap, body));
    // Heading, topics and closing note belong together: with an empty plan none of them is drawn,
    // and the gap line stands alone.
    if (!r.plan.isEmpty()) {
        column->addWidget(new KitText(QStringLiteral("Where to find ") + marks(r.targetMarksGap) + QStringLiteral(":"),
                                      [](const QObject* o) { return AppTokens::base(o, 700, 13); }, body));
        for (const auto& topic : r.plan) column->addWidget(planRow(topic, body));
        if (!r.planCoversGap) {
            auto* note = new KitText(QStringLiteral("These topics get you most of the way; a few more marks may need to come from speed / mistakes."),
                                     [](const QObject* o) {
                                         TextStyle s = AppTokens::caption(o).withColor(AppTokens::muted(o));
                                         s.font.setItalic(true);
                                         return s;
                                     },
                                     body);
            note->setObjectName(QStringLiteral("planNote"));
            column->addWidget(note);
        }
    }
    // An effort of zero or less counts as unknown and drops the strip.
    if (r.effortMinutes > 0) {
        auto* effort = new KitText(QStringLiteral("Estimated effort: ") + effortText(r.effortMinutes) + QStringLiteral(" of focused study"), mutedCaption());
        effort->setObjectName(QStringLiteral("effortLine"));
        column->addWidget(noteStrip(QStringLiteral("schedule"), &AppTokens::surface2, 1.0, effort, body));
    }
    return body;
}

// ---- RetakeRecommendationCard -----------------------------------------------------------------

RetakeRecommendationCard::RetakeRecommendationCard(QString examId, ExamInsightsService service, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), service_(std::move(service)) {
    // The first rebuild() runs while recommendation_ is still empty; loading_ is what makes it
    // draw the gap and not hide the card.
    setObjectName(QStringLiteral("retakeRecommendationCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    startTask(QStringLiteral("retake card"), load());
}

// The fetch takes its token and exam id before the wait; after it, nothing of the card is read
// until `self` has been checked.
QCoro::Task<void> RetakeRecommendationCard::load() {
    QPointer<RetakeRecommendationCard> self(this);
    auto fetch = service_.fetchRetakeRecommendation(tokenFromPreferences(), examId_);
    auto result = co_await std::move(fetch);
    if (!self) co_return;
    recommendation_ = std::move(result);
    loading_ = false;
    rebuild();
}

void RetakeRecommendationCard::rebuild() {
    clearLayout(column_);
    if (loading_) return showLoadingGap(this, column_);
    if (!recommendation_ || !recommendation_->available) return setVisible(false);
    const RetakeCall call = retakeCall(recommendation_->recommendation);
    // A default QColor is invalid, so each tone needs its own case below. There is no default
    // branch, which lets the compiler warn when a new tone is added without one.
    QColor tone;
    switch (call.tone) {
    case RetakeCall::Tone::green: tone = kGreenTone; break;
    case RetakeCall::Tone::amber: tone = kAmberTone; break;
    case RetakeCall::Tone::muted: tone = AppTokens::muted(this); break;
    case RetakeCall::Tone::accent: tone = AppTokens::accent(this); break;
    }
    CollapsibleInsightCard::Config config;
    config.icon = call.icon;
    config.eyebrow = QStringLiteral("BEST TIME TO RETAKE");
    config.title = call.title;
    config.subtitle = retakeSubtitle(*recommendation_);
    config.storageKey = QStringLiteral("insights.retake");
    // The same tone colours accent and outline, so the kind of advice can be told from the card's
    // frame.
    config.accent = tone;
    config.outline = tone;
    column_->addWidget(new CollapsibleInsightCard(config, body(*recommendation_), nullptr, this));
}

// Reason, activity pills and predicted retake are independent of each other; a part without
// content is left out together with its container.
QWidget* RetakeRecommendationCard::body(const exam_insights::RetakeRecommendation& r) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setSpacing(Space::s8);
    if (!r.reason.isEmpty()) column->addWidget(new KitText(r.reason, &AppTokens::body, body));
    // Pills that wrap onto further lines; with none the strip takes no space.
    if (const QList<ActivityPill> pills = activityStrip(r); !pills.isEmpty()) {
        auto* strip = new QWidget(body);
        strip->setObjectName(QStringLiteral("activityStrip"));
        auto* flow = new ChipFlowLayout(strip, Space::s6);
        for (const ActivityPill& pill : pills) flow->addWidget(activityPill(pill, strip));
        column->addWidget(strip);
    }
    // `shows` decides whether there is a prediction to draw. Range and comparison are finished
    // texts and are joined without extra space, so a space between them has to be part of the
    // text.
    const RetakeStrip strip = retakeStrip(r);
    if (strip.shows) {
        QWidget* line = runsLine({{QStringLiteral("Predicted retake: "), Run::bold}, {strip.range, Run::accent}, {strip.comparison, Run::muted}},
                                 QStringLiteral("retakeStrip"));
        column->addWidget(noteStrip(QStringLiteral("trending_up"), &AppTokens::accentSoft, 1.0, line, body));
    }
    return body;
}
