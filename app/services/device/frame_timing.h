#pragma once
#include <QList>
#include <QtGlobal>

// One drawn frame: when its work began and when its pixels were finished, in microseconds of a
// monotonic clock.
struct FrameTiming {
    qint64 vsyncStartUs = 0;
    qint64 rasterFinishUs = 0;
    qint64 totalUs() const { return rasterFinishUs - vsyncStartUs; }
};
using FrameTimingBatch = QList<FrameTiming>;
