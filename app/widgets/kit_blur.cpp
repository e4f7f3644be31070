#include "app/widgets/kit_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Widths of three box blurs whose sum approaches a Gaussian of `sigma` (each odd).
std::array<int, 3> kitBlurBoxWidths(double sigma) {
    const int n = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const int m = int(std::lround((12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4)));
    std::array<int, 3> out{};
    for (int i = 0; i < n; ++i) out[i] = i < m ? lower : upper;
    return out;
}

// One box blur of radius `r` along `count` samples of four channels spaced `step` floats
// apart, the first and last samples repeated beyond the ends.
void kitBlurBoxLine(float* line, int count, int step, int r, std::vector<float>& scratch) {
    if (r <= 0 || count <= 0) return;
    scratch.resize(size_t(count) * 4);
    for (int i = 0; i < count; ++i) std::copy_n(line + size_t(i) * step, 4, scratch.begin() + i * 4);
    const float width = float(2 * r + 1);
    for (int ch = 0; ch < 4; ++ch) {
        const auto at = [&](int i) { return scratch[size_t(std::clamp(i, 0, count - 1)) * 4 + ch]; };
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += at(i);
        for (int i = 0; i < count; ++i) {
            line[size_t(i) * step + ch] = sum / width;
            sum += at(i + r + 1) - at(i - r);
        }
    }
}

}  // namespace

// The passes run on floating-point samples: rounded to bytes after each pass, a point's faint
// outer ring would be lost and the blur would come out narrower than its sigma.
QImage kit_blur::gaussian(const QImage& image, double sigma) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (sigma <= 0 || out.isNull()) return out;
    const int w = out.width(), h = out.height();
    std::vector<float> samples(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uchar* row = out.constScanLine(y);
        for (int i = 0; i < w * 4; ++i) samples[size_t(y) * w * 4 + i] = row[i];
    }
    std::vector<float> scratch;
    for (int width : kitBlurBoxWidths(sigma)) {
        const int r = (width - 1) / 2;
        for (int y = 0; y < h; ++y) kitBlurBoxLine(samples.data() + size_t(y) * w * 4, w, 4, r, scratch);
        for (int x = 0; x < w; ++x) kitBlurBoxLine(samples.data() + size_t(x) * 4, h, w * 4, r, scratch);
    }
    for (int y = 0; y < h; ++y) {
        uchar* row = out.scanLine(y);
        for (int i = 0; i < w * 4; ++i) row[i] = uchar(std::clamp(std::lround(samples[size_t(y) * w * 4 + i]), 0L, 255L));
    }
    return out;
}
