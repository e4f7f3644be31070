#pragma once
#include <QTest>
#include <QWidget>

namespace testing_support {

// Shows `window` and makes it the active one, so that focus and keys reach it; false when the
// platform did not activate it in time.
inline bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace testing_support
