#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <functional>

// Whether a timed exam is in progress (the exam screen switches it on and off); views that
// would distract or interrupt ask it first.
class APP_EXPORT ExamModeService : public QObject {
    Q_OBJECT
public:
    static ExamModeService& instance();

    bool examMode() const { return examMode_; }
    bool inExam() const { return examMode_; }
    // Sets the flag without touching the screen (the classic timed test screen).
    void setExamMode(bool on);
    // An attempt starts: the flag goes on, then the screen is kept awake. The flag is not
    // counted, and a failing wake lock is ignored (the flag is already set).
    QCoro::Task<void> enter();
    // The attempt ends: the flag goes off, then the screen may sleep again.
    QCoro::Task<void> exit();

    // How the screen is kept awake (the wake-lock channel unless a test replaces it).
    using WakeLock = std::function<QCoro::Task<void>(bool keepAwake)>;
    void setWakeLock(WakeLock wakeLock) { wakeLock_ = std::move(wakeLock); }

    // True while an exam runs and the status is not offline: only the offline strip may show
    // during an exam.
    bool shouldSuppressConnectivityBanner(bool isOffline) const { return examMode_ && !isOffline; }

signals:
    void examModeChanged(bool on);

private:
    ExamModeService();
    bool examMode_ = false;
    WakeLock wakeLock_;
};
