#include "app/modules/shared_attempt/view/attempt_question_body.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/solution_action_bar_slot.h"
#include "app/core/task_starter.h"
#include "app/modules/shared_attempt/store/attempt_screen_state.h"
#include "app/modules/shared_attempt/store/attempt_solution_form.h"
#include "app/modules/shared_attempt/store/distribution_wording.h"
#include "app/modules/shared_attempt/store/time_insight.h"
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"
#include "app/modules/shared_attempt/view/attempt_highlight_chip_slot.h"
#include "app/modules/shared_attempt/view/attempt_ink_layers.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/modules/shared_attempt/view/attempt_review_views.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/modules/solutions/solutions.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/services/enrichment/extracted_table_service.h"
#include "app/services/question_insights/distribution_insight_service.h"
#include "app/services/question_insights/question_stats_service.h"
#include "app/shell/embedded_route_view.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/discuss_button.h"
#include "app/widgets/ink_annotation_layer.h"

namespace {
namespace attempt_question_body_detail {

// The room kept free under the answered practice form for the floating buttons.
constexpr int kFloatingRoom = 88;
// A wrong option chosen by this share of the students is shown as the trap of the question.
constexpr double kTrapThreshold = 0.4;

// The cohort's timing arrives after the tag was first shown with none: the tag is redrawn with it.
QCoro::Task<void> loadTimeStats(QPointer<QWidget> holder, QPointer<QuestionStatsService> service, QString questionId,
                                TimeInsight insight) {
    auto asked = service->get(questionId);
    const QuestionStats stats = co_await std::move(asked);
    if (!holder || !holder->layout()) co_return;
    insight.stats = stats;
    clearLayout(holder->layout());
    holder->layout()->addWidget(new AttemptTimeInsightTag(insight, holder));
}

QCoro::Task<void> loadDistributionNote(QPointer<AttemptDistributionCard> card, QPointer<DistributionInsightService> service,
                                       QString questionId, QString letter, DistributionWording wording) {
    auto asked = service->get(questionId, letter);
    const DistributionInsight note = co_await std::move(asked);
    if (!card || note.isEmpty()) co_return;
    card->setWording(wording.withNote(note.headline, note.body, note.tone));
}

// How long the student took on a reviewed question, against the cohort once its figures arrive.
void addTimeInsight(QVBoxLayout* col, QWidget* box, SharedAttemptScreen* screen, const AttemptQuestion& q) {
    const std::optional<int> seconds = screen->state().secondsFor(screen->bundle().currentIndex);
    if (!seconds) return;
    const TimeInsight insight = TimeInsight::of(*seconds, q.isCorrect().value_or(false)).withIdeal(q.estimatedTimeSeconds.value_or(0)).withStem(q.questionText);
    auto* holder = new QWidget(box);
    holder->setObjectName(QStringLiteral("AttemptTimeInsight"));
    auto* holderCol = new QVBoxLayout(holder);
    holderCol->setContentsMargins(0, 0, 0, 0);
    holderCol->addWidget(new AttemptTimeInsightTag(insight, holder));
    col->addWidget(holder);
    if (auto* stats = AppScope::find<QuestionStatsService>(screen); stats && !q.id.isEmpty())
        startTask(QStringLiteral("attempt time stats"), loadTimeStats(holder, stats, q.id, insight));
}

// How the other students answered, with a note on the student's own pick once it arrives.
void addDistribution(QVBoxLayout* col, QWidget* box, SharedAttemptScreen* screen, const AttemptQuestion& q) {
    const auto wording = DistributionWording::of(q);
    if (!wording) return;
    auto* card = new AttemptDistributionCard(*wording, box);
    col->addWidget(card);
    if (auto* notes = AppScope::find<DistributionInsightService>(screen); notes && !q.id.isEmpty())
        startTask(QStringLiteral("attempt distribution note"),
                  loadDistributionNote(card, notes, q.id, q.selectedOption.value_or(QString()), *wording));
}

}  // namespace attempt_question_body_detail
}  // namespace

using namespace attempt_question_body_detail;

