/*
 * Lays out one question for review, with the stem, options and result in one column and the
 * insights and explanation in another. The constructor either stacks both columns in one scroll
 * area or puts them side by side in a split with a scroll area each. The order matters: the text
 * scale is set before any content is built, and `wireInk` runs after the columns, because it links
 * the drawing layers they left in members. The annotation service and the loading of several cards
 * wait for `showEvent`.
 */
#include "app/core/app_scope.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/modules/solutions/view/solution_question_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/solutions/store/bundle_builder.h"
#include "app/modules/solutions/view/ai_insights_card.h"
#include "app/modules/solutions/view/behavioral_insights_card.h"
#include "app/modules/solutions/view/concept_progress_card.h"
#include "app/modules/solutions/view/explanation_card.h"
#include "app/modules/solutions/view/options_card.h"
#include "app/modules/solutions/view/prerequisite_strip.h"
#include "app/modules/solutions/view/question_insight_cards.h"
#include "app/modules/solutions/view/related_section.h"
#include "app/modules/solutions/view/result_strip.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/attempt/wide_split_layout.h"
#include "app/widgets/insight_cards/behavioral_time_tag.h"
#include "app/widgets/discuss_button.h"
#include "app/shell/embedded_route_view.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll_keys.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/smart_question_content.h"

namespace {
namespace solution_question_page_detail {

// Room left under each column for the floating controls over the page.
constexpr int kFloatingRoom = 96;

// While the student draws, the page holds still: a wheel turn would move the content under the
// pen and leave the strokes where the text no longer is.
class HeldStill : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning true swallows the wheel turn before the scroll area sees it; other events pass
        // through, so drawing still works.
        return event->type() == QEvent::Wheel;
    }
};

// Wraps a column in a vertical scroll area, which takes ownership of it. With `held` set, the
// wheel, the scroll bar and the paging keys are all left without effect on it.
QScrollArea* scrolling(QWidget* content, bool held) {
    auto* scroll = new QScrollArea;
    if (held) {
        scroll->setObjectName(QStringLiteral("HeldStill"));
        // The filter is a child of the scroll area and so lives exactly as long as it is needed.
        scroll->viewport()->installEventFilter(new HeldStill(scroll));
        scroll->verticalScrollBar()->setEnabled(false);
    } else {
        // The question's page: Page Down, Page Up, Home and End scroll it from wherever the keys
        // are on the review, as every page of the program does.
        PageScrollKeys::serve(scroll);
    }
    scroll->setFrameShape(QFrame::NoFrame);
    // The column follows the viewport's width, so its text wraps again when the window or the
    // split changes.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // Must come after `setWidget`, which turns the content's background fill on; set earlier, it
    // would be undone and the column would hide the page behind it.
    content->setAutoFillBackground(false);
    return scroll;
}

QWidget* numberBadge(const QString& text, QWidget* parent) {
    auto* badge = new RoundedBox(&AppTokens::accent, [](const QObject*) { return QColor(Qt::transparent); }, 6, parent);
    badge->setObjectName(QStringLiteral("QuestionBadge"));
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(8, 3, 8, 3);
    row->addWidget(new KitText(text, [](const QObject* c) { return AppTokens::base(c, 800, 11, QColor(Qt::white)); }, badge));
    badge->setAccessibleName(text);
    return badge;
}

}  // namespace solution_question_page_detail
}  // namespace

using namespace solution_question_page_detail;

