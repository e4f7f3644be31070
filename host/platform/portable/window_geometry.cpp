#include "host/platform/portable/window_geometry.h"

namespace host {

double ScaleForDpi(unsigned dpi) { return dpi / 96.0; }

PixelRect ScaleWindowRect(int x, int y, int width, int height, double scale) {
    return PixelRect{static_cast<int>(x * scale), static_cast<int>(y * scale), static_cast<int>(width * scale),
                     static_cast<int>(height * scale)};
}

}  // namespace host
