/*
 * Forwards the dashboard's insight places to the home cards module's factory functions, so the
 * progress cards depend on an interface and not on that module.
 */
#include "app/modules/progress/view/progress_insight_views.h"

#include "app/modules/home_cards/home_cards.h"

QWidget* ProgressInsightViews::infoIcon(const QString& title, const QString& body, QWidget* parent) {
    return home_card_views::createInsightInfoIcon(title, body, parent);
}

QWidget* ProgressInsightViews::recentChangesCard(QWidget* parent) { return home_card_views::createRecentChangesCard(parent); }

// The factory takes the parent first and the limit second, the reverse of this method.
QWidget* ProgressInsightViews::trapQuizCard(int questionLimit, QWidget* parent) {
    return home_card_views::createTrapQuizCard(parent, questionLimit);
}

QWidget* ProgressInsightViews::peerChip(const QString& topicId, QWidget* parent) {
    return home_card_views::createPeerPercentileChip(topicId, parent);
}
