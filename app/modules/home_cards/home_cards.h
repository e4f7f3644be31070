#pragma once
// What other modules may use of the home cards: the home's top shelf (featured card and the
// daily cards), the exam countdown, the server-chosen card of the home's rail, the subject-tree
// thumbnail and the resume banner of the test list.
#include <functional>

#include "app/services/enrichment/illustration_lookup_service.h"

class QWidget;
class UICardsService;
struct UICardData;

namespace home_card_views {

// The featured card with the pearl, streak and spark cards beside it (wide) or above it.
QWidget* createTopShelf(QWidget* parent);
// The countdown to the exam from remote configuration; no space unless it shows.
QWidget* createExamCountdown(QWidget* parent);
// One server-chosen card; `onChanged` runs after the student dismissed it (the rail reloads).
QWidget* createServerCard(const UICardData& card, std::function<void()> onChanged, UICardsService* service, QWidget* parent);
// The node's cover illustration, `fallback` (owned) until it has one.
QWidget* createTaxonomyThumbnail(IllustrationScope scope, const QString& id, QWidget* fallback, double side, double radius, QWidget* parent);
// Continue where you left off; no space when there is nothing to resume.
QWidget* createResumeBanner(QWidget* parent);

}  // namespace home_card_views
