#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/clock.h"
#include "app/core/app_scope.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/solutions/view/question_insight_cards.h"
#include "app/modules/solutions/view/solution_question_page.h"
#include "app/services/mock/mock_services.h"
#include "app/services/question_insights/question_insight_services.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/insight_cards/answer_distribution_bar.h"
#include "app/widgets/insight_cards/behavioral_time_tag.h"
#include "app/widgets/insight_cards/common_mistakes_card.h"
#include "app/widgets/insight_cards/count_glyph.h"
#include "app/widgets/insight_cards/discussion_preview_card.h"
#include "app/widgets/insight_cards/highlight_entry_chip.h"
#include "app/widgets/insight_cards/mock_context_card.h"
#include "app/widgets/insight_cards/peer_comparison_card.h"
#include "app/widgets/insight_cards/question_analysis_card.h"
#include "app/widgets/insight_cards/question_metadata_strip.h"
#include "app/widgets/insight_cards/related_mcqs_card.h"
#include "app/widgets/insight_cards/textbook_references_card.h"
#include "app/widgets/insight_cards/topic_mastery_card.h"
#include "app/widgets/insight_cards/wrong_pattern_card.h"
#include "app/widgets/insight_cards/your_history_card.h"
#include "app/widgets/kit_text.h"
#include "tests/app/insight_cards/insight_cards_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"

using testing_support::awaitTask;

