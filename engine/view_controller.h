#pragma once
#include <QObject>
#include <memory>

#include "engine/engine_export.h"
#include "engine/engine_project.h"

namespace engine {

class Engine;
class EngineView;

// Creates the engine for a project and the view it draws into, at a given pixel size.
// `engine()` is null when the app module could not be loaded.
class ENGINE_EXPORT ViewController {
public:
    ViewController(int width, int height, const EngineProject& project);
    ~ViewController();

    Engine* engine() const { return engine_.get(); }
    EngineView* view() const { return view_; }

private:
    std::unique_ptr<Engine> engine_;
    EngineView* view_ = nullptr;  // owned by the window once it is made child content
    std::unique_ptr<EngineView> ownedView_;
};

}  // namespace engine
