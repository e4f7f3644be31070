#include "app/shell/handoff_presenter.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>

#include "app/core/task_starter.h"
#include "app/services/handoff/device_presence.h"
#include "app/shell/overlays.h"
#include "app/widgets/handoff_banner.h"
#include "app/widgets/handoff_dialogs.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/prompt_room.h"

Q_LOGGING_CATEGORY(lcHandoffView, "app.handoff.view")

HandoffPresenter::HandoffPresenter(Dependencies deps, QObject* parent) : QObject(parent), deps_(std::move(deps)) {
    if (!deps_.detector) return;
    connect(deps_.detector, &HandoffDetector::offerToShow, this, &HandoffPresenter::showOffer);
    connect(deps_.detector, &HandoffDetector::openRequested, this, &HandoffPresenter::open);
    connect(deps_.detector, &HandoffDetector::openFailed, this, &HandoffPresenter::showTransferredNote);
}

HandoffBanner* HandoffPresenter::banner() const { return banner_; }

void HandoffPresenter::showOffer(const HandoffOffer& offer, const std::optional<QString>& localSession) {
    QWidget* context = deps_.context ? deps_.context() : nullptr;
    if (!context || !context->isVisible()) {
        // The offer stays marked as shown: the next poll does not try again with the same one.
        qCDebug(lcHandoffView).noquote() << QStringLiteral("[HANDOFF] _showBanner: no overlay available");
        return;
    }
    if (localSession) showConflict(context, offer, *localSession);
    else if (PromptRoom::taken(context)) startTask(QStringLiteral("handoff banner"), showBannerWhenFree(context, offer));
    else showBanner(context, offer);
}

// Laid over a tour step or a dialog the banner would stand above the one thing the student is
// answering: it comes once they have gone.
QCoro::Task<void> HandoffPresenter::showBannerWhenFree(QPointer<QWidget> context, HandoffOffer offer) {
    QPointer<HandoffPresenter> self(this);
    auto room = PromptRoom::waitForRoom(context);
    const bool free = co_await std::move(room);
    if (!free || !self || !context || !context->isVisible()) co_return;
    self->showBanner(context, offer);
}

void HandoffPresenter::showBanner(QWidget* context, const HandoffOffer& offer) {
    removeBanner();
    QWidget* window = context->window();
    QPointer<HandoffPresenter> self(this);
    QPointer<HandoffDetector> detector(deps_.detector);
    auto accept = [self, detector, offer] {
        if (self) self->removeBanner();
        if (detector) startTask(QStringLiteral("HandoffDetector.accept"), detector->accept(offer));
    };
    auto dismiss = [self, detector, offer] {
        if (self) self->removeBanner();
        if (detector) startTask(QStringLiteral("HandoffDetector.dismiss"), detector->dismiss(offer));
    };
    banner_ = new HandoffBanner(offer.deviceName, offer.deviceType, offer.state.previewText, accept, dismiss, window);
    window->installEventFilter(this);
    placeBanner();
    banner_->show();
    banner_->raise();
    // Taken away after a while without answering: the offer stays marked as shown.
    QPointer<HandoffBanner> shown(banner_);
    QTimer::singleShot(bannerLifetimeMs_, this, [self, shown] {
        if (self && shown && self->banner_ == shown) self->removeBanner();
    });
}

void HandoffPresenter::placeBanner() {
    if (!banner_) return;
    QWidget* window = banner_->parentWidget();
    const int width = window->width() - 2 * kBannerInset;
    // The banner's shadow margin lies outside its card: the card itself keeps the inset.
    const int margin = HandoffBanner::kShadowMargin;
    banner_->setGeometry(kBannerInset - margin, kBannerTop - margin, width + 2 * margin, banner_->sizeHint().height());
}

bool HandoffPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && banner_ && watched == banner_->parentWidget()) placeBanner();
    return QObject::eventFilter(watched, event);
}

void HandoffPresenter::removeBanner() {
    if (!banner_) return;
    if (QWidget* window = banner_->parentWidget()) window->removeEventFilter(this);
    banner_->hide();
    banner_->deleteLater();
    banner_.clear();
}