namespace insight_cards_test {
namespace qi = question_insights;

CardsWorld::CardsWorld(bool dark, QSize size) : world(QStringLiteral("insight_cards"), dark, size) {
    if (!world.ready()) return;
    AppScope* s = world.scope();
    QObject* o = owner.get();
    s->provideInstance<QuestionInsightsService>(QStringLiteral("QuestionInsightsService"), new QuestionInsightsService(PlatformHttp(), o));
    s->provideInstance<MyQuestionHistoryService>(QStringLiteral("MyQuestionHistoryService"), new MyQuestionHistoryService(PlatformHttp(), o));
    s->provideInstance<PeerCompareService>(QStringLiteral("PeerCompareService"), new PeerCompareService(PlatformHttp(), o));
    s->provideInstance<WrongPatternsService>(QStringLiteral("WrongPatternsService"), new WrongPatternsService(PlatformHttp(), o));
    s->provideInstance<TopicMasterySnapshotService>(QStringLiteral("TopicMasterySnapshotService"), new TopicMasterySnapshotService(PlatformHttp(), o));
    s->provideInstance<RelatedMcqsService>(QStringLiteral("RelatedMcqsService"), new RelatedMcqsService(PlatformHttp(), o));
    s->provideInstance<DiscussionPreviewService>(QStringLiteral("DiscussionPreviewService"), new DiscussionPreviewService(PlatformHttp(), o));
    s->provideInstance<MockServices>(QStringLiteral("MockServices"), new MockServices(o));
    world.useRoutes({});
}

Json CardsWorld::call(const QByteArray& method, const QString& path, const Json& body) {
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    const HttpReply reply = awaitTask(resilient_http_shim::send(method, QUrl(ServiceRoots::apiRoot() + path),
                                                                HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
                                                                body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    return json_kit::parse(reply.body);
}

QString CardsWorld::finishAttempt() {
    const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
    const Json created = call("POST", QStringLiteral("/v2/UserExam/create"), Json{{"exam_id", "exam-card-t1"}, {"start_time", now}, {"end_time", now}});
    const std::string id = created.value("_id", std::string());
    for (auto [question, option, time] : {std::tuple{"q-card-001", "B", "00:00:35"}, std::tuple{"q-card-002", "A", "00:02:40"}})
        call("POST", QStringLiteral("/UserAnswer/v2/createV2"),
             Json{{"userExam_id", id}, {"question_id", question}, {"selected_option", option}, {"timePerQuestion", time}, {"attempted", true}});
    call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(id));
    return QString::fromStdString(id);
}

void CardsWorld::place(QWidget* content) {
    auto* scroll = new QScrollArea(world.window());
    scroll->setObjectName(QStringLiteral("CardsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    world.window()->show();
    scroll->setGeometry(world.window()->rect());
    scroll->show();
    scroll->raise();
}

static Json parsedJson(const char* text) { return json_kit::parse(QByteArray(text)); }

QWidget* gallery() {
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setSpacing(0);
    Json data = Json::object();
    data["insights"] = parsedJson(R"({"total_attempts":1520,"accuracy_pct":58,"avg_time_ms":41000,"distribution":{"A":12.4,"B":58,"C":26.3,"D":3.3},"trap_option":"C","trap_percentage":26.3,"skip_rate":8,"guess_rate":21,"guess_accuracy_pct":33,"discrimination_index":0.347})");
    data["correct_option"] = "B";
    data["textbook_references"] = parsedJson(R"([{"book":"Harrison's Principles of Internal Medicine","edition":"21st","chapter":"238","page":"1783"}])");
    const auto insights = qi::QuestionInsights::fromData(data);
    QStringList keys{"A", "B", "C", "D"};
    QHash<QString, QString> texts{{"A", "Digoxin"}, {"B", "Beta blocker"}, {"C", "Calcium channel blocker started at the highest dose the patient tolerates"}, {"D", "Warfarin"}};
    QuestionMetadataStrip::Inputs meta;
    meta.displayId = QStringLiteral("MCQ-10422");
    meta.topicName = QStringLiteral("Cardiology");
    meta.subtopicName = QStringLiteral("Heart failure");
    meta.source = QStringLiteral("Harrison");
    meta.difficulty = QStringLiteral("Hard");
    meta.estimatedSeconds = 45;
    meta.wordCount = 120;
    meta.imageBased = true;
    meta.tags = {"clinical", "high_yield", "must_know"};
    col->addWidget(QuestionMetadataStrip::make(meta));
    auto* chips = new QHBoxLayout;
    chips->setContentsMargins(16, 4, 16, 4);
    chips->addWidget(new HighlightEntryChip(false, [] {}));
    chips->addWidget(new HighlightEntryChip(true, [] {}));
    chips->addWidget(new CountGlyph(QStringLiteral("play_arrow"), 3, 12));
    chips->addStretch(1);
    col->addLayout(chips);
    col->addWidget(AnswerDistributionBar::make(insights, keys, QStringLiteral("C")));
    col->addWidget(CommonMistakesCard::make(insights, texts, QStringLiteral("C")));
    col->addWidget(BehavioralTimeTag::make(52000, 41000, false));
    col->addWidget(YourHistoryCard::make(qi::MyQuestionHistory::fromData(parsedJson(
        R"({"attempts":[{"source":"practice","selected_option":"C","time_spent_ms":52000},{"created_at":"2026-03-05T10:00:00Z","source":"mock","selected_option":"C","time_spent_ms":65000,"was_guessed":true}],"repeat_wrong_option":"C"})"))));
    col->addWidget(QuestionAnalysisCard::make(insights));
    col->addWidget(PeerComparisonCard::make(qi::PeerComparison::fromData(parsedJson(
        R"({"topic":"Cardiology","has_data":true,"user_accuracy_pct":64.2,"platform_avg_pct":55.8,"top_10pct_threshold":86,"cohort_size":412})"))));
    col->addWidget(WrongPatternCard::make(qi::WrongPatterns::fromData(parsedJson(
        R"({"topic":"Cardiology","has_pattern":true,"wrong_count_on_topic":4,"wrong_count_on_subtopic":3,"recent_wrong_questions":[{"mcq_display_id":"MCQ-981","question_preview":"A 54-year-old man with dyspnoea on exertion and bibasal crackles"}]})"))));
    col->addWidget(MockContextCard::make(MockContext::fromJson(parsedJson(
        R"({"exam_name":"Grand Test 3","section_label":"B","position_in_exam":12,"total_in_section":50,"marks_for_question":4,"marks_lost_on_wrong":1,"mymark":212,"total_marks":800,"toppers_accuracy_pct":82,"toppers_avg_time_ms":41000,"topic_practice_pct":72,"topic_mock_pct":58,"practice_mock_gap_pct":14})"))));
    col->addWidget(TopicMasteryCard::make(qi::TopicMasterySnapshot::fromData(parsedJson(
        R"({"has_data":true,"topic":"Cardiology","attempted_total":52,"accuracy_pct":68,"mcq_accuracy_pct":72,"mcq_total":40,"mock_accuracy_pct":58,"mock_total":12,"target_pct":75,"gap_to_target":7})"))));
    col->addWidget(RelatedMcqsCard::make(*qi::relatedMcqsFromData(parsedJson(
        R"({"related":[{"mcq_display_id":"MCQ-10423","question_preview":"First-line drug for rate control in atrial fibrillation with heart failure"},{"question_preview":""}]})"))));
    col->addWidget(TextbookReferencesCard::make(insights->textbookReferences));
    col->addWidget(DiscussionPreviewCard::make(qi::DiscussionPreview::fromData(parsedJson(
        R"({"has_thread":true,"post_count":3,"has_ai_answer":true,"has_faculty_answer":true,"top_posts":[{"author_type":"ai","upvotes":4,"body_preview":"Beta blockers reduce mortality in HFrEF; calcium channel blockers do not."},{"author_type":"faculty","author_name":"Dr Rao","body_preview":"Remember the three drug classes with mortality benefit."}]})")),
                                               QStringLiteral("q-card-002"), [](const QString&) {}));
    col->addStretch(1);
    return box;
}

}  // namespace insight_cards_test
