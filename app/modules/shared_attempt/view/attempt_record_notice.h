#pragma once
#include <QWidget>
#include <functional>

// The line under the practice player's app bar when its session record could not be started:
// the attempt is not kept for later on this device (no pause and resume yet), with a Retry.
// Answers given meanwhile are kept and written once the record starts.
class AttemptRecordNotice : public QWidget {
    Q_OBJECT
public:
    explicit AttemptRecordNotice(std::function<void()> onRetry, QWidget* parent = nullptr);
};
