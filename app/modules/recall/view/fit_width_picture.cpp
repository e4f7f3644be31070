/*
 * Keeps the widget's fixed height matched to its width, working it out again after each resize and
 * each change of the loading state.
 */
#include "app/modules/recall/view/fit_width_picture.h"

#include <algorithm>
#include <cmath>

FitWidthPicture::FitWidthPicture(Props props, int pendingHeight, QWidget* parent)
    : MorventaImage(std::move(props), parent), pendingHeight_(pendingHeight) {
    setFixedHeight(pendingHeight_);
    connect(this, &MorventaImage::stateChanged, this, [this] { fitHeight(); });
}

// A 400 by 300 picture is 150 high at width 200, but stays 300 high at width 800, since the shown
// width stops at 400.
int FitWidthPicture::heightForWidth(int width) const {
    const QSizeF natural = naturalSize();
    if (natural.isEmpty()) return pendingHeight_;
    const double shown = std::min<double>(width, natural.width());
    return std::max(1, int(std::ceil(shown * natural.height() / natural.width())));
}

// The scrolling columns around it lay out by fixed heights: the height follows the width the
// column gives the picture.
void FitWidthPicture::resizeEvent(QResizeEvent* event) {
    MorventaImage::resizeEvent(event);
    fitHeight();
}

void FitWidthPicture::fitHeight() {
    const int h = heightForWidth(width());
    // setFixedHeight can cause another resize that leads back here; the comparison ends that
    // round.
    if (h != height()) setFixedHeight(h);
}

QSizeF FitWidthPicture::naturalSize() const {
    const QImage picture = image();
    if (state() != State::loaded || picture.isNull()) return {};
    // Pixels become layout units: 800 by 600 pixels at ratio 2 count as 400 by 300.
    return QSizeF(picture.size()) / picture.devicePixelRatio();
}
