#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>

class QWidget;

// Whether a widget is seen: shown, on a page that is shown, in a window that is neither hidden
// nor minimised. What only matters while it is seen (a clock's digits, an animation) follows
// `changed` and rests the rest of the time, so a covered page or a minimised window wakes the
// program for nothing.
class APP_EXPORT OnScreenWatch : public QObject {
    Q_OBJECT
public:
    explicit OnScreenWatch(QWidget* owner);
    bool onScreen() const { return onScreen_; }
    static bool shows(const QWidget* widget);

signals:
    void changed(bool onScreen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window the owner sits in now: a widget built before it is placed learns it when shown.
    void followWindow();
    void recheck();
    QPointer<QWidget> owner_;
    QPointer<QWidget> window_;
    bool onScreen_ = false;
};