QWidget* AttemptQuestionBody::question(QWidget* parent) {
    SharedAttemptScreen* screen = c_.screen;
    const AttemptBundle& bundle = screen->bundle();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("AttemptQuestionBody"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(20, 16, c_.split ? 4 : 20, 16);
    col->setSpacing(12);
    const AttemptQuestion* q = bundle.current();
    if (!q) {
        col->addStretch(1);
        return box;
    }
    const bool review = bundle.mode == AttemptMode::practice && q->isAnswered();
    col->addWidget(new AttemptQuestionHeader(bundle, box));
    if (!review) {
        if (auto* meta = QuestionMetadataStrip::make(attemptMetadata(*q), box)) {
            // The body's margins already inset it.
            meta->layout()->setContentsMargins(0, 4, 0, 4);
            col->addWidget(meta);
        }
    }
    if (bundle.remindsOfPastErrors && !q->id.isEmpty() && !review) {
        // Shows itself only for a question already in the student's error book. Its room is held
        // from the start, so the options under the pointer stay put when the check answers.
        // Once the question is answered here the book's last answer is this one: "last time"
        // would name the pick the student has just made.
        auto* banner = new EmbeddedRouteView(QStringLiteral("errorBookContextBanner"), {{QStringLiteral("questionId"), q->id}}, {}, box);
        banner->setObjectName(QStringLiteral("ErrorContextBanner"));
        col->addWidget(banner);
    }
    QWidget* stem = buildQuestionStem(*q, c_.env, screen->contentFontSize(), box, AppScope::find<ExtractedTableService>(screen));
    stem_ = stem;
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(screen);
    InkAnnotationLayer* stemInk = nullptr;
    if (review && annotations && !q->id.isEmpty()) {
        stemInk = c_.ink->wrap(annotations, q->id, "question_stem", stem, box);
        stem = stemInk;
    }
    col->addWidget(stem);
    col->addSpacing(4);
    if (!review) {
        for (const AttemptOption& option : q->options) {
            const bool selected = q->selectedOption && *q->selectedOption == option.key;
            auto* card = new AttemptOptionCard(option, selected, c_.env, [onChoose = c_.onChoose, key = option.key] { onChoose(key); }, box);
            if (&option == &q->options.first()) firstOption_ = card;
            col->addWidget(card);
        }
        col->addStretch(1);
        return box;
    }
    addTimeInsight(col, box, screen, *q);
    addReviewForm(col, box, stemInk);
    col->addSpacing(kFloatingRoom);
    col->addStretch(1);
    return box;
}

// An answered practice question: the options with their result, the way to the discussion, how
// others answered and, in one column, what the wide layout shows in its right pane.
void AttemptQuestionBody::addReviewForm(QVBoxLayout* col, QWidget* box, InkAnnotationLayer* stemInk) {
    SharedAttemptScreen* screen = c_.screen;
    const AttemptQuestion& q = *screen->bundle().current();
    const SolutionQuestion solution = attempt_solution_form::toSolutionQuestion(screen->bundle());
    QWidget* options = solutions::createOptionsCard(solution, kTrapThreshold, c_.env, box);
    if (stemInk) {
        auto* annotations = AppScope::find<solution_annotation::AnnotationService>(screen);
        InkAnnotationLayer* optionsInk = c_.ink->wrap(annotations, q.id, "options", options, box);
        options = optionsInk;
        c_.ink->keep(stemInk, optionsInk);
    }
    col->addWidget(options);
    col->addWidget(solutions::createResultStrip(solution, box));
    if (!q.id.isEmpty()) {
        auto* discussRow = new QHBoxLayout;
        discussRow->addWidget(DiscussButton::pill(q.id, q.mcqDisplayId, box));
        discussRow->addStretch(1);
        col->addLayout(discussRow);
    }
    // Side by side, the bar sits under the solution in the right pane, where the student reads
    // it: under the options it fell below the fold of a column nobody scrolls once answered.
    if (!c_.split) {
        if (QWidget* bar = actionBar(box)) col->addWidget(bar);
    }
    addDistribution(col, box, screen, q);
    if (!c_.split) {
        if (QWidget* ai = aiInsights(box)) col->addWidget(ai);
        if (QWidget* chip = highlightChip(box)) col->addWidget(chip);
        if (QWidget* explanation = explanationWithInk(box)) col->addWidget(explanation);
        if (QWidget* cards = insightCards(box)) col->addWidget(cards);
    }
}

QWidget* AttemptQuestionBody::answeredPane(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(4, 16, 20, 16);
    col->setSpacing(12);
    if (QWidget* ai = aiInsights(box)) col->addWidget(ai);
    if (QWidget* chip = highlightChip(box)) col->addWidget(chip);
    if (QWidget* explanation = explanationWithInk(box)) {
        explanation_ = explanation;  // where "show explanation" scrolls to
        col->addWidget(explanation);
    }
    if (QWidget* bar = actionBar(box)) col->addWidget(bar);
    if (QWidget* cards = insightCards(box)) col->addWidget(cards);
    col->addSpacing(kFloatingRoom);
    col->addStretch(1);
    return box;
}

// The solution action bar under an answered question, for the hosts that ask for it; drawn by
// the module that owns it (none when that module is not loaded).
QWidget* AttemptQuestionBody::actionBar(QWidget* parent) {
    SharedAttemptScreen* screen = c_.screen;
    const AttemptBundle& bundle = screen->bundle();
    const AttemptQuestion* q = bundle.current();
    if (!q || bundle.actionBarExamType.isEmpty() || !q->isAnswered()) return nullptr;
    auto* factory = AppScope::find<SolutionActionBarFactory>(screen);
    if (!factory) return nullptr;
    const QString correct = q->correctOption.value_or(QString());
    const QString selected = q->selectedOption.value_or(QString());
    SolutionActionBarInput in{q->id, selected, correct, bundle.examId, bundle.actionBarExamType, q->questionText, q->explanation,
                              !correct.isEmpty() && selected != correct, bundle.sessionId};
    return factory->create(in, parent);
}

// The pill that starts and ends drawing over a reviewed question, at the head of its
// explanation area; only a question with ink layers (a reviewed one with an id) has it.
QWidget* AttemptQuestionBody::highlightChip(QWidget* parent) {
    if (!c_.ink->any()) return nullptr;
    return new AttemptHighlightChipSlot(c_.screen->state(), parent);
}

// The solution review's own explanation card, under the question's explanation ink layer on a
// reviewed question.
QWidget* AttemptQuestionBody::explanationWithInk(QWidget* parent) {
    SharedAttemptScreen* screen = c_.screen;
    const AttemptQuestion* q = screen->bundle().current();
    if (!q) return nullptr;
    if (q->explanation.trimmed().isEmpty() && q->explanationImages.isEmpty()) return nullptr;
    QWidget* explanation = solutions::createExplanationCard(attempt_solution_form::toSolutionQuestion(screen->bundle()), screen->collection(),
                                                            c_.env, screen->contentFontSize() / 15.0, parent);
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(screen);
    if (!explanation || !c_.ink->any() || !annotations) return explanation;
    InkAnnotationLayer* layer = c_.ink->wrap(annotations, q->id, "explanation", explanation, parent);
    c_.ink->keepExplanation(layer);
    return layer;
}

// The AI insights card of an answered practice question, from the enrichment its record carries.
QWidget* AttemptQuestionBody::aiInsights(QWidget* parent) {
    const AttemptBundle& bundle = c_.screen->bundle();
    const AttemptQuestion* q = bundle.current();
    if (!q || bundle.mode != AttemptMode::practice || !q->isAnswered()) return nullptr;
    solutions::AiInsightsPanelInputs in;
    in.enrichment = q->solutionEnrichment;
    in.correctOptionKey = q->correctOption.value_or(QString());
    in.selectedOptionKey = q->selectedOption;
    in.questionId = q->id;
    in.sourceLabel = c_.screen->collection();
    return solutions::createAiInsightsPanel(in, c_.env, parent);
}

// Under an answered practice question: how others answered, the student's history and the
// other per-question insight cards, each loaded when the section first shows.
QWidget* AttemptQuestionBody::insightCards(QWidget* parent) {
    const AttemptBundle& bundle = c_.screen->bundle();
    const AttemptQuestion* q = bundle.current();
    if (!q || q->id.isEmpty() || bundle.mode != AttemptMode::practice || !q->isAnswered()) return nullptr;
    solutions::QuestionInsightCardsInputs in;
    in.questionId = q->id;
    in.mcqDisplayId = q->mcqDisplayId;
    for (const AttemptOption& o : q->options) {
        if (o.key.isEmpty()) continue;
        in.optionKeys << o.key;
        in.optionTexts.insert(o.key.toUpper(), o.text);
    }
    in.selectedOption = q->selectedOption;
    return solutions::createQuestionInsightCards(std::move(in), parent);
}
