#pragma once
// Where a timed challenge's questions come from: the challenges module's source, which the mock
// report's challenge chips build.
#include "app/modules/challenges/challenges.h"
