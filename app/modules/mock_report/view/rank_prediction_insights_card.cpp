/*
 * Stacks cards about the rank that goes with a mock score, one per kind of figure, above a
 * disclaimer. Nothing is fetched before the first show: showEvent() looks up the services once,
 * load() collects the results in locals and stores them with the new state_, and rebuild() redraws
 * column_ from the members. The section functions each turn one part of the result into a finished
 * card and know nothing of loading or state. A new section therefore needs its function, a test in
 * rebuild() and data that is set before that call.
 */
#include "app/modules/mock_report/view/rank_prediction_insights_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_report/store/mock_report_figures.h"
#include "app/services/mock/mock_services.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"


using mock_rank_insights::RankPredictionInsightsCard;

using namespace rank_insight_figures;

namespace {

// Returns the token function, not a colour, so that an icon or text can ask for the colour later,
// while code that makes a pill calls it at once. Danger shares the last return with any value
// outside the enum.
KitIconView::ColorFor toneOf(Tone tone) {
    switch (tone) {
        case Tone::success: return &AppTokens::success;
        case Tone::accent: return &AppTokens::accent;
        case Tone::warning: return &AppTokens::warning;
        case Tone::danger: break;
    }
    return &AppTokens::danger;
}

// Keeps the font of base and replaces its colour. Both functions are captured by value and run on
// each call, so the result can outlive the caller and gives the current theme's colour.
KitText::StyleFor colored(KitText::StyleFor base, KitIconView::ColorFor color) {
    return [base, color](const QObject* c) { return base(c).withColor(color(c)); };
}

KitText* text(const QString& value, KitText::StyleFor style, QWidget* parent, const char* name = nullptr) {
    auto* t = new KitText(value, std::move(style), parent);
    if (name) t->setObjectName(QLatin1String(name));
    return t;
}

// A card of the insights: a header with the icon square, the title and subtitle, then its rows.
QVBoxLayout* sectionCard(QWidget*& card, const QString& icon, const QString& title, const QString& subtitle, QWidget* trailing,
                         const char* name, QWidget* parent) {
    // The caller gets two things: the card through the reference, to return and to parent its
    // rows, and the card's column as the result, to append the rows to. Whatever card pointed to
    // before is overwritten.
    card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    card->setObjectName(QLatin1String(name));
    card->setAccessibleName(title);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    auto* square = new RoundedBox(&AppTokens::accentSoft, {}, 12, card);
    square->setFixedSize(36, 36);
    auto* squareRow = new QHBoxLayout(square);
    squareRow->setContentsMargins(0, 0, 0, 0);
    squareRow->addWidget(new KitIconView(icon, 18, &AppTokens::accent, square), 0, Qt::AlignCenter);
    head->addWidget(square);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(text(title, &AppTokens::titleSm, card));
    if (!subtitle.isEmpty()) texts->addWidget(text(subtitle, &AppTokens::caption, card));
    head->addLayout(texts, 1);
    // The caller made this widget under the outer parent, as the card did not exist yet; adding
    // head to the column moves it to the card.
    if (trailing) head->addWidget(trailing);
    col->addLayout(head);
    return col;
}

QWidget* softBox(const QString& icon, KitIconView::ColorFor tone, const QString& message, const char* name, QWidget* parent) {
    auto* box = new TintBox(tone, 0.10, 0.0, 12, parent);
    box->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    // An empty icon name gives a box with text alone, as the topper insight uses it. The icon is
    // aligned to the top, so it stays beside the first line of a long message.
    if (!icon.isEmpty()) row->addWidget(new KitIconView(icon, 16, tone, box), 0, Qt::AlignTop);
    row->addWidget(text(message, &AppTokens::body, box), 1);
    return box;
}

QWidget* metricTile(const QString& label, double value, KitIconView::ColorFor tone, QWidget* parent) {
    auto* tile = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, parent);
    tile->setObjectName(QStringLiteral("metricTile"));
    tile->setAccessibleName(label + QStringLiteral(": ") + numberText(value) + QStringLiteral(" marks"));
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    col->setSpacing(Space::s2);
    auto* l = text(label, &AppTokens::caption, tile);
    l->setMaxLines(2);
    col->addWidget(l);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s4);
    row->addWidget(text(numberText(value), colored([](const QObject* c) { return AppTokens::numeric(c, 18); }, tone), tile, "metricValue"));
    row->addWidget(text(QStringLiteral("marks"), &AppTokens::caption, tile), 0, Qt::AlignBottom);
    row->addStretch(1);
    col->addLayout(row);
    return tile;
}

