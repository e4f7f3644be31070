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

}  // namespace host
