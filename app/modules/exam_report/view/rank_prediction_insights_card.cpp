/*
 * Fetches rank insights for a score and draws them as a column of section cards. startLoad()
 * numbers the load, puts a spinner in the column and starts load(), which awaits the insights
 * bundle and then, if anything was attempted, the mock analysis. showResult() replaces the spinner
 * with a section for each part that arrived, or hides the card. The free functions build those
 * sections from plain content and keep no state. generation_ ties the waiting code to the present
 * inputs: after each wait load() compares its own number with it and leaves the widgets alone when
 * they differ.
 */
#include "app/modules/exam_report/view/rank_prediction_insights_card.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/rank_insights_content.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/services/mock/mock_services.h"
#include "app/services/mock/rank_prediction_service.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using namespace rank_insights_content;
using report_view_parts::line;
using report_view_parts::textStyle;

namespace {

// Gives back the role, not a colour, so a caller can resolve it against its own widget. Danger
// leaves the switch and shares the final return with a value outside the enum.
ColorRole toneColor(Tone tone) {
    switch (tone) {
    case Tone::success: return &AppTokens::success;
    case Tone::accent: return &AppTokens::accent;
    case Tone::warning: return &AppTokens::warning;
    case Tone::danger: break;
    }
    return &AppTokens::danger;
}

TintPill* tonePill(const QString& text, Tone tone, QWidget* parent) {
    TintPill::Style style;
    style.weight = 800;
    style.fillOpacity = 0.14;
    style.borderOpacity = 0.35;
    return new TintPill(text, toneColor(tone)(parent), style, parent);
}

// A box on surface2 with a hairline border: the recommendation, tiles, rows and disclaimer.
RoundedBox* plainBox(QWidget* parent) { return new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, parent); }

// An icon and a wrapped text in a box.
QWidget* iconNote(QWidget* box, const QString& icon, double iconSize, ColorRole iconColor, KitText* text) {
    // Constructing the layout on the box installs it there, so the box must arrive without a
    // layout; Qt does not replace an existing one.
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s8);
    auto* glyph = new KitIconView(icon, iconSize, nullptr, box);
    glyph->setFixedColor(iconColor(box));
    row->addWidget(glyph, 0, Qt::AlignTop);
    text->setParent(box);
    row->addWidget(text, 1);
    return box;
}

QWidget* zoneSection(const ZoneClassification& z, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("shield"), QStringLiteral("Performance Zone"), QStringLiteral("Where you stand in the cohort"), parent);
    card->setObjectName(QStringLiteral("zoneSection"));
    // Only the shown text is upper-cased. The tone is looked up from the zone as the content
    // spells it.
    auto* pill = tonePill(z.currentZone.toUpper(), zoneTone(z.currentZone), card);
    pill->setObjectName(QStringLiteral("zonePill"));
    card->setTrailing(pill);
    if (!z.currentZoneDescription.isEmpty()) card->body()->addWidget(new KitText(z.currentZoneDescription, &AppTokens::body, card));
    card->body()->addWidget(iconNote(plainBox(card), QStringLiteral("lightbulb"), 16, &AppTokens::accent,
                                     new KitText(z.recommendation, textStyle(500, 12.5, &AppTokens::ink2))));
    if (!z.zoneTrend.isEmpty()) {
        auto* trend = new QHBoxLayout;
        trend->setSpacing(Space::s6);
        trend->addWidget(line(QStringLiteral("Across years:"), &AppTokens::caption, card));
        // Each entry serves both as the chip's text and as the key for its tone, by the same
        // lookup as the current zone.
        for (const QString& entry : z.zoneTrend) {
            auto* chip = tonePill(entry, zoneTone(entry), card);
            chip->setObjectName(QStringLiteral("zoneTrendChip"));
            trend->addWidget(chip);
        }
        trend->addStretch(1);
        card->body()->addLayout(trend);
    }
    return card;
}

