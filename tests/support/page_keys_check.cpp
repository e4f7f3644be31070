/*
 * Supplies table rows for the four page keys and the check that runs one of them. A test's data
 * function calls addPageKeyRows, and the test then passes each row's key and direction to
 * pageKeyFault.
 */
#include "tests/support/page_keys_check.h"

#include <QScrollBar>
#include <QTest>

namespace testing_support {

void addPageKeyRows(const QStringList& places) {
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("down");
    for (const QString& place : places) {
        const QByteArray name = place.toUtf8();
        // Values must be streamed in the order the columns were added, with the same types.
        QTest::addRow("%s, Page Down", name.constData()) << place << int(Qt::Key_PageDown) << true;
        QTest::addRow("%s, End", name.constData()) << place << int(Qt::Key_End) << true;
        QTest::addRow("%s, Page Up", name.constData()) << place << int(Qt::Key_PageUp) << false;
        QTest::addRow("%s, Home", name.constData()) << place << int(Qt::Key_Home) << false;
    }
}

QString pageKeyFault(QWidget* target, QScrollBar* bar, int key, bool down) {
    // Starting at the far end leaves the key room to move. A bar with no range cannot move at all,
    // so it is reported as a fault.
    bar->setValue(down ? 0 : bar->maximum());
    const int before = bar->value();
    QTest::keyClick(target, Qt::Key(key));
    // Runs the event loop for a moment, so that scrolling done through posted events or short
    // timers can reach the bar.
    QTest::qWait(30);
    const int after = bar->value();
    const QString at = QStringLiteral("the bar at %1 of %2, from %3").arg(after).arg(bar->maximum()).arg(before);
    if (down ? after <= before : after >= before) return QStringLiteral("the page did not move: ") + at;
    if (key == Qt::Key_End && after != bar->maximum()) return QStringLiteral("End stopped short of the end: ") + at;
    // The top is taken to be 0, so the bar's minimum is expected to be 0.
    if (key == Qt::Key_Home && after != 0) return QStringLiteral("Home stopped short of the top: ") + at;
    return {};
}

}  // namespace testing_support
