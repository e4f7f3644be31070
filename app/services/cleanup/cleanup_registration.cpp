/*
 * Stores a start-up hook that attaches the memory manager; registering alone attaches nothing.
 */
#include "app/core/module_registry.h"
#include "app/services/cleanup/memory_manager.h"

namespace cleanup_registration {

void registerModule(ModuleRegistry& registry) {
    registry.startup().attachMemoryManager = [] { MemoryManager::instance().attach(); };
}

}  // namespace cleanup_registration
