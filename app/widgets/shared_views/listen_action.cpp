/*
 * Hands an explanation to the read-aloud service and shows one message for the outcome. toggle
 * keeps no state about what is being read: the service reports whether it started or stopped, and
 * the switch picks the matching text.
 */
#include "app/widgets/shared_views/listen_action.h"

#include <QPointer>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/services/read_aloud/explanation_tts_service.h"
#include "app/widgets/shared_views/app_feedback.h"

namespace listen_action {

QString startedText() { return QStringLiteral("Reading the explanation aloud. Click Listen again to stop."); }
QString stoppedText() { return QStringLiteral("Stopped reading aloud"); }
QString nothingText() { return QStringLiteral("No explanation to read out yet."); }
QString noEngineText() { return QStringLiteral("No speech engine on this device, so explanations can't be read aloud"); }
QString failedText() { return QStringLiteral("Couldn't read the explanation aloud"); }

QCoro::Task<void> toggle(QWidget* screen, QString explanation) {
    using Outcome = ExplanationTtsService::SpeakOutcome;
    QPointer<QWidget> guard(screen);
    auto* service = AppScope::find<ExplanationTtsService>(screen);
    // With no service in scope the student gets the same message as for a missing engine.
    if (!service) {
        AppFeedback::info(screen, noEngineText());
        co_return;
    }
    auto speaking = service->speak(std::move(explanation));
    const Outcome outcome = co_await std::move(speaking);
    // The screen can be destroyed while the coroutine is suspended; the guard is then null and the
    // outcome goes unreported.
    if (!guard) co_return;
    switch (outcome) {
    case Outcome::started: AppFeedback::info(guard, startedText()); break;
    case Outcome::stopped: AppFeedback::info(guard, stoppedText()); break;
    case Outcome::nothingToRead: AppFeedback::info(guard, nothingText()); break;
    case Outcome::noEngine: AppFeedback::info(guard, noEngineText()); break;
    // Only a failed reading uses the warning tone; the other outcomes are plain information.
    case Outcome::failed: AppFeedback::warning(guard, failedText()); break;
    }
}

}  // namespace listen_action
