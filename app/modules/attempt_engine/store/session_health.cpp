/*
 * Opens storage boxes with one recovery attempt and passes a storage-full report from the session
 * store to a notice. The report goes through a handler installed at construction, which picks a
 * screen and then asks the presenter to show the notice. A flag, set only after the presenter
 * succeeds, stops repeats.
 */
#include "app/modules/attempt_engine/store/session_health.h"

#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_error.h"
#include "app/services/storage/box_store.h"

SessionHealth::SessionHealth(McqSessionPersistence& sessions, QObject* parent) : QObject(parent), sessions_(sessions) {
    sessions_.setStorageFullHandler([this] { reportStorageFull(); });
}

Box& SessionHealth::safeOpenBox(BoxStore& boxes, const QString& name) {
    // A box that is already open is returned as it is, so recovery never moves the file of an open
    // box.
    if (Box* open = boxes.box(name)) return *open;
    try {
        return boxes.openBox(name);
    } catch (const BoxError& e) {
        // Rethrown before the set-aside step, so a refused box stays where it is.
        if (e.isRefusal()) throw;
        qCWarning(lcAttempt).noquote() << QStringLiteral("[SessionHealth] box \"%1\" open failed: %2 — attempting recovery")
                                              .arg(name, QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << QStringLiteral("[SessionHealth] box \"%1\" open failed: %2 — attempting recovery")
                                              .arg(name, QString::fromUtf8(e.what()));
    }
    try {
        boxes.setAsideBox(name);
    } catch (...) {
        // Nothing to set aside, or it cannot be moved: the second open decides.
    }
    try {
        return boxes.openBox(name);
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[SessionHealth] recovery failed: " + QString::fromUtf8(e.what());
        // The second failure reaches the caller with its original type; there is no third try.
        throw;
    }
}

void SessionHealth::notifyStorageFull(QObject* context) {
    if (storageFullShown_ || !context || !presenter_) return;
    if (presenter_(context)) storageFullShown_ = true;
}

void SessionHealth::reportStorageFull() {
    // The guarded pointer reads null once the attached screen is destroyed, and the fallback is
    // then asked.
    QObject* context = attachedContext_.data();
    if (!context && fallback_) context = fallback_();
    notifyStorageFull(context);
}

bool SessionHealth::isMockInProgress() const {
    const auto& current = sessions_.currentSession();
    return current && current->sessionType == McqSessionType::mock && !current->isCompleted();
}
