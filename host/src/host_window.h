#pragma once
#include <QPointer>
#include <QWidget>

namespace host {

// The top-level window: created hidden at a logical origin and size, holds one child content
// widget over its whole client area, and ends the event loop on close when asked to.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    HostWindow();
    ~HostWindow() override;

    bool Create(const QString& title, QPoint origin, QSize size);
    // Shows the window; returns whether it was visible before.
    bool Show();
    void Destroy();
    void SetChildContent(QWidget* child);
    void SetQuitOnClose(bool quit) { quitOnClose_ = quit; }
    QWidget* childContent() const { return child_; }

    static int liveWindows();

protected:
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> child_;
    bool quitOnClose_ = false;
    bool destroyed_ = false;
};

}  // namespace host