QWidget* metricTile(const QString& label, const ServedFigure& value, ColorRole color, QWidget* parent) {
    auto* tile = plainBox(parent);
    // Label, number and unit are separate texts on screen; the tile's name joins them for a screen
    // reader. A figure shown as 42 under "Gap from Topper" is read as "Gap from Topper: 42 marks".
    tile->setAccessibleName(label + QStringLiteral(": ") + figure(value) + QStringLiteral(" marks"));
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s4);
    auto* l = new KitText(label, textStyle(500, 10.5, &AppTokens::muted), tile);
    l->setMaxLines(2);
    col->addWidget(l);
    auto* value_row = new QHBoxLayout;
    value_row->setSpacing(Space::s4);
    auto* v = line(figure(value), [color](const QObject* c) { return AppTokens::numeric(c, 18).withColor(color(c)); }, tile);
    v->setObjectName(QStringLiteral("metricValue"));
    value_row->addWidget(v, 0, Qt::AlignBaseline);
    value_row->addWidget(line(QStringLiteral("marks"), textStyle(500, 10.5, &AppTokens::muted), tile), 0, Qt::AlignBaseline);
    value_row->addStretch(1);
    col->addLayout(value_row);
    return tile;
}

QWidget* topperSection(const TopperBenchmark& t, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("emoji_events"), QStringLiteral("Topper Benchmark"),
                                 QStringLiteral("Reference: NEET SS ") + QString::number(t.referenceYear), parent);
    card->setObjectName(QStringLiteral("topperSection"));
    if (!t.keyInsight.isEmpty()) {
        auto* box = new TintBox(&AppTokens::accent, 0.12, 0.0, 12, card);
        auto* row = new QVBoxLayout(box);
        row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        row->addWidget(new KitText(t.keyInsight, textStyle(600, 13, &AppTokens::ink), box));
        card->body()->addWidget(box);
    }
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(Space::s8);
    tiles->addWidget(metricTile(QStringLiteral("Gap from Topper"), t.gapFromTopper, &AppTokens::danger, card), 1);
    tiles->addWidget(metricTile(QStringLiteral("Gap from Top 100"), t.gapFromTop100, &AppTokens::warning, card), 1);
    tiles->addWidget(metricTile(QStringLiteral("Gap from Top 1000"), t.gapFromTop1000, &AppTokens::accent, card), 1);
    card->body()->addLayout(tiles);
    // showResult() has already cut this list to what the paper still allows, so it can be empty
    // although the service sent tiers; the heading then goes too.
    if (!t.reachableTiers.isEmpty()) {
        card->body()->addWidget(line(QStringLiteral("Reachable Tiers"), &AppTokens::overline, card));
        for (const ReachableTier& tier : t.reachableTiers) {
            auto* row = new QHBoxLayout;
            row->setSpacing(Space::s8);
            auto* pill = tonePill(tier.status, statusTone(tier.status), card);
            pill->setObjectName(QStringLiteral("tierStatus"));
            row->addWidget(pill);
            row->addWidget(line(tier.tier, textStyle(600, 13, &AppTokens::ink), card));
            row->addStretch(1);
            // An empty line from tierGapLine() means there is no gap to show, and the row ends
            // after the tier.
            const QString gap = tierGapLine(tier);
            if (!gap.isEmpty()) {
                auto* g = line(gap, textStyle(600, 12, &AppTokens::ink2), card);
                g->setObjectName(QStringLiteral("tierGap"));
                row->addWidget(g);
            }
            card->body()->addLayout(row);
        }
    }
    if (!t.observation.isEmpty()) card->body()->addWidget(new KitText(t.observation, &AppTokens::caption, card));
    return card;
}

QWidget* impactTile(const DensityImpact& impact, QWidget* parent) {
    auto* tile = new TintBox(&AppTokens::success, 0.12, 0.25, 12, parent);
    tile->setObjectName(QStringLiteral("impactTile"));
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s2);
    col->addWidget(line(QStringLiteral("+%1 marks").arg(impact.extraMarks), textStyle(700, 11.5, &AppTokens::success), tile));
    col->addWidget(line(QStringLiteral("↑") + figure(impact.rankJump), [](const QObject* c) { return AppTokens::numeric(c, 18).withColor(AppTokens::success(c)); }, tile));
    col->addWidget(line(QStringLiteral("ranks"), &AppTokens::caption, tile));
    col->addWidget(line(impact.newRank, textStyle(600, 11.5, &AppTokens::ink2), tile));
    return tile;
}

