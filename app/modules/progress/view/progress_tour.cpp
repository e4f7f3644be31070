/*
 * Defines the dashboard's tour once and ties its steps to live cards by object name. Cards are
 * marked as anchors when they are made, and a later start request builds its parameters from the
 * same definition, hands them to the walkthrough service and records the tour as seen.
 */
#include "app/modules/progress/view/progress_tour.h"

#include <QWidget>

#include "app/core/task_starter.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/progress/progress_log.h"
#include "app/widgets/screen_tour.h"
#include "app/widgets/tour_host.h"

namespace progress_tour {

// Built on the first call and shared by reference from then on. Each step's key must equal the
// object name set by its card, such as "topicMastery"; a renamed card would silently lose its
// anchor.
const ScreenTour& tour() {
    static const ScreenTour t(
        QStringLiteral("progress"), 2,
        {{QStringLiteral("heroReadiness"), QString(),
          QStringLiteral("Your readiness number — knowledge × coverage × consistency. Tap any sub-ring to drill in.")},
         {QStringLiteral("weeklySummary"), QString(),
          QStringLiteral("Claude's weekly summary — what changed, what to celebrate, what to fix this week.")},
         {QStringLiteral("whatHelps"), QStringLiteral("What helps you most"),
          QStringLiteral("ML-ranked actions that lift YOUR accuracy: watching X before MCQs, drilling Y errors, reading Z chapters.")},
         {QStringLiteral("studyActivity"), QStringLiteral("Study activity"),
          QStringLiteral("Daily minutes + content-type mix (videos · notes · MCQs). Streak ring shows you whether today's study is on track.")},
         {QStringLiteral("topicMastery"), QString(),
          QStringLiteral("Heat-mapped topic mastery — green = locked in, red = needs work. Tap a topic to launch a focused drill.")},
         {QStringLiteral("mcqBank"), QStringLiteral("MCQ Bank progress"),
          QStringLiteral("Practised vs total questions, sets attempted, accuracy. Quick at-a-glance for the most important content "
                         "source.")}});
    return t;
}

// Null entries and cards outside the tour, such as "shareProgress", are passed over, so the whole
// column can be given.
void markCards(const QList<QWidget*>& cards) {
    const QStringList keys = tour().keys();
    for (QWidget* card : cards)
        if (card && keys.contains(card->objectName())) tour().mark(card->objectName(), card);
}

void runNow(QWidget* screen) {
    try {
        WalkthroughService::TourStart start = TourHost::tourStart(screen, tour().keys());
        start.featureId = tour().featureId();
        // This number, the one given to markSeen below and the one in the tour's definition must
        // change together.
        start.version = 2;
        WalkthroughService::instance().safeStart(start);
        // Comes after the start on purpose: if starting throws, control jumps to the handler and
        // the tour is not recorded as seen.
        startTask(QStringLiteral("progress tour seen"), WalkthroughService::instance().markSeen(tour().featureId(), 2));
    } catch (const std::exception& e) {
        qCWarning(lcProgress).noquote() << QStringLiteral("[walkthrough] progress tour failed: ") + QString::fromUtf8(e.what());
    }
}

}  // namespace progress_tour
