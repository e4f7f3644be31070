/*
 * Initialises fontconfig on a thread that the destructor joins, since destroying a joinable
 * std::thread terminates the program.
 */
#include "host/platform/linux/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace host {

FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace host
