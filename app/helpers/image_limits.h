#pragma once
#include "app/core/app_export.h"

// The most memory one decoded picture may take. Every picture the program decodes comes from
// outside (the server, a web page, a file the student picks): one whose header claims huge
// dimensions is refused by the reader before any allocation, instead of taking the memory. A
// 48-megapixel photo (192 MB at four bytes a pixel) still decodes.
namespace image_limits {

inline constexpr int kAllocationLimitMb = 200;

// Sets the limit for every image reader of the process; called once at start.
APP_EXPORT void install();

}  // namespace image_limits
