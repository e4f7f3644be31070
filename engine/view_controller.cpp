#include "engine/view_controller.h"

#include "engine/engine.h"
#include "engine/engine_view.h"

namespace engine {

ViewController::ViewController(int width, int height, const EngineProject& project) {
    auto engine = std::make_unique<Engine>(project);
    if (!engine->load()) return;
    ownedView_ = std::make_unique<EngineView>();
    ownedView_->resize(width, height);
    view_ = ownedView_.get();
    engine->setView(view_);
    engine_ = std::move(engine);
    engine_->start();
}

ViewController::~ViewController() {
    // The view dies first: app widgets may still reference the engine while they close.
    if (view_ && view_->parent()) {
        ownedView_.release();
        delete view_;
    }
    ownedView_.reset();
    engine_.reset();
}

}  // namespace engine
