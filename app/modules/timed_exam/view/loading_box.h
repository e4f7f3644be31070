#pragma once
class QWidget;

// A modal loading box (the app's loading animation on an 84 × 84 surface box) that a tap outside
// does not close and that has no text, button or time-out: the caller closes it with
// `kit_host::close(box)` when its work is done. Answers the box.
QWidget* showLoadingDialog(QWidget* context);
