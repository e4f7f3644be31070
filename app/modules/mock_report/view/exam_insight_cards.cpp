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
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/smart_content/smart_content.h"

using namespace attempt_insight_content;

namespace {
namespace exam_insight_cards_view {

QString tokenFromPreferences() { return Preferences::instance().getString(QStringLiteral("token")).value_or(QString()); }

// While a card loads it holds a 4 px gap; when it has nothing it takes no space.
void showLoadingGap(QWidget* card, QVBoxLayout* column) {
    auto* gap = new QWidget(card);
    gap->setFixedHeight(4);
    column->addWidget(gap);
}

// [icon] text — on a rounded box of `fill`.
QWidget* noteStrip(const QString& icon, ColorRole fill, double fillOpacity, QWidget* content, QWidget* parent) {
    auto* box = new TintBox(std::move(fill), fillOpacity, 0.0, 12, parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s8);
    line->addWidget(new KitIconView(icon, 18, &AppTokens::accent, box), 0, Qt::AlignTop);
    content->setParent(box);
    line->addWidget(content, 1);
    return box;
}

}  // namespace exam_insight_cards_view
}  // namespace

using namespace exam_insight_cards_view;

// ---- PredictionCard ---------------------------------------------------------------------------

PredictionCard::PredictionCard(QString examId, ExamInsightsService service, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), service_(std::move(service)) {
    setObjectName(QStringLiteral("predictionCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    startTask(QStringLiteral("prediction card"), load());
}

QCoro::Task<void> PredictionCard::load() {
    QPointer<PredictionCard> self(this);
    auto fetch = service_.fetchPrediction(tokenFromPreferences(), examId_);
    auto result = co_await std::move(fetch);
    if (!self) co_return;
    prediction_ = std::move(result);
    loading_ = false;
    rebuild();
}

void PredictionCard::rebuild() {
    clearLayout(column_);
    if (loading_) return showLoadingGap(this, column_);
    if (!predictionShows(prediction_)) return setVisible(false);
    const exam_insights::ExamPrediction& p = *prediction_;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setSpacing(Space::s8);
    if (p.insufficientData) {
        auto* note = new KitText(QStringLiteral("Attempt at least 5 MCQs across this exam's topics to unlock a personalized prediction."),
                                 [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::muted(o)); });
        note->setObjectName(QStringLiteral("predictionNote"));
        column->addWidget(noteStrip(QStringLiteral("info_outline"), &AppTokens::surface2, 1.0, note, body));
    } else {
        // "Predicted rank #340–#520 of 1240": the range in the accent, the cohort muted.
        auto* rank = new QWidget;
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
        column->addWidget(strip);
        auto* basis = new KitText(predictionBasis(p), [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, body);
        basis->setObjectName(QStringLiteral("predictionBasis"));
        column->addWidget(basis);
    }
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("auto_graph");
    config.eyebrow = QStringLiteral("PRE-ATTEMPT");
    config.title = QStringLiteral("Predicted Score");
    config.subtitle = predictionSubtitle(p);
    config.storageKey = QStringLiteral("insights.prediction");
    column_->addWidget(new CollapsibleInsightCard(config, body, nullptr, this));
}

// ---- StrategyCard -----------------------------------------------------------------------------

StrategyCard::StrategyCard(QString examId, ExamInsightsService service, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), service_(std::move(service)) {
    setObjectName(QStringLiteral("strategyCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    startTask(QStringLiteral("strategy card"), load());
}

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
    if (!strategyShows(strategy_)) return setVisible(false);
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("auto_awesome");
    config.eyebrow = QStringLiteral("AI COACH");
    config.title = QStringLiteral("Pre-Exam Strategy");
    config.subtitle = strategySubtitle(*strategy_);
    config.storageKey = QStringLiteral("insights.strategy");
    config.accentWash = true;
    QWidget* cached = nullptr;
    if (strategy_->cached) {
        auto* history = new KitIconView(QStringLiteral("history"), 16, &AppTokens::muted);
        history->setObjectName(QStringLiteral("cachedMark"));
        history->setToolTip(QStringLiteral("Cached from earlier today"));
        history->setAccessibleName(QStringLiteral("Cached from earlier today"));
        cached = history;
    }
    // Server-written text goes through the content renderer and its link and image rules.
    SmartContent::Props text;
    text.text = strategy_->strategyText;
    auto* body = new SmartContent(text, ContentEnv{ImageLoader::of(this), nullptr});
    body->setObjectName(QStringLiteral("strategyText"));
    column_->addWidget(new CollapsibleInsightCard(config, body, cached, this));
}
