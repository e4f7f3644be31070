/*
 * Runs seven or eight lookups for one question side by side and puts each resulting card into a
 * holder reserved for it. load() sets the number of open lookups before starting any; each
 * finished task places what it got and then calls settle(), and the last one emits loaded(). The
 * insights reply feeds several cards at once, and the time tag needs both the insights and the
 * history. The tasks hold the widget through a QPointer, so a reply that arrives after its
 * deletion changes nothing.
 */
#include "app/modules/solutions/view/question_insight_cards.h"

#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/services/mock/mock_services.h"
#include "app/services/question_insights/question_insight_services.h"
#include "app/widgets/insight_cards/answer_distribution_bar.h"
#include "app/widgets/insight_cards/behavioral_time_tag.h"
#include "app/widgets/insight_cards/insight_card_frame.h"
#include "app/widgets/insight_cards/common_mistakes_card.h"
#include "app/widgets/insight_cards/discussion_preview_card.h"
#include "app/widgets/insight_cards/mock_context_card.h"
#include "app/widgets/insight_cards/peer_comparison_card.h"
#include "app/widgets/insight_cards/question_analysis_card.h"
#include "app/widgets/insight_cards/related_mcqs_card.h"
#include "app/widgets/insight_cards/textbook_references_card.h"
#include "app/widgets/insight_cards/topic_mastery_card.h"
#include "app/widgets/insight_cards/wrong_pattern_card.h"
#include "app/widgets/insight_cards/your_history_card.h"
#include "app/widgets/kit_host.h"

