/*
 * Creates the engine once the native window exists, puts its view inside and shows the window when
 * the first frame is ready.
 */
#include "host/src/engine_window.h"

#include "engine/engine.h"
#include "engine/engine_view.h"
#include "host/src/first_frame_report.h"
#include "host/src/register_all_plugins.h"

namespace host {

EngineWindow::EngineWindow(engine::EngineProject project) : project_(std::move(project)) {}

EngineWindow::~EngineWindow() { controller_.reset(); }

bool EngineWindow::OnCreate() {
    if (!HostWindow::OnCreate()) return false;
    controller_ = std::make_unique<engine::ViewController>(width(), height(), project_);
    if (!controller_->engine() || !controller_->view()) return false;
    RegisterAllPlugins(*controller_->engine(), this);
    SetChildContent(controller_->view());
    FirstFrameReport::watch(this);
    // Until this runs the window stays hidden, so no empty window appears; forceRedraw() then asks
    // for that frame.
    controller_->view()->setNextFrameCallback([this] { Show(); });
    controller_->view()->forceRedraw();
    return true;
}

void EngineWindow::OnDestroy() {
    // The engine goes before the base class's own cleanup.
    controller_.reset();
    HostWindow::OnDestroy();
}

}  // namespace host
