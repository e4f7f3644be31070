#pragma once
// What other modules may use of the home cards: the home's top shelf (featured card and the
// daily cards), the exam countdown, the server-chosen card of the home's rail, the subject-tree
// thumbnail and the resume banner of the test list.
#include <functional>

#include "app/core/app_export.h"

#include "app/models/json_kit.h"
#include "app/modules/home_cards/store/student_insight_calls.h"
#include "app/modules/home_cards/store/student_insight_rules.h"
#include "app/services/enrichment/illustration_lookup_service.h"

class QWidget;
class UICardsService;
struct UICardData;

namespace home_card_views {

// The featured card with the pearl, streak and spark cards beside it (wide) or above it.
APP_EXPORT QWidget* createTopShelf(QWidget* parent);
// The countdown to the exam from remote configuration; no space unless it shows.
APP_EXPORT QWidget* createExamCountdown(QWidget* parent);
// One server-chosen card; `onChanged` runs after the student dismissed it (the rail reloads).
APP_EXPORT QWidget* createServerCard(const UICardData& card, std::function<void()> onChanged, UICardsService* service, QWidget* parent);
// The node's cover illustration, `fallback` (owned) until it has one.
APP_EXPORT QWidget* createTaxonomyThumbnail(IllustrationScope scope, const QString& id, QWidget* fallback, double side, double radius, QWidget* parent);
// Continue where you left off; no space when there is nothing to resume.
APP_EXPORT QWidget* createResumeBanner(QWidget* parent);

// The student insight cards (the calls default to the "/student/insights/" endpoints):
// "What would have helped" for a mock report (topic scores from
// `student_insight_rules::topicScores`; a host with no topics places nothing), and for the
// progress screen "This week's focus", "Trap Quiz" (10 questions) and a topic row's peer chip
// (nothing for an empty topic id).
APP_EXPORT QWidget* createMockCoachingBlock(const Json& topicScores, QWidget* parent, StudentInsightCalls calls = StudentInsightCalls::overHttp());
APP_EXPORT QWidget* createRecentChangesCard(QWidget* parent, StudentInsightCalls calls = StudentInsightCalls::overHttp());
APP_EXPORT QWidget* createTrapQuizCard(QWidget* parent, int limit = 10, StudentInsightCalls calls = StudentInsightCalls::overHttp());
APP_EXPORT QWidget* createPeerPercentileChip(const QString& topicId, QWidget* parent, StudentInsightCalls calls = StudentInsightCalls::overHttp());
// The info mark that explains a card (the progress screen's what-helps card uses it too).
APP_EXPORT QWidget* createInsightInfoIcon(const QString& title, const QString& explanation, QWidget* parent);

}  // namespace home_card_views