SolutionQuestionPage::SolutionQuestionPage(Inputs inputs, ContentEnv env, bool wide, QWidget* parent)
    : QWidget(parent), in_(std::move(inputs)), env_(env) {
    setObjectName(QStringLiteral("SolutionQuestionPage"));
    // The page's own mark replaces the app's for everything below it, cards and content alike,
    // so the parts themselves are built at their standard sizes.
    textScale_ = textScaleFor(theme_context::textScale(parent), in_.fontScale);
    theme_context::setTextScale(this, textScale_);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // A hidden answer takes the single column even on a wide page, because without the insights
    // there is nothing to put on the other side of a split.
    if (!wide || in_.answerHidden) {
        // Built inside the page from the start: the content resolves its sizes as it is made,
        // under the page's text scale.
        auto* both = new QWidget(this);
        auto* bothCol = new QVBoxLayout(both);
        bothCol->setContentsMargins(0, 0, 0, 0);
        bothCol->setSpacing(0);
        bothCol->addWidget(buildQuestionColumn(both));
        if (!in_.answerHidden) bothCol->addWidget(buildInsightsColumn(both));
        col->addWidget(scrolling(both, in_.annotating));
        wireInk();
        return;
    }
    // The question column on the left, the insights on the right; the share is the student's
    // one remembered split of every review.
    QWidget* question = scrolling(buildQuestionColumn(this), in_.annotating);
    QWidget* insights = scrolling(buildInsightsColumn(this), in_.annotating);
    split_ = new WideSplitLayout(question, insights, Preferences::instance(), this);
    wireInk();
    col->addWidget(split_);
}

// The index counts from zero: index 4 of 20 reads "Q5 of 20".
QString SolutionQuestionPage::badgeText(int index, int total) { return QStringLiteral("Q%1 of %2").arg(index + 1).arg(total); }

double SolutionQuestionPage::textScaleFor(double appScale, double fontScale) { return std::clamp(appScale * fontScale, 0.25, 3.0); }


QWidget* SolutionQuestionPage::buildQuestionColumn(QWidget* parent) {
    const SolutionQuestion& q = in_.question;
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("QuestionColumn"));
    auto* col = new QVBoxLayout(box);
    // In the split, the sides that face each other take 10 each, so together they match the 20 of
    // the outer edges.
    col->setContentsMargins(20, 16, isWide() ? 10 : 20, 12);
    col->setSpacing(0);
    col->addWidget(numberBadge(badgeText(q.index, in_.totalQuestions), box), 0, Qt::AlignLeft);
    // The discussion buttons and the drawing layers are tied to the question id, so a question
    // without one gets neither.
    if (!q.questionId.isEmpty()) {
        col->addSpacing(8);
        col->addWidget(DiscussButton::pill(q.questionId, q.mcqDisplayId, box), 0, Qt::AlignLeft);
    }
    // Without a strip, the spacing above it is left out too, so no gap shows.
    if (auto* meta = QuestionMetadataStrip::make(metadataOf(q), box)) {
        col->addSpacing(8);
        // The strip brings its own 16-unit inset; the column's margin already gives it.
        meta->layout()->setContentsMargins(0, 4, 0, 4);
        col->addWidget(meta);
    }
    col->addSpacing(12);
    // The banner shows itself only for a question already in the student's error book.
    auto* banner = new EmbeddedRouteView(QStringLiteral("errorBookContextBanner"), {{QStringLiteral("questionId"), q.questionId}}, {}, box);
    banner->setObjectName(QStringLiteral("ErrorContextBanner"));
    col->addWidget(banner);
    auto* stemContent = new SmartQuestionContent(q.questionTextDisplay(), 14.5, env_, box);
    stemContent->setObjectName(QStringLiteral("QuestionStem"));
    QWidget* stem = stemContent;
    InkAnnotationLayer* stemInk = nullptr;
    if (!q.questionId.isEmpty()) {
        // The service is handed over once the page is on screen (showEvent).
        stemInk = new InkAnnotationLayer(nullptr, {in_.collection, q.questionId, QStringLiteral("question_stem")}, stemContent, in_.annotating, box);
        stemInk->setObjectName(QStringLiteral("StemInk"));
        stem = stemInk;
        stemInk_ = stemInk;
    }
    col->addWidget(stem);
    if (!q.questionImages.isEmpty()) {
        col->addSpacing(10);
        for (const QString& image : q.questionImages) {
            // Each image has 4 above and 4 below: the first sits 14 under the stem, counting the
            // 10 before the loop, and neighbours are 8 apart.
            col->addSpacing(4);
            col->addWidget(new SmartImage(image, 320, QStringLiteral("Question image"), env_, box));
            col->addSpacing(4);
        }
    }
    if (!q.questionTables.isEmpty()) {
        QList<Json> records;
        for (const SolutionExplanationTable& t : q.questionTables) records << BundleBuilder::tableRecord(t);
        col->addWidget(new QuestionTablesBlock(records, env_, box));
    }
    col->addSpacing(16);
    QWidget* options = new OptionsCard(q, OptionsCard::kTrapThreshold, env_, box);
    // A stem layer exists just when the question has an id, so this also serves as the id check
    // for the options.
    if (stemInk) {
        auto* optionsInk = new InkAnnotationLayer(nullptr, {in_.collection, q.questionId, QStringLiteral("options")}, options, in_.annotating, box);
        optionsInk->setObjectName(QStringLiteral("OptionsInk"));
        options = optionsInk;
        optionsInk_ = optionsInk;
    }
    col->addWidget(options);
    if (!q.questionId.isEmpty()) {
        col->addSpacing(12);
        col->addWidget(DiscussButton::pill(q.questionId, {}, box), 0, Qt::AlignLeft);
    }
    col->addSpacing(12);
    // The result is left out while the answer is hidden, as is the whole insights column.
    if (!in_.answerHidden) col->addWidget(new ResultStrip(q, box));
    // When the columns are stacked, the insights column underneath brings this room itself.
    if (isWide()) col->addSpacing(kFloatingRoom);
    // Takes up the spare height, so a short question stays at the top rather than spreading its
    // parts out.
    col->addStretch(1);
    return box;
}