QuestionInsightCards::QuestionInsightCards(Inputs inputs, QWidget* parent) : QWidget(parent), in_(std::move(inputs)) {
    setObjectName(QStringLiteral("QuestionInsightCards"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // One empty holder per card, in the cards' order: a reply fills its own place whenever it comes.
    for (int i = 0; i < slotCount; ++i) {
        auto* holder = new QWidget(this);
        auto* holderCol = new QVBoxLayout(holder);
        holderCol->setContentsMargins(0, 0, 0, 0);
        holder->hide();
        col->addWidget(holder);
        // Holders are appended in loop order, so the index equals the Slot value: `mastery` is 8
        // and finds the ninth holder. The enum's order is therefore the order on screen, and
        // slotCount has to stay last.
        slots_.append(holder);
    }
}

QWidget* QuestionInsightCards::cardAt(Slot slot) const {
    // value() gives null for an index out of range, such as slotCount, where operator[] would not
    // be allowed.
    QWidget* holder = slots_.value(slot);
    QLayout* layout = holder ? holder->layout() : nullptr;
    return layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
}

void QuestionInsightCards::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Called on every show; load() itself makes sure that the lookups start only once.
    load();
}

void QuestionInsightCards::place(Slot slot, QWidget* card) {
    // A null card means there is nothing to show: the holder stays hidden and takes no space.
    if (!card) return;
    QWidget* holder = slots_[slot];
    // The hosts' columns bring the side padding.
    if (auto* frame = qobject_cast<InsightCardFrame*>(card)) frame->setFlush();
    // The holder becomes the card's parent and so deletes it along with itself.
    card->setParent(holder);
    holder->layout()->addWidget(card);
    holder->show();
}

// Has to be called exactly once per started task, also when no card came out of it, or the count
// would not end at zero.
void QuestionInsightCards::settle() {
    if (--pending_ == 0) emit loaded();
}

// Callers name Service and Result explicitly; Place is deduced from the lambda. The arguments are
// values because the coroutine lives on after load() has returned.
template <typename Service, typename Result, typename Place>
QCoro::Task<void> QuestionInsightCards::fetchInto(QPointer<QuestionInsightCards> self, QPointer<Service> service, QString questionId, Place place) {
    std::optional<Result> result;
    // Without the service the result stays empty, but the steps below still run so that this
    // lookup is counted as answered.
    if (service) {
        auto asked = service->fetch(questionId);
        result = co_await std::move(asked);
    }
    // The widget can be deleted during the wait, so it is checked again before use.
    if (!self) co_return;
    // Placing comes before settling, so a listener to loaded() finds the last card already in its
    // slot.
    place(self.data(), result);
    self->settle();
}

// Kept apart from fetchInto() because the service is reached through MockServices and its fetch
// also takes the attempt's id.
QCoro::Task<void> QuestionInsightCards::fetchMockContext(QPointer<QuestionInsightCards> self, QString questionId, QString userExamId) {
    std::optional<MockContext> context;
    if (auto* services = self ? AppScope::find<MockServices>(self.data()) : nullptr) {
        auto asked = services->context().fetch(questionId, userExamId);
        context = co_await std::move(asked);
    }
    if (!self) co_return;
    self->place(mock, MockContextCard::make(context, nullptr));
    self->settle();
}

void QuestionInsightCards::load() {
    // With an empty question id nothing starts: settled() stays false and loaded() is not emitted.
    if (started_ || in_.questionId.isEmpty()) return;
    started_ = true;
    namespace qi = question_insights;
    QPointer<QuestionInsightCards> self(this);
    const QString id = in_.questionId;
    // The total is set before the first task because a lookup without a service finishes inside
    // its own start. Counting up task by task could then reach zero after the first one and emit
    // loaded() early. The 7 must match the unconditional startTask() calls below.
    pending_ = 7 + (in_.mockContext ? 1 : 0);
    startTask(QStringLiteral("question insights card"),
              fetchInto<QuestionInsightsService, qi::QuestionInsights>(self, AppScope::find<QuestionInsightsService>(this), id,
                                                                      [](QuestionInsightCards* s, const auto& r) { s->placeInsights(r); }));
    startTask(QStringLiteral("question history card"),
              fetchInto<MyQuestionHistoryService, qi::MyQuestionHistory>(self, AppScope::find<MyQuestionHistoryService>(this), id,
                                                                        [](QuestionInsightCards* s, const auto& r) { s->placeHistory(r); }));
    startTask(QStringLiteral("peer comparison card"),
              fetchInto<PeerCompareService, qi::PeerComparison>(self, AppScope::find<PeerCompareService>(this), id, [](QuestionInsightCards* s, const auto& r) {
                  s->place(peers, PeerComparisonCard::make(r));
              }));
    startTask(QStringLiteral("wrong pattern card"),
              fetchInto<WrongPatternsService, qi::WrongPatterns>(self, AppScope::find<WrongPatternsService>(this), id, [](QuestionInsightCards* s, const auto& r) {
                  s->place(pattern, WrongPatternCard::make(r));
              }));
    startTask(QStringLiteral("topic mastery card"), fetchInto<TopicMasterySnapshotService, qi::TopicMasterySnapshot>(
                                                        self, AppScope::find<TopicMasterySnapshotService>(this), id,
                                                        [](QuestionInsightCards* s, const auto& r) { s->place(mastery, TopicMasteryCard::make(r)); }));
    startTask(QStringLiteral("related mcqs card"),
              fetchInto<RelatedMcqsService, QList<qi::RelatedMcq>>(self, AppScope::find<RelatedMcqsService>(this), id, [](QuestionInsightCards* s, const auto& r) {
                  // This make() takes the list itself and not an optional, so a missing reply is
                  // skipped here; a list that is present but empty is still passed on.
                  if (r) s->place(related, RelatedMcqsCard::make(*r));
              }));
    const QString displayId = in_.mcqDisplayId;
    startTask(QStringLiteral("discussion preview card"),
              fetchInto<DiscussionPreviewService, qi::DiscussionPreview>(
                  self, AppScope::find<DiscussionPreviewService>(this), id, [displayId](QuestionInsightCards* s, const auto& r) {
                      QPointer<QuestionInsightCards> owner(s);
                      // The callback runs on a later click, long after load() has returned, so it
                      // carries its own copy of the display id and a guarded pointer to the
                      // widget.
                      s->place(discussion, DiscussionPreviewCard::make(r, s->in_.questionId, [owner, displayId](const QString& questionId) {
                                   if (!owner) return;
                                   kit_host::openRoute(owner.data(), QStringLiteral("discussionThread"),
                                                       QVariantMap{{QStringLiteral("questionId"), questionId}, {QStringLiteral("mcqDisplayId"), displayId}});
                               }));
                  }));
    // Uses the same condition as the extra 1 in pending_; if the two differed, the count would not
    // come out at zero.
    if (in_.mockContext) startTask(QStringLiteral("mock context card"), fetchMockContext(self, id, in_.userExamId));
}

void QuestionInsightCards::placeInsights(const std::optional<question_insights::QuestionInsights>& insights) {
    // The outer optional says that the reply has arrived, the inner one whether it held a record.
    // An empty reply thus leaves insights_ set with nothing inside; history_ works the same way.
    insights_ = insights;
    place(distribution, AnswerDistributionBar::make(insights, in_.optionKeys, in_.selectedOption));
    place(mistakes, CommonMistakesCard::make(insights, in_.optionTexts, in_.selectedOption));
    place(analysis, QuestionAnalysisCard::make(insights));
    // The citations are a field of the record, so unlike the cards above this one can only be made
    // when there is a record.
    if (insights) place(textbook, TextbookReferencesCard::make(insights->textbookReferences));
    // Either reply may come last, so both handlers try the tag; the first attempt stops at the
    // record that is still missing.
    placeTimeTag();
}

void QuestionInsightCards::placeHistory(const std::optional<question_insights::MyQuestionHistory>& history) {
    history_ = history;
    // The slot is qualified because the parameter `history` hides the enum value of the same name.
    place(QuestionInsightCards::history, YourHistoryCard::make(history));
    placeTimeTag();
}

// The verdict of the newest attempt against the cohort's average: only once both records are
// in, the history holds an attempt and the insights came back.
void QuestionInsightCards::placeTimeTag() {
    // The order matters: the outer optionals are tested before they are dereferenced, and the
    // inner ones before the attempts are read.
    if (!in_.timeTag || !insights_ || !history_ || !*insights_ || !*history_ || (*history_)->attempts.isEmpty()) return;
    // Taking the first entry relies on the attempts being listed newest first.
    const question_insights::HistoryAttempt& newest = (*history_)->attempts.first();
    place(timeTag, BehavioralTimeTag::make(newest.timeSpentMs, (**insights_).avgTimeMs, newest.isCorrect));
}
