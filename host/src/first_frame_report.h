#pragma once
#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace host {

// For the start-up benchmark: with PELSKORA_FIRST_FRAME_REPORT set, prints
// "first-frame-ms <n>" (time since the program started) when the shown window paints its
// first frame; with the value "exit" it then closes the window the normal way.
class FirstFrameReport : public QObject {
    Q_OBJECT
public:
    // Starts the clock; call first thing in main.
    static void markProcessStart();
    // Watches the view once the window is shown; does nothing without the variable.
    static void watch(QWidget* view, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstFrameReport(QWidget* view, QWidget* window);
    QWidget* window_;
    bool done_ = false;
};

}  // namespace host
