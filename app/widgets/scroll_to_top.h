#pragma once
#include "app/core/app_export.h"

class QAbstractScrollArea;

// Brings a scrolling view back to its top over 300 ms (ease in and out); the caller does not
// wait. A view already at the top stays as it is.
APP_EXPORT void scrollToTop(QAbstractScrollArea* area);
