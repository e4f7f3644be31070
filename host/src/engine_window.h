/*
 * Ties the engine's lifetime to the window's creation and closing, through the two hooks that
 * HostWindow calls.
 */
#pragma once
#include <memory>

#include "engine/engine_project.h"
#include "engine/view_controller.h"
#include "host/src/host_window.h"

namespace host {

// The window that hosts the engine view.
class EngineWindow : public HostWindow {
    Q_OBJECT
public:
    explicit EngineWindow(engine::EngineProject project);
    ~EngineWindow() override;

    // Null before OnCreate and again after OnDestroy, so callers must check it.
    engine::ViewController* controller() const { return controller_.get(); }

protected:
    bool OnCreate() override;
    void OnDestroy() override;

private:
    engine::EngineProject project_;
    std::unique_ptr<engine::ViewController> controller_;
};

}  // namespace host