QuestionMetadataStrip::Inputs SolutionQuestionPage::metadataOf(const SolutionQuestion& q) {
    QuestionMetadataStrip::Inputs m;
    m.displayId = q.mcqDisplayId;
    m.topicName = q.topicName;
    m.subtopicName = q.subtopicName;
    m.source = q.sourceTextbook;
    const QString calibrated = q.calibratedDifficultyLabel.value_or(QString());
    // A calibrated label wins over the question's own difficulty. A missing and an empty label
    // count the same: with "" and a difficulty of "Hard", the strip gets "Hard".
    m.difficulty = calibrated.isEmpty() ? q.difficulty : std::optional<QString>(calibrated);
    m.questionType = q.questionType;
    m.estimatedSeconds = q.estimatedTimeSeconds;
    return m;
}

// Gathers what the insight cards need from the question. `timeTag` tells them whether the time tag
// is theirs to show, which depends on what the insights column has already drawn.
QuestionInsightCards::Inputs SolutionQuestionPage::insightInputs(bool timeTag) const {
    const SolutionQuestion& q = in_.question;
    QuestionInsightCards::Inputs cards;
    cards.questionId = q.questionId;
    cards.mcqDisplayId = q.mcqDisplayId;
    for (const SolutionOption& o : q.options) {
        // An option without a key could not be matched to its text, so it is left out of both the
        // key list and the text map.
        if (o.key.isEmpty()) continue;
        cards.optionKeys << o.key;
        // Texts are stored under upper-case keys while the key list keeps its spelling: option "b"
        // is listed as "b" but its text is found under "B".
        cards.optionTexts.insert(o.key.toUpper(), o.text);
    }
    cards.selectedOption = q.selectedOption;
    cards.mockContext = in_.mockContext;
    cards.userExamId = in_.userExamId;
    cards.timeTag = timeTag;
    return cards;
}

