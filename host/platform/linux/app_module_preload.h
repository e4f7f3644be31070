#pragma once
#include <thread>

namespace engine {
struct EngineProject;
}

namespace host {

// Loads the app module on a thread of its own while the application object is being made.
//
// Loading the module is the largest single step before the first frame: mapping it and its
// libraries and binding some ten thousand symbols, about ten milliseconds of the main thread.
// Begun here at the very start, it overlaps the application object's own set-up (the display
// connection, the keyboard map, the platform plug-in); when the engine then loads the module
// it finds it loaded, or waits for the load under way. The module's static initialisers need
// no application object. A module that fails to load here fails again, with its reason, when
// the engine loads it.
class AppModulePreload {
public:
    explicit AppModulePreload(const engine::EngineProject& project);
    ~AppModulePreload();  // waits for the thread and drops this load's reference
    AppModulePreload(const AppModulePreload&) = delete;
    AppModulePreload& operator=(const AppModulePreload&) = delete;

private:
    std::thread thread_;
    void* handle_ = nullptr;
};

}  // namespace host