QWidget* zoneSection(const ZoneClassification& z, QWidget* parent) {
    QWidget* card = nullptr;
    // The tone is chosen from the zone as received; upper case is applied to the shown text alone.
    // tone(parent) reads the pill's colour now, once, for this build of the section.
    const KitIconView::ColorFor tone = toneOf(zoneTone(z.currentZone));
    auto* pill = new TintPill(z.currentZone.toUpper(), tone(parent), parent);
    pill->setObjectName(QStringLiteral("zonePill"));
    auto* col = sectionCard(card, QStringLiteral("shield"), QStringLiteral("Performance Zone"), QStringLiteral("Where you stand in the cohort"),
                            pill, "zoneSection", parent);
    if (!z.currentZoneDescription.isEmpty()) col->addWidget(text(z.currentZoneDescription, &AppTokens::body, card));
    auto* rec = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, card);
    auto* recRow = new QHBoxLayout(rec);
    recRow->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    recRow->addWidget(new KitIconView(QStringLiteral("lightbulb"), 16, &AppTokens::accent, rec), 0, Qt::AlignTop);
    recRow->addWidget(text(z.recommendation, colored(&AppTokens::caption, &AppTokens::ink2), rec, "recommendation"), 1);
    col->addWidget(rec);
    if (!z.zoneTrend.isEmpty()) {
        col->addWidget(text(QStringLiteral("Across years:"), &AppTokens::caption, card));
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        // Each entry serves twice, as the chip's text and as the input of zoneTone(), so the tone
        // has to be readable from the whole entry.
        for (const QString& entry : z.zoneTrend) chips->addWidget(new TintPill(entry, toneOf(zoneTone(entry))(card), card));
        chips->addStretch(1);
        col->addLayout(chips);
    }
    return card;
}

QWidget* topperSection(const TopperBenchmark& t, QWidget* parent) {
    QWidget* card = nullptr;
    auto* col = sectionCard(card, QStringLiteral("emoji_events"), QStringLiteral("Topper Benchmark"),
                            QStringLiteral("Reference: NEET SS ") + QString::number(t.referenceYear), nullptr, "topperSection", parent);
    if (!t.keyInsight.isEmpty()) col->addWidget(softBox(QString(), &AppTokens::accent, t.keyInsight, "topperInsight", card));
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(Space::s8);
    // The colours belong to the tiles, not to the size of the gap: a gap of 0 from the topper
    // still shows in the danger tone. Equal stretch shares the row evenly between the tiles.
    tiles->addWidget(metricTile(QStringLiteral("Gap from Topper"), t.gapFromTopper, &AppTokens::danger, card), 1);
    tiles->addWidget(metricTile(QStringLiteral("Gap from Top 100"), t.gapFromTop100, &AppTokens::warning, card), 1);
    tiles->addWidget(metricTile(QStringLiteral("Gap from Top 1000"), t.gapFromTop1000, &AppTokens::accent, card), 1);
    col->addLayout(tiles);
    if (!t.reachableTiers.isEmpty()) {
        col->addWidget(text(QStringLiteral("Reachable Tiers"), &AppTokens::overline, card));
        for (const auto& tier : t.reachableTiers) {
            auto* row = new QHBoxLayout;
            row->setSpacing(Space::s8);
            row->addWidget(new TintPill(tier.status, toneOf(statusTone(tier.status))(card), card));
            row->addWidget(text(tier.tier, &AppTokens::body, card), 1);
            // Compared exactly, including case: any other status, even an empty one, shows what is
            // still needed. With 5 more correct answers and a gap of 20 marks the row ends in "+5
            // correct • +20 marks".
            if (tier.status != QLatin1String("ACHIEVED"))
                row->addWidget(text(QStringLiteral("+%1 correct • +%2 marks").arg(tier.extraCorrect).arg(numberText(tier.gap)),
                                    colored(&AppTokens::caption, &AppTokens::ink2), card, "tierGap"));
            col->addLayout(row);
        }
    }
    if (!t.observation.isEmpty()) col->addWidget(text(t.observation, &AppTokens::caption, card));
    return card;
}

