#pragma once

namespace host {

// A window rectangle in device pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The monitor's scale: its DPI over the 96-DPI logical unit.
double ScaleForDpi(unsigned dpi);

// A logical (96-DPI) origin and size scaled to device pixels, each product truncated towards
// zero: (10, 10) 1280 x 720 at 150 % gives (15, 15) 1920 x 1080, at 125 % (12, 12) 1600 x 900.
PixelRect ScaleWindowRect(int x, int y, int width, int height, double scale);

// `wanted` kept as it is when it lies within `available`; otherwise each side is reduced to the
// available one and the rectangle moved in by as much as it spilled past the right or bottom
// edge (or to the available origin), so every part of a window placed there can be reached.
// Both rectangles are in the same units. An empty `available` (no screen known) changes nothing.
PixelRect FitWindowRect(PixelRect wanted, PixelRect available);

}  // namespace host
