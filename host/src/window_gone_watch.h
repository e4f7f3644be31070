#pragma once
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

namespace host {

// On X11, a window destroyed by another client of the X server (`xdotool windowclose`, a session tool
// tearing windows down) sends no close request: Qt only loses the window, and the program would
// go on running with nothing on screen and its attempt unsaved. Its destruction is taken for
// the close it stands for: the window is closed in the event loop, which saves and quits as the
// window's own close does.
class WindowGoneWatch : public QAbstractNativeEventFilter {
public:
    explicit WindowGoneWatch(QWidget* window);
    ~WindowGoneWatch() override;
    WindowGoneWatch(const WindowGoneWatch&) = delete;
    WindowGoneWatch& operator=(const WindowGoneWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
};

}  // namespace host