QWidget* densitySection(const CompetitionDensity& d, QWidget* parent) {
    QWidget* card = nullptr;
    auto* col = sectionCard(card, QStringLiteral("groups"), QStringLiteral("Competition Density"),
                            QString::number(mock_report_figures::roundHalfAway(d.studentsPerMark)) + QStringLiteral(" students per mark in your zone"),
                            nullptr, "densitySection", parent);
    if (!d.keyInsight.isEmpty()) col->addWidget(softBox(QStringLiteral("insights"), &AppTokens::warning, d.keyInsight, "densityInsight", card));
    if (!d.densityInterpretation.isEmpty()) col->addWidget(text(d.densityInterpretation, &AppTokens::caption, card));
    const QList<DensityImpact> impacts = shownImpacts(d.impactOfExtraMarks);
    // The test is on the list that is drawn, not on the received one, so the heading cannot stand
    // above an empty row.
    if (!impacts.isEmpty()) {
        col->addWidget(text(QStringLiteral("Impact of extra marks"), &AppTokens::overline, card));
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s8);
        for (const auto& i : impacts) {
            auto* tile = new TintBox(&AppTokens::success, 0.10, 0.25, 12, card);
            tile->setObjectName(QStringLiteral("impactTile"));
            auto* tc = new QVBoxLayout(tile);
            tc->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
            tc->setSpacing(Space::s2);
            tc->addWidget(text(QStringLiteral("+%1 marks").arg(i.extraMarks), colored(&AppTokens::caption, &AppTokens::success), tile));
            tc->addWidget(text(QStringLiteral("↑") + numberText(i.rankJump), colored([](const QObject* c) { return AppTokens::numeric(c, 18); }, &AppTokens::success), tile));
            tc->addWidget(text(QStringLiteral("ranks"), &AppTokens::caption, tile));
            auto* rank = text(i.newRank, colored(&AppTokens::caption, &AppTokens::ink2), tile);
            // newRank is ready text of no fixed length; one line keeps it from making its tile
            // higher than the others.
            rank->setSingleLine();
            tc->addWidget(rank);
            row->addWidget(tile, 1);
        }
        col->addLayout(row);
    }
    if (!d.youVsPeak.isEmpty()) col->addWidget(text(d.youVsPeak, &AppTokens::caption, card));
    return card;
}

