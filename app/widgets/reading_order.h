#pragma once
#include "app/core/app_export.h"

class QWidget;

// Puts a part of a screen into the Tab order where it is read. Qt orders the keyboard by when
// widgets were made, so a part built before its heading (a tab's content made before its tab
// strip) or rebuilt later (rows drawn anew after a filter) would be reached out of place, or only
// after the bottom bar.
namespace reading_order {

// Places `container`, when Tab reaches it, and every Tab-reachable widget inside it, in the
// order they were built (their reading order within it), right after `anchor`; what followed `anchor` follows them. Answers
// the last one placed, or `anchor` when the container holds none.
APP_EXPORT QWidget* chainAfter(QWidget* anchor, QWidget* container);

}  // namespace reading_order
