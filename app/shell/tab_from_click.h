#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Tab goes on from where the student clicked, as in a browser: a click that moves no focus
// (on a page's empty space, a heading, a picture) makes the point clicked the place the next
// Tab or Shift+Tab starts from, so they reach the first control after it or the last one
// before it in reading order instead of the first control of the window (a bell at the top,
// the page scrolled back up to it). The point holds until the focus moves by any means.
class APP_EXPORT TabFromClick : public QObject {
    Q_OBJECT
public:
    // Watches the application's clicks and Tabs from now on; once, whoever asks.
    static void install();
    // The control Tab (`forward`) or Shift+Tab reaches from `point` (in `root`'s coordinates)
    // among the Tab stops inside `root`; null when none lies that way.
    static QWidget* stopFrom(QWidget* root, QPoint point, bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    void noteClick(QWidget* clicked, QPoint at);

    QPointer<QWidget> clicked_;  // the widget under the last click that moved no focus
    QPoint at_;                  // where in it
    QPointer<QWidget> focusAtClick_;
};