QWidget* milestonesSection(const ImprovementPlan& plan, QWidget* parent) {
    // Tested before sectionCard(), which creates a widget under parent at once: returning later
    // would leave an empty card behind. The caller has to check for the null result.
    if (plan.milestones.isEmpty()) return nullptr;
    QWidget* card = nullptr;
    auto* col = sectionCard(card, QStringLiteral("trending_up"), QStringLiteral("Improvement Milestones"),
                            QStringLiteral("Marks needed to climb the leaderboard"), nullptr, "milestonesSection", parent);
    for (int n = 0; n < plan.milestones.size(); ++n) {
        const auto& m = plan.milestones[n];
        // The line goes before each row but the first, so three milestones get two lines and none
        // hangs at the end.
        if (n > 0) {
            auto* line = new RoundedBox(&AppTokens::border, {}, 0, card);
            line->setFixedHeight(1);
            col->addWidget(line);
        }
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s12);
        auto* badge = new RoundedBox(&AppTokens::accentSoft, {}, 8, card);
        badge->setFixedSize(36, 36);
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        // The badge is a fixed 36 pixel square, so it takes what milestoneBadge() makes of the
        // target, and the full target stands beside it.
        auto* badgeText = text(milestoneBadge(m.target), colored(&AppTokens::caption, &AppTokens::accent), badge, "milestoneBadge");
        badgeText->setAlignment(Qt::AlignCenter);
        badgeRow->addWidget(badgeText);
        row->addWidget(badge);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(Space::s2);
        texts->addWidget(text(m.target, &AppTokens::titleSm, card));
        // arg() replaces a percent sign where a place number follows, so the one in "%ile" stays:
        // a score of 640 and a percentile of 98.5 give "Score needed: 640 • 98.5%ile".
        texts->addWidget(text(QStringLiteral("Score needed: %1 • %2%ile").arg(m.scoreNeeded).arg(numberText(m.targetPercentile)), &AppTokens::caption, card));
        row->addLayout(texts, 1);
        auto* gap = new QVBoxLayout;
        gap->setSpacing(Space::s2);
        auto* marks = text(QStringLiteral("+%1").arg(m.marksGap), colored([](const QObject* c) { return AppTokens::numeric(c, 16); }, &AppTokens::warning), card);
        marks->setAlignment(Qt::AlignRight);
        gap->addWidget(marks);
        auto* correct = text(QStringLiteral("+%1 correct").arg(m.extraCorrectNeeded), colored(&AppTokens::caption, &AppTokens::ink2), card);
        correct->setAlignment(Qt::AlignRight);
        gap->addWidget(correct);
        row->addLayout(gap);
        col->addLayout(row);
    }
    return card;
}

// Expects at least one scenario, which rebuild() tests; with none it would return a card with a
// header and no rows.
QWidget* whatIfSection(const mock_analysis::MockAnalysis& a, QWidget* parent) {
    QWidget* card = nullptr;
    auto* col = sectionCard(card, QStringLiteral("science"), QStringLiteral("What-If Scenarios"), QStringLiteral("If you had fixed your mistakes"),
                            nullptr, "rankWhatIfSection", parent);
    for (const auto& s : a.whatIfScenarios) {
        auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, card);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        row->setSpacing(Space::s8);
        row->addWidget(new KitIconView(QStringLiteral("auto_fix_high"), 18, &AppTokens::accent, box));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(Space::s2);
        texts->addWidget(text(s.scenario, &AppTokens::titleSm, box));
        texts->addWidget(text(QStringLiteral("Score: %1 (+%2) • Rank: %3").arg(s.newScore).arg(s.scoreGain).arg(s.newRank),
                              colored(&AppTokens::caption, &AppTokens::muted), box));
        row->addLayout(texts, 1);
        // rankImprovement is a JSON value that need not be a number, and converting a string to
        // double would throw. Anything but a number counts as 0 and gets no pill, and neither does
        // a loss: 350 shows "↑350", -20 shows nothing.
        const double improvement = s.rankImprovement.is_number() ? s.rankImprovement.get<double>() : 0;
        if (improvement > 0) row->addWidget(new TintPill(QStringLiteral("↑") + numberText(improvement), AppTokens::success(box), box));
        col->addWidget(box);
    }
    return card;
}

QWidget* disclaimer(QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, parent);
    box->setObjectName(QStringLiteral("rankDisclaimer"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("info"), 14, &AppTokens::muted, box), 0, Qt::AlignTop);
    row->addWidget(text(QStringLiteral("Insights are derived from empirical NEET SS Surgical Group rank data (2022–2025) and projections for 2026. "
                                       "Predictions have a possible variation of ±100–200 ranks and are for guidance only."),
                        &AppTokens::caption, box),
                   1);
    return box;
}

}  // namespace

