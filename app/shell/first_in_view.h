#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractScrollArea;
class QWidget;

// Runs a callback once, the first time a widget is shown inside what its window shows: not
// clipped away by the scroll areas it sits in (a place below the fold of a long page waits
// until the student scrolls to it, or the window grows to show it, or the keys move among the
// page's controls or onto one floating over it). A place that takes no room yet counts by its
// top edge, so an empty slot at the fold is in view. Lives as a child of the widget and goes
// once it has run.
class APP_EXPORT FirstInView : public QObject {
    Q_OBJECT
public:
    static void watch(QWidget* widget, std::function<void()> callback);

    // Whether `widget` is visible, placed by its layout, and some of it (an empty place: its top
    // line) lies inside every ancestor's area.
    static bool inView(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `control` lies in `page`'s view, or floats over it in the same window.
    static bool onOrOverPage(const QAbstractScrollArea* page, const QWidget* control);
    FirstInView(QWidget* widget, std::function<void()> callback);
    void follow();
    void scheduleCheck();
    void check();

    QPointer<QWidget> widget_;
    std::function<void()> callback_;
    bool pending_ = false;
};
