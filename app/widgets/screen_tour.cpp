#include "app/widgets/screen_tour.h"

#include <QPointer>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/tour_host.h"

ScreenTour::ScreenTour(QString featureId, int version, QList<Step> steps)
    : featureId_(std::move(featureId)), version_(version), steps_(std::move(steps)) {}

QStringList ScreenTour::keys() const {
    QStringList out;
    for (const Step& step : steps_) out.append(step.key);
    return out;
}

const ScreenTour::Step* ScreenTour::stepOf(const QString& key) const {
    for (const Step& step : steps_)
        if (step.key == key) return &step;
    return nullptr;
}

void ScreenTour::mark(const QString& key, QWidget* target) const {
    const Step* step = stepOf(key);
    if (!target || !step) return;
    if (TourHost* host = TourHost::of(target)) host->registerTarget(step->key, target, step->title, step->description);
}

bool ScreenTour::start(QWidget* screen, const QStringList& keys) const {
    if (!screen || !screen->isVisible() || keys.isEmpty()) return false;
    WalkthroughService& service = WalkthroughService::instance();
    // The same keys stand as desktop targets: this desktop program shows the tour itself. No
    // feature id for the service, which would record the tour a second time under its own
    // version; the shown event and the seen record are written here.
    WalkthroughService::TourStart tour = TourHost::tourStart(screen, keys, keys);
    tour.startTour = [run = tour.startTour, id = featureId_, version = version_](const QStringList& chosen) {
        run(chosen);
        WalkthroughService::instance().logTourShown(id, version);
    };
    const bool started = service.safeStart(std::move(tour));
    startTask(QStringLiteral("tour seen: ") + featureId_, service.markSeen(featureId_, version_));
    return started;
}

bool ScreenTour::startUnasked(QWidget* screen, const QStringList& keys) const {
    if (!screen || !screen->isVisible()) return false;
    WalkthroughService& service = WalkthroughService::instance();
    // No desktop targets: the service passes the tour over on this desktop program.
    const bool started = service.safeStart(TourHost::tourStart(screen, keys));
    startTask(QStringLiteral("tour seen: ") + featureId_, service.markSeen(featureId_, version_));
    return started;
}