QWidget* densitySection(const CompetitionDensity& d, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("groups"), QStringLiteral("Competition Density"), densitySubtitle(d.studentsPerMark), parent);
    card->setObjectName(QStringLiteral("densitySection"));
    if (!d.keyInsight.isEmpty())
        card->body()->addWidget(iconNote(new TintBox(&AppTokens::warning, 0.12, 0.0, 12, card), QStringLiteral("insights"), 16, &AppTokens::warning,
                                         new KitText(d.keyInsight, textStyle(500, 13, &AppTokens::ink))));
    if (!d.densityInterpretation.isEmpty()) {
        card->body()->addWidget(new KitText(d.densityInterpretation, [](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.font.setItalic(true);
            return s;
        }, card));
    }
    // The filtered list, not the served one, decides on the heading, so no heading is left
    // standing over an empty row.
    const QList<DensityImpact> impacts = shownImpacts(d.impactOfExtraMarks);
    if (!impacts.isEmpty()) {
        card->body()->addWidget(line(QStringLiteral("Impact of extra marks"), &AppTokens::overline, card));
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s8);
        for (const DensityImpact& i : impacts) row->addWidget(impactTile(i, card), 1);
        card->body()->addLayout(row);
    }
    if (!d.youVsPeak.isEmpty()) card->body()->addWidget(new KitText(d.youVsPeak, &AppTokens::caption, card));
    return card;
}

QWidget* milestoneRow(const ImprovementMilestone& m, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("milestoneRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(Space::s12);
    auto* badge = new TintBox(&AppTokens::accent, 0.12, 0.0, 8, row);
    // The badge is a fixed 36 square with 2 kept free at either side, which leaves 32 for the
    // text; milestoneBadge() supplies that text in place of the full target.
    badge->setFixedSize(36, 36);
    auto* badgeCol = new QVBoxLayout(badge);
    badgeCol->setContentsMargins(2, 0, 2, 0);
    auto* badgeText = line(milestoneBadge(m.target), textStyle(800, 11, &AppTokens::accent), badge);
    badgeText->setObjectName(QStringLiteral("milestoneBadge"));
    badgeText->setAlignment(Qt::AlignCenter);
    badgeCol->addWidget(badgeText);
    h->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(line(m.target, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c)); }, row));
    texts->addWidget(line(milestoneLine(m), &AppTokens::caption, row));
    h->addLayout(texts, 1);
    auto* ends = new QVBoxLayout;
    ends->setSpacing(Space::s2);
    auto* gap = line(QStringLiteral("+%1").arg(m.marksGap), [](const QObject* c) { return AppTokens::numeric(c, 16).withColor(AppTokens::warning(c)); }, row);
    gap->setAlignment(Qt::AlignRight);
    ends->addWidget(gap, 0, Qt::AlignRight);
    ends->addWidget(line(QStringLiteral("+%1 correct").arg(m.extraCorrectNeeded), textStyle(600, 11.5, &AppTokens::ink2), row), 0, Qt::AlignRight);
    h->addLayout(ends);
    return row;
}

// Returns null rather than an empty card, so the caller has to check before adding it. The list
// can have been emptied by the paper's reach.
QWidget* milestonesSection(const ImprovementPlan& plan, QWidget* parent) {
    if (plan.milestones.isEmpty()) return nullptr;
    auto* card = new SectionCard(QStringLiteral("trending_up"), QStringLiteral("Improvement Milestones"),
                                 QStringLiteral("Marks needed to climb the leaderboard"), parent);
    card->setObjectName(QStringLiteral("milestonesSection"));
    bool first = true;
    for (const ImprovementMilestone& m : plan.milestones) {
        // The line goes before every row but the first, so three milestones get two lines and none
        // trails at the end.
        if (!first) card->body()->addWidget(new BorderLine(card));
        first = false;
        card->body()->addWidget(milestoneRow(m, card));
    }
    return card;
}

