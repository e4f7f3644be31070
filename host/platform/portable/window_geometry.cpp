#include "host/platform/portable/window_geometry.h"

#include <algorithm>

namespace host {

double ScaleForDpi(unsigned dpi) { return dpi / 96.0; }

PixelRect ScaleWindowRect(int x, int y, int width, int height, double scale) {
    return PixelRect{static_cast<int>(x * scale), static_cast<int>(y * scale), static_cast<int>(width * scale),
                     static_cast<int>(height * scale)};
}

PixelRect FitWindowRect(PixelRect wanted, PixelRect available) {
    if (available.width <= 0 || available.height <= 0) return wanted;
    PixelRect r = wanted;
    r.width = std::min(r.width, available.width);
    r.height = std::min(r.height, available.height);
    r.x = std::clamp(r.x, available.x, available.x + available.width - r.width);
    r.y = std::clamp(r.y, available.y, available.y + available.height - r.height);
    return r;
}

PixelRect FitFramedWindowRect(PixelRect inner, PixelRect frame, PixelRect available) {
    if (frame == inner) return inner;
    const PixelRect fitted = FitWindowRect(frame, available);
    if (fitted == frame) return inner;
    const int left = inner.x - frame.x, top = inner.y - frame.y;
    const int sides = frame.width - inner.width, ends = frame.height - inner.height;
    return PixelRect{fitted.x + left, fitted.y + top, std::max(1, fitted.width - sides), std::max(1, fitted.height - ends)};
}

}  // namespace host
