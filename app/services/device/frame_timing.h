#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QtGlobal>

// One drawn frame: when its work began and when its pixels were finished, in microseconds of a
// monotonic clock.
struct APP_EXPORT FrameTiming {
    qint64 vsyncStartUs = 0;
    qint64 rasterFinishUs = 0;
    qint64 totalUs() const { return rasterFinishUs - vsyncStartUs; }
};
using FrameTimingBatch = QList<FrameTiming>;