void HandoffPresenter::showConflict(QWidget* context, const HandoffOffer& offer, const QString& localExam) {
    QPointer<HandoffDetector> detector(deps_.detector);
    QPointer<QWidget> guard(context);
    if (conflict_ || waitingToAsk_) return;
    // One prompt at a time: a sheet or dialog already up (the start-up resume sheet, a leave
    // question) is answered first, and a tour the student is walking is walked to its end;
    // the two-device question follows once they have gone.
    if (anotherPromptFirst(context)) {
        waitingToAsk_ = true;
        QPointer<HandoffPresenter> self(this);
        QTimer::singleShot(kAskAgainMs, this, [self, offer, localExam] {
            if (!self) return;
            self->waitingToAsk_ = false;
            self->waitedMs_ += kAskAgainMs;
            // Asked over whatever page is up by then (the session the sheet resumed, say).
            QWidget* now = self->deps_.context ? self->deps_.context() : nullptr;
            if (now && now->isVisible()) self->showConflict(now, offer, localExam);
        });
        return;
    }
    waitedMs_ = 0;
    auto* dialog = new HandoffConflictDialog(localExam, offer.deviceName, offer.state.previewText);
    conflict_ = dialog;
    // Parameters, not captures: the coroutine outlives the lambda object that starts it.
    startTask(QStringLiteral("handoff conflict dialog"), [](QPointer<HandoffDetector> detector, QPointer<QWidget> guard, QWidget* dialog,
                                                            HandoffOffer offer) -> QCoro::Task<void> {
        auto shown = kit_host::showDialog(guard, dialog, true);
        const QString answer = (co_await std::move(shown)).toString();
        if (!detector || answer.isEmpty()) co_return;  // closed by a click outside: nothing is marked
        detector->keepThisDevice();
        if (answer == QLatin1String(HandoffConflictDialog::kSwitch)) {
            auto accept = detector->accept(offer);
            co_await std::move(accept);
        }
    }(detector, guard, dialog, offer));
}

bool HandoffPresenter::anotherPromptFirst(QWidget* context) const {
    if (PromptRoom::taken(context)) return true;
    // The start-up asks about a paused attempt once the home is up: that question comes first,
    // though not for ever should no home come.
    return deps_.startQuestionDue && deps_.startQuestionDue() && waitedMs_ < kStartQuestionWaitMs;
}

void HandoffPresenter::open(const HandoffDestination& destination) {
    // Staged before the hub opens: the attempt screen it leads to takes the session up.
    if (destination.resumeSession && deps_.stageResume) deps_.stageResume(*destination.resumeSession);
    // The opener logs why a route failed ("[HANDOFF] pushNamed … failed: …").
    if (deps_.open && deps_.open(destination.route, destination.arguments)) return;
    showTransferredNote(destination.deviceName);
}

void HandoffPresenter::showTransferredNote(const QString& deviceName) {
    QWidget* context = deps_.context ? deps_.context() : nullptr;
    if (!context) return;
    const QString name = deviceName.isEmpty() ? QStringLiteral("another device") : deviceName;
    const QString note = QStringLiteral("Session transferred from ") + name + QStringLiteral(". Open the matching screen to continue.");
    QPointer<QWidget> guard(context);
    startTask(QStringLiteral("handoff note"), [](QPointer<QWidget> guard, QString note) -> QCoro::Task<void> {
        if (!guard) co_return;
        auto toast = Overlays::showToast(guard, note, 5000);
        co_await std::move(toast);
    }(guard, note));
}

void HandoffPresenter::afterTaken() {
    if (deps_.popToFirst) deps_.popToFirst();
    if (deps_.presence) deps_.presence->startHeartbeat();
}

void HandoffPresenter::onTaken(const QVariantMap& data) {
    const QString name = data.value(QStringLiteral("target_device_name")).toString();
    const QString type = data.value(QStringLiteral("target_device_type")).toString();
    if (deps_.presence) deps_.presence->stopHeartbeat();
    QWidget* context = deps_.context ? deps_.context() : nullptr;
    // Without a screen the heartbeat stays stopped until the app comes back to the front.
    if (!context) return;
    auto* dialog = new HandoffTakenDialog(name.isEmpty() ? QStringLiteral("another device") : name, type.isEmpty() ? QStringLiteral("device") : type);
    QPointer<HandoffPresenter> self(this);
    QPointer<QWidget> guard(context);
    startTask(QStringLiteral("handoff taken dialog"),
              [](QPointer<HandoffPresenter> self, QPointer<QWidget> guard, QWidget* dialog) -> QCoro::Task<void> {
                  auto shown = kit_host::showDialog(guard, dialog, false);
                  co_await std::move(shown);
                  if (!self) co_return;
                  self->afterTaken();
              }(self, guard, dialog));
}
