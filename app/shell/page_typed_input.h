#pragma once
#include <QObject>

#include "app/shell/typed_input_watch.h"

class QWidget;

// What the student typed into a page of the navigator and has not saved, watched from the page's
// push on: a back request (Escape, Alt+Left, the page's Back) asks before that is thrown away,
// as a sheet or dialog does. Held as a child of the page, so it lives and dies with it.
class PageTypedInput : public QObject {
    Q_OBJECT
public:
    // Starts watching `page` (once).
    static void watch(QWidget* page);
    // True while `page` (watched) holds typed input that its leaving would throw away.
    static bool holdsTypedInput(const QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PageTypedInput(QWidget* page);

    TypedInputWatch typed_;
};
