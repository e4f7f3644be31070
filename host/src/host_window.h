#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

#include "host/platform/portable/window_geometry.h"

namespace host {

class TitleBarTheme;
class WindowGoneWatch;

// The top-level window: created hidden at a logical origin and size scaled by its monitor's
// DPI factor (truncated), holds one child content widget over its whole client area, follows
// the system's dark or light title bar and ends the event loop on close when asked to.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    // The smallest window every screen is laid out for (the narrow layouts of the pages, the
    // exam with its palette under the question, the sheets); the window system is not allowed to
    // make the window smaller.
    static constexpr QSize kMinimumSize{800, 600};

    HostWindow();
    ~HostWindow() override;

    bool Create(const QString& title, QPoint origin, QSize size);
    // Shows the window; returns whether it was visible before.
    bool Show();
    void Destroy();
    void SetChildContent(QWidget* child);
    void SetQuitOnClose(bool quit) { quitOnClose_ = quit; }
    QWidget* childContent() const { return child_; }
    // The window's rectangle in device pixels as created.
    PixelRect pixelRect() const { return pixelRect_; }

    static int liveWindows();

protected:
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> child_;
    TitleBarTheme* theme_ = nullptr;
    // Closes the window when another client destroys its native window (Linux).
    std::unique_ptr<WindowGoneWatch> goneWatch_;
    PixelRect pixelRect_;
    bool quitOnClose_ = false;
    bool destroyed_ = false;
    // Fitted again once the window manager's frame was known (see fitWithFrame).
    bool fittedWithFrame_ = false;
    // The size the window was made with, fitted to the screen's free area.
    QSize createdSize_;
    void fitWithFrame();
};

}  // namespace host
