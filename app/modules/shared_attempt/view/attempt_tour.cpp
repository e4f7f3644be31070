/*
 * Asks whether the student wants a tour of the attempt screen and, on a yes, starts it over the
 * stops that are mounted. Drawing code registers its controls through mark(); offer() waits for
 * the screen to be visible, asks, and passes a yes to runNow(). Across the question and the tour
 * the caller's hold callback is kept at true, and each path that ends with the screen still alive
 * gives it back as false.
 */
#include "app/modules/shared_attempt/view/attempt_tour.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/shared_attempt/store/shared_attempt_log.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"

QString AttemptTour::featureId(AttemptMode mode) {
    return mode == AttemptMode::mock ? QStringLiteral("mock_attempt") : QStringLiteral("mcq_attempt");
}

QString AttemptTour::promptTitle(AttemptMode mode) {
    return mode == AttemptMode::mock ? QStringLiteral("Tour the Mock attempt screen?") : QStringLiteral("Tour the MCQ attempt screen?");
}

QString AttemptTour::promptBody() {
    return QStringLiteral("Where the question, options, and the bottom action bar (mark for review, bookmark, navigate) live.");
}

// The order must follow the Stop enum, because mark() uses the enum's value as an index here;
// runNow() also collects the stops in this order. The list is built once, so references into it
// stay valid.
const QList<AttemptTour::StopText>& AttemptTour::stops() {
    static const QList<StopText> list{
        {QStringLiteral("attempt.stem"),
         QStringLiteral("Question stem — selectable text. Long-press to copy/highlight. Tables and figures inline below.")},
        {QStringLiteral("attempt.first_option"),
         QStringLiteral("Tap any option to pick it. In Practice mode you get instant feedback; in Test/Mock the answer locks on Submit.")},
        {QStringLiteral("attempt.bottom_bar"),
         QStringLiteral("Bottom action bar — mark for review, bookmark, jump between questions, and submit. The flag is visible in the "
                        "palette so you can come back later.")},
    };
    return list;
}

void AttemptTour::mark(Stop stop, QWidget* target) {
    if (!target) return;
    if (TourHost* host = TourHost::of(target)) {
        const StopText& text = stops().at(int(stop));
        host->registerTarget(text.key, target, QString(), text.description);
    }
}

// Stops that are not mounted are left out, and having none at all, or no host, is thrown into the
// same handler as a failing service. That path returns false before anything is recorded as seen,
// so the offer's caller can release its hold.
bool AttemptTour::runNow(QWidget* screen, AttemptMode mode) {
    try {
        TourHost* host = TourHost::of(screen);
        QStringList present;
        for (const StopText& stop : stops())
            if (host && host->isMounted(stop.key)) present.append(stop.key);
        if (present.isEmpty()) throw std::runtime_error("no tour stop is on screen");
        const bool starting = WalkthroughService::instance().safeStart(TourHost::tourStart(screen, present, present));
        startTask(QStringLiteral("attempt tour seen"), WalkthroughService::instance().markSeen(featureId(mode), kTourVersion));
        return starting;
    } catch (const std::exception& e) {
        qCDebug(lcSharedAttempt).noquote() << QStringLiteral("[walkthrough] attempt tour failed: ") + QString::fromUtf8(e.what());
        return false;
    }
}

namespace {
// Keeps `hold` true until the tour started over `screen` ends, or its start is given up.
void holdUntilTourEnds(QWidget* screen, const std::function<void(bool)>& hold) {
    // Being a child of the screen, this object takes both connections down with it when the screen
    // goes. It is deleted later rather than at once because release runs inside one of those
    // connections. Both signals may arrive before the deletion, so hold has to accept a repeated
    // false.
    auto* watch = new QObject(screen);
    const auto release = [watch, hold] {
        if (hold) hold(false);
        watch->deleteLater();
    };
    if (TourHost* host = TourHost::of(screen)) QObject::connect(host, &TourHost::ended, watch, release);
    // The service gives the start up (the screen left, no stop on screen) without a tour.
    QObject::connect(&WalkthroughService::instance(), &WalkthroughService::tourActiveChanged, watch, [screen, release](bool active) {
        // While a tour still runs in this screen, an inactive report is ignored and the host's
        // ended signal does the release.
        if (!active && !TourHost::runningIn(screen)) release();
    });
}
}  // namespace

void AttemptTour::offer(QWidget* screen, AttemptMode mode, std::function<bool()> atWork, std::function<void(bool)> hold) {
    QPointer<QWidget> guard(screen);
    // After the first frame, so the stops are laid out when the tour could start; then at the
    // first look, a second on (later when the screen was not in view by then).
    QTimer::singleShot(0, screen, [guard, mode, atWork, hold] {
        if (!guard) return;
        auto* wait = new QTimer(guard);
        wait->setInterval(kOfferDelayMs);
        QObject::connect(wait, &QTimer::timeout, guard, [guard, mode, atWork, hold, wait] {
            // The timer repeats, so a hidden screen is simply looked at again a second later; the
            // first visible look removes the timer, which keeps the offer to one per call.
            if (!guard || !guard->isVisible()) return;
            wait->deleteLater();
            startTask(QStringLiteral("attempt tour offer"), [guard, mode, atWork, hold]() -> QCoro::Task<void> {
                if (hold) hold(true);
                auto asked = maybePromptForTutorial(guard, featureId(mode), promptTitle(mode), promptBody(), true, atWork);
                const bool yes = co_await std::move(asked);
                // The screen may have been destroyed while the question was open; nothing is
                // called on its behalf then, not even hold.
                if (!guard) co_return;
                if (yes && guard->isVisible() && runNow(guard, mode)) {
                    // From here the watcher owns the release. A no, a hidden screen or a tour that
                    // did not start falls through to the release below instead.
                    holdUntilTourEnds(guard, hold);
                    co_return;
                }
                if (hold) hold(false);
            });
        });
        wait->start();
    });
}
