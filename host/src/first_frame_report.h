#pragma once
#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace host {

// For the start-up benchmark: with PELSKORA_FIRST_FRAME_REPORT set, prints
// "first-frame-cpu-ms <n>" (the CPU time used so far), "first-frame-libraries <n>" (the shared
// libraries loaded so far) and "first-frame-ms <n>" (time since the program started) once the
// shown window has flushed its first frame, and later (host::settleDelayMs) "settled-rss-kb <n>" (its resident memory with the first
// screen open); with the value "exit" it then closes the window the normal way.
class FirstFrameReport : public QObject {
    Q_OBJECT
public:
    // Starts the clock; call first thing in main.
    static void markProcessStart();
    // Watches the window; does nothing without the variable.
    static void watch(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstFrameReport(QWidget* window);
    void report();
    QWidget* window_;
    bool done_ = false;
};

}  // namespace host
