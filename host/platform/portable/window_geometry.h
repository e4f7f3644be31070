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

// The window's own rectangle `inner` once the window manager has put its frame (`frame`, the
// window with its title bar and borders) around it: fitted so that the frame lies within
// `available` as FitWindowRect fits a rectangle, the borders kept as they are. A window fitted to
// the free area before its frame was known reached past the bottom by the title bar's height,
// its lowest row of buttons out of sight. Unchanged when the frame fits or is not known yet (the
// same as `inner`).
PixelRect FitFramedWindowRect(PixelRect inner, PixelRect frame, PixelRect available);

}  // namespace host