// Draws its header even for an empty list, so showResult() calls it only when there is at least
// one scenario.
QWidget* whatIfSection(const mock_analysis::MockAnalysis& analysis, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("science"), QStringLiteral("What-If Scenarios"), QStringLiteral("If you had fixed your mistakes"), parent);
    card->setObjectName(QStringLiteral("whatIfSection"));
    for (const auto& s : analysis.whatIfScenarios) {
        auto* box = plainBox(card);
        box->setObjectName(QStringLiteral("whatIfRow"));
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        h->setSpacing(Space::s12);
        h->addWidget(new KitIconView(QStringLiteral("auto_fix_high"), 18, &AppTokens::accent, box), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(Space::s2);
        texts->addWidget(new KitText(s.scenario, textStyle(700, 13, &AppTokens::ink), box));
        texts->addWidget(line(whatIfLine(s), textStyle(500, 12, &AppTokens::muted), box));
        h->addLayout(texts, 1);
        if (const auto chip = whatIfChip(s)) {
            auto* pill = tonePill(*chip, Tone::success, box);
            pill->setObjectName(QStringLiteral("rankGainChip"));
            h->addWidget(pill);
        }
        card->body()->addWidget(box);
    }
    return card;
}

// iconNote() fills the box it is given and returns that same box, so the object name set here is
// the one on the returned widget.
QWidget* disclaimer(QWidget* parent) {
    auto* box = plainBox(parent);
    box->setObjectName(QStringLiteral("rankDisclaimer"));
    return iconNote(box, QStringLiteral("info_outline"), 14, &AppTokens::muted, new KitText(kDisclaimer, &AppTokens::caption));
}

}  // namespace

// A service given here counts as already looked for, so loading starts at once and showEvent()
// never searches. Without one, startLoad() only prepares the card and the request waits for the
// first show. The column must exist before startLoad(), which clears and fills it.
RankPredictionInsightsCard::RankPredictionInsightsCard(int score, int attempted, int correct, PaperReach reach, RankPredictionService* service,
                                                       QWidget* parent)
    : QWidget(parent), score_(score), attempted_(attempted), correct_(correct), reach_(reach), service_(service), lookedForService_(service != nullptr) {
    setObjectName(QStringLiteral("rankPredictionInsights"));
    setAccessibleName(QStringLiteral("Rank prediction insights"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s12);
    startLoad();
}

// One changed figure is enough to load again. startLoad() takes a new number, so a reply still
// under way for the old figures is dropped when it arrives. The reach stays as the constructor
// received it.
void RankPredictionInsightsCard::setInputs(int score, int attempted, int correct) {
    if (score == score_ && attempted == attempted_ && correct == correct_) return;
    score_ = score;
    attempted_ = attempted;
    correct_ = correct;
    startLoad();
}

void RankPredictionInsightsCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (lookedForService_) return;
    // Set before startLoad(), which tests this flag, and set even when no service is found: load()
    // then ends at once with an empty card.
    lookedForService_ = true;
    if (auto* mock = AppScope::find<MockServices>(this)) service_ = &mock->rankPrediction();
    startLoad();
}

// Loads now, or once shown when the service is still to be looked for.
void RankPredictionInsightsCard::startLoad() {
    // Taking a number makes each earlier load stale, even if no new one starts below.
    const int generation = ++generation_;
    showLoading();
    if (!lookedForService_) return;
    startTask(QStringLiteral("RankPredictionInsightsCard.load"), load(generation, score_, attempted_, correct_));
}

void RankPredictionInsightsCard::showLoading() {
    loading_ = true;
    clearLayout(column_);
    // While the service has not been looked for, the card must stay visible: a hidden widget gets
    // no show event, and showEvent() is what starts the search. A score below 1 hides it in either
    // case.
    setVisible(score_ >= 1 && (service_ || !lookedForService_));
    // isVisibleTo() tells a card hidden by the line above from one whose ancestor is merely folded
    // away; the second still gets its spinner, ready for unfolding. A card without a parent gets
    // the spinner regardless.
    if (!isVisibleTo(parentWidget()) && parentWidget()) return;
    auto* shell = plainBox(this);
    shell->setObjectName(QStringLiteral("rankInsightsLoading"));
    auto* row = new QHBoxLayout(shell);
    row->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    row->setSpacing(Space::s12);
    row->addWidget(new KitSpinner(18, 2, &AppTokens::accent, shell));
    row->addWidget(line(QStringLiteral("Generating rank insights…"), &AppTokens::body, shell), 1);
    column_->addWidget(shell);
}

