#include "host/src/host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "host/src/title_bar_theme.h"
#include "host/src/window_gone_watch.h"

#if defined(Q_OS_WIN)
#include "host/platform/windows/win32_host.h"
#endif

namespace host {

namespace {
int gLiveWindows = 0;
}

HostWindow::HostWindow() { ++gLiveWindows; }

HostWindow::~HostWindow() {
    goneWatch_.reset();
    --gLiveWindows;
}

int HostWindow::liveWindows() { return gLiveWindows; }

bool HostWindow::Create(const QString& title, QPoint origin, QSize size) {
    Destroy();
    destroyed_ = false;
    setWindowTitle(title);
    QScreen* screen = QGuiApplication::screenAt(origin);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const double scale = screen ? screen->devicePixelRatio() : 1.0;
    // At a large scale the logical size can be bigger than the screen, which would leave the
    // window's lower part (and the buttons there) out of reach: it is reduced to fit the screen's
    // free area, and its least size with it.
    const QRect free = screen ? screen->availableGeometry() : QRect();
    const PixelRect fitted = FitWindowRect({origin.x(), origin.y(), size.width(), size.height()},
                                           {free.x(), free.y(), free.width(), free.height()});
    pixelRect_ = ScaleWindowRect(fitted.x, fitted.y, fitted.width, fitted.height, scale);
    // Qt places windows in logical units and applies the monitor's factor itself.
    move(fitted.x, fitted.y);
    setMinimumSize(kMinimumSize.boundedTo(QSize(fitted.width, fitted.height)));
    resize(fitted.width, fitted.height);
    createdSize_ = QSize(fitted.width, fitted.height);
    // The native window exists from here on, still hidden. Qt's window procedure handles
    // WM_NCCREATE: with the manifest's PerMonitorV2 awareness the title bar and frame scale with
    // the monitor without "EnableNonClientDpiScaling" from "User32.dll", which only
    // per-monitor (v1) windows need; Qt calls it itself for those.
    winId();
#if defined(Q_OS_WIN)
    // The exact device-pixel rectangle, truncated as the window system's own scaling would not.
    win32::PlaceWindow(reinterpret_cast<HWND>(winId()), pixelRect_.x, pixelRect_.y, pixelRect_.width,
                       pixelRect_.height);
    win32::ApplyProgramIcon(reinterpret_cast<HWND>(winId()));
#endif
    if (!theme_) theme_ = new TitleBarTheme(this);
    if (!goneWatch_ && QGuiApplication::platformName() == QLatin1String("xcb")) goneWatch_ = std::make_unique<WindowGoneWatch>(this);
    return OnCreate();
}

bool HostWindow::Show() {
    const bool wasVisible = isVisible();
    show();
    // Shown as a normal window is, it takes the keyboard too: without a window manager that
    // activates new windows the program would come up deaf to its keys, its first field
    // holding the focus without showing it, until something else activated it.
    activateWindow();
    return wasVisible;
}

void HostWindow::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    OnDestroy();
}

void HostWindow::SetChildContent(QWidget* child) {
    child_ = child;
    child->setParent(this);
    child->setGeometry(rect());
    child->show();
    child->setFocus();
}

void HostWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Destroy();
    // quit() (not exit()) only ends a running main loop, so a window closed outside it does
    // not leave every later event loop of the thread unable to run.
    if (quitOnClose_) QCoreApplication::quit();
}

void HostWindow::resizeEvent(QResizeEvent*) {
    if (child_) child_->setGeometry(rect());
    fitWithFrame();
}

void HostWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitWithFrame();
}

// The window was fitted to the screen's free area before the window manager put its title bar
// and borders around it; once they are known (the frame differs from the window), the window
// is fitted once more with them, so its lowest row is not left below the screen's edge.
void HostWindow::fitWithFrame() {
    if (fittedWithFrame_ || !isVisible() || isMaximized() || isFullScreen()) return;
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (frame == inner) return;
    fittedWithFrame_ = true;
    // Only the size the window was made with is fitted again: a size chosen since (by the
    // student or the program) is left as it was chosen.
    if (size() != createdSize_) return;
    QScreen* screen = this->screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const PixelRect fitted = FitFramedWindowRect({inner.x(), inner.y(), inner.width(), inner.height()},
                                                 {frame.x(), frame.y(), frame.width(), frame.height()},
                                                 {free.x(), free.y(), free.width(), free.height()});
    if (fitted == PixelRect{inner.x(), inner.y(), inner.width(), inner.height()}) return;
    // Never below the least size the screens are laid out for.
    resize(QSize(fitted.width, fitted.height).expandedTo(minimumSize()));
    move(fitted.x - (inner.x() - frame.x()), fitted.y - (inner.y() - frame.y()));
}

bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
#if defined(Q_OS_WIN)
    constexpr unsigned kColorizationChanged = 0x0320;  // WM_DWMCOLORIZATIONCOLORCHANGED
    if (eventType == "windows_generic_MSG" && static_cast<MSG*>(message)->message == kColorizationChanged && theme_)
        theme_->update();
#endif
    return QWidget::nativeEvent(eventType, message, result);
}

}  // namespace host
