#include "host/src/host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace host {

namespace {
int gLiveWindows = 0;
}

HostWindow::HostWindow() { ++gLiveWindows; }

HostWindow::~HostWindow() { --gLiveWindows; }

int HostWindow::liveWindows() { return gLiveWindows; }

bool HostWindow::Create(const QString& title, QPoint origin, QSize size) {
    setWindowTitle(title);
    // Qt places windows in device-independent pixels and applies the monitor's scale itself.
    setGeometry(QRect(origin, size));
    destroyed_ = false;
    return OnCreate();
}

bool HostWindow::Show() {
    const bool wasVisible = isVisible();
    show();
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
    if (quitOnClose_) QCoreApplication::exit(0);
}

void HostWindow::resizeEvent(QResizeEvent*) {
    if (child_) child_->setGeometry(rect());
}

}  // namespace host