// The figures come by value because the coroutine outlives its caller. Say load 3 is waiting when
// setInputs() raises generation_ to 4: reply 3 finds 3 != 4 and returns, leaving loading_ true for
// load 4, which then draws the result.
QCoro::Task<void> RankPredictionInsightsCard::load(int generation, int score, int attempted, int correct) {
    // The card can be deleted during a wait, so self has to be tested before any member is read
    // afterwards.
    QPointer<RankPredictionInsightsCard> self(this);
    // Nothing to ask: this ends before any wait, yet still through showResult(), so the spinner
    // goes and settled() is emitted.
    if (!service_ || score < 1) {
        loading_ = false;
        showResult({}, std::nullopt);
        co_return;
    }
    RankPredictionService* service = service_;
    RankInsightsBundle bundle;
    // The handler only records the failure. The check for a deleted or outdated card must come
    // first, since both outcomes write members.
    bool bundleUnreadable = false;
    try {
        auto bundleTask = service->bundle(score);
        bundle = co_await std::move(bundleTask);
    } catch (...) {
        bundleUnreadable = true;  // a reply of the wrong shape: the card shows nothing
    }
    if (!self || generation != generation_) co_return;
    if (bundleUnreadable) {
        loading_ = false;
        showResult({}, std::nullopt);
        co_return;
    }
    // Stays empty when nothing was attempted, and the what-if section is then left out; the bundle
    // alone can still fill the card.
    std::optional<mock_analysis::MockAnalysis> analysis;
    if (attempted >= 1) {
        bool unreadable = false;
        try {
            auto analysisTask = service->mockAnalysis(attempted, correct);
            analysis = co_await std::move(analysisTask);
        } catch (...) {
            unreadable = true;  // a reply of the wrong shape: the card shows nothing
        }
        if (!self || generation != generation_) co_return;
        // An analysis that cannot be read empties the whole card, including a bundle that arrived
        // intact.
        if (unreadable) {
            loading_ = false;
            showResult({}, std::nullopt);
            co_return;
        }
    }
    // Cleared before showResult(), so a listener on settled() finds loading() false.
    loading_ = false;
    showResult(bundle, analysis);
}

// A bundle gets here only after the generation check in load(), so score_ is the score it was
// asked for.
void RankPredictionInsightsCard::showResult(const RankInsightsBundle& bundle, const std::optional<mock_analysis::MockAnalysis>& analysis) {
    clearLayout(column_);
    const bool shown = showsAnything(score_, bundle, analysis);
    setVisible(shown);
    if (shown) {
        if (bundle.zone) column_->addWidget(zoneSection(*bundle.zone, this));
        if (bundle.topper) {
            // The bundle is const, so a copy takes the narrowed list. The tiers are cut by reach
            // and score, the milestones further down by reach alone.
            TopperBenchmark topper = *bundle.topper;
            topper.reachableTiers = reach_.tiers(topper.reachableTiers, score_);
            column_->addWidget(topperSection(topper, this));
        }
        if (bundle.density) column_->addWidget(densitySection(*bundle.density, this));
        if (bundle.plan) {
            ImprovementPlan plan = *bundle.plan;
            plan.milestones = reach_.milestones(plan.milestones);
            if (QWidget* m = milestonesSection(plan, this)) column_->addWidget(m);
        }
        if (analysis && !analysis->whatIfScenarios.isEmpty()) column_->addWidget(whatIfSection(*analysis, this));
        column_->addWidget(disclaimer(this));
    }
    // Emitted last, when the column is complete, and also when the card ended up hidden.
    emit settled();
}
