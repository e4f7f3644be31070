#pragma once
#include <QObject>

// Whether a timed exam is in progress (the exam screen switches it on and off); views that
// would distract or interrupt ask it first.
class ExamModeService : public QObject {
    Q_OBJECT
public:
    static ExamModeService& instance();

    bool examMode() const { return examMode_; }
    void setExamMode(bool on);

    // True while an exam runs and the status is not offline: only the offline strip may show
    // during an exam.
    bool shouldSuppressConnectivityBanner(bool isOffline) const { return examMode_ && !isOffline; }

signals:
    void examModeChanged(bool on);

private:
    ExamModeService() = default;
    bool examMode_ = false;
};