QWidget* SolutionQuestionPage::buildInsightsColumn(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("InsightsColumn"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(isWide() ? 10 : 20, isWide() ? 16 : 4, 20, 16);
    col->setSpacing(0);
    // The optional cards add their own spacing inside the check, so a card that isn't made leaves
    // no gap.
    if (auto* ai = AiInsightsCard::make(in_.question, env_, box)) {
        ai->setAnnotationTarget(in_.collection, in_.question.questionId);
        QWidget* aiView = ai;
        // The card is wrapped in a drawing layer only if there is a question id to file the marks
        // under; otherwise it goes into the column bare.
        if (!in_.question.questionId.isEmpty()) {
            aiInk_ = new InkAnnotationLayer(nullptr, {in_.collection, in_.question.questionId, QStringLiteral("ai_insights")}, ai,
                                            in_.annotating, box);
            aiInk_->setObjectName(QStringLiteral("AiInsightsInk"));
            aiView = aiInk_;
        }
        col->addWidget(aiView);
        col->addSpacing(12);
    }
    if (auto* behaviour = BehavioralInsightsCard::make(in_.question, box)) {
        col->addWidget(behaviour);
        col->addSpacing(12);
    }
    col->addWidget(new ConceptProgressCard(box));
    col->addSpacing(16);
    const SolutionQuestion& q = in_.question;
    // A question left unanswered has no pace to judge: fast and not right would read "Rushed".
    const bool answered = q.status != AttemptStatus::skipped;
    // No tag comes out for a skipped question, and `make` may also return null for an answered
    // one; both cases matter for the insight cards further down.
    BehavioralTimeTag* timeTag =
        answered ? BehavioralTimeTag::make(q.timeSpentMs, q.cohortAvgTimeMs, q.status == AttemptStatus::correct, box) : nullptr;
    if (timeTag) {
        timeTag->setFlush();
        col->addWidget(timeTag);
    }
    // Kept in a member because `wireInk` later asks this card for its drawing layer.
    explanation_ = new ExplanationCard(in_.question, in_.collection, in_.explanationMode, in_.onExplanationModeChanged, env_, 1.0, box);
    col->addWidget(explanation_);
    if (in_.insightCards && !q.questionId.isEmpty()) {
        col->addSpacing(8);
        // The insight cards are asked for the time tag only when the question was answered and no
        // tag was drawn above, so it doesn't appear twice. A skipped question passes false.
        col->addWidget(new QuestionInsightCards(insightInputs(answered && !timeTag), box));
    }
    // Built without its data here; like the concept and related parts, it is told to load in
    // `showEvent`.
    auto* prerequisites = new PrerequisiteStrip(in_.collection, in_.question.questionId, box);
    col->addSpacing(16);
    col->addWidget(prerequisites);
    col->addSpacing(16);
    col->addWidget(new RelatedSection(in_.collection, in_.question.questionId, in_.question.topicName.value_or(QString()), box));
    col->addSpacing(kFloatingRoom);
    col->addStretch(1);
    return box;
}

// The explanation's layer leads: its dock drives the stem, options and AI insights layers and
// offers the highlight manager. A question whose explanation carries no layer lets the stem's
// layer lead instead, so annotate mode always has its tools.
void SolutionQuestionPage::wireInk() {
    QList<InkAnnotationLayer*> others;
    // Layers can be missing: the stem and options have none without a question id, and the AI
    // insights also have none when there is no such card.
    for (InkAnnotationLayer* l : {stemInk_, optionsInk_, aiInk_})
        if (l) others.append(l);
    // No explanation card is built while the answer is hidden, so the stem's layer leads in that
    // case too.
    if (explanation_ && explanation_->inkLayer()) {
        explanation_->setInk(in_.annotating, others, in_.onManageHighlights);
        return;
    }
    if (!stemInk_) return;
    // The leading layer is taken out of the list it drives, so it isn't also set as its own
    // follower.
    others.removeAll(stemInk_);
    stemInk_->setExtraLayers(others);
    stemInk_->setOnManageHighlights(in_.onManageHighlights);
    stemInk_->setHideFloatingDock(false);
}

// Runs on every show, not just the first, so the service is handed over and the loads are called
// again when the page comes back.
void SolutionQuestionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    // `findChildren` searches at any depth, so layers nested inside cards and scroll areas get the
    // service along with the ones kept in members.
    for (InkAnnotationLayer* layer : findChildren<InkAnnotationLayer*>()) layer->setService(annotations);
    for (PrerequisiteStrip* strip : findChildren<PrerequisiteStrip*>()) strip->load();
    for (ConceptProgressCard* card : findChildren<ConceptProgressCard*>()) card->load();
    for (RelatedSection* section : findChildren<RelatedSection*>()) section->load();
}