RankPredictionInsightsCard::RankPredictionInsightsCard(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(inputs) {
    setObjectName(QStringLiteral("rankPredictionInsights"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, Space::s8, 0, Space::s8);
    column_->setSpacing(Space::s12);
    rebuild();
}

void RankPredictionInsightsCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, for instance after a tab change;
    // started_ keeps that from fetching twice. It is set before the services are looked up, so the
    // failed path is not repeated either.
    if (started_) return;
    started_ = true;
    // A score below 1 and missing services take the same path: null here, then failed, which
    // leaves the column empty without a message. A score of 0 thus never reaches the service.
    auto* services = inputs_.score >= 1 ? AppScope::find<MockServices>(this) : nullptr;
    if (!services) {
        state_ = State::failed;
        rebuild();
        return;
    }
    startTask(QStringLiteral("RankInsights.load"), load(&services->rankPrediction()));
}

// The bundle first, then the what-if scenarios for the answered questions.
QCoro::Task<void> RankPredictionInsightsCard::load(RankPredictionService* service) {
    QPointer<RankPredictionInsightsCard> self(this);
    RankPredictionService copy = *service;  // shares the caches; outlives nothing it should not
    auto bundle = co_await copy.bundle(inputs_.score);
    std::optional<mock_analysis::MockAnalysis> analysis;
    // With no answered question there are no mistakes to replay, so the second request is skipped
    // and analysis stays empty.
    if (inputs_.attempted >= 1) {
        // The scenarios are an extra: if their request throws, the error is dropped here and the
        // bundle is still shown, just without the what-if card.
        try {
            analysis = co_await copy.mockAnalysis(inputs_.attempted, inputs_.correct);
        } catch (...) {
            analysis.reset();
        }
    }
    if (!self) co_return;
    // Results and state are set together before rebuild(), which would draw the spinner again if
    // state_ still said loading.
    bundle_ = std::move(bundle);
    analysis_ = std::move(analysis);
    state_ = State::shown;
    rebuild();
}

void RankPredictionInsightsCard::rebuild() {
    // Takes away what the previous state drew; otherwise the spinner would stay above the
    // sections.
    clearLayout(column_);
    // The score is tested here as well as in showEvent(), because the constructor calls this
    // before showEvent() has decided anything; a score of 0 therefore never shows the spinner.
    if (inputs_.score < 1 || state_ == State::failed) return;
    if (state_ == State::loading) {
        auto* shell = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, this);
        shell->setObjectName(QStringLiteral("rankInsightsLoading"));
        auto* row = new QHBoxLayout(shell);
        row->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
        row->addWidget(new KitSpinner(18, 2, &AppTokens::accent, shell));
        row->addWidget(text(QStringLiteral("Generating rank insights…"), &AppTokens::body, shell), 1);
        column_->addWidget(shell);
        return;
    }
    // An analysis can be present without scenarios, so both are tested before whatIfSection() is
    // called.
    const bool whatIf = analysis_ && !analysis_->whatIfScenarios.isEmpty();
    if (bundle_.isEmpty() && !analysis_) return;
    // Each part is optional on its own: an absent one leaves no gap, and the rest keep this order.
    if (bundle_.zone) column_->addWidget(zoneSection(*bundle_.zone, this));
    if (bundle_.topper) column_->addWidget(topperSection(*bundle_.topper, this));
    if (bundle_.density) column_->addWidget(densitySection(*bundle_.density, this));
    // A plan can be present without milestones; milestonesSection() then returns null, which must
    // not reach addWidget().
    if (bundle_.plan)
        if (QWidget* w = milestonesSection(*bundle_.plan, this)) column_->addWidget(w);
    if (whatIf) column_->addWidget(whatIfSection(*analysis_, this));
    column_->addWidget(disclaimer(this));
}
