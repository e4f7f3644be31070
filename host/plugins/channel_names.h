#pragma once
// The channel names live in the engine layer so the app module can use the same strings.
#include "engine/channel_names.h"
