#pragma once
// The page keys (Page Down, End, Page Up, Home) tried on a scrolling page from one control: the
// rows of a table of places × keys, and the press that checks the page's scroll bar moved as the
// key asks.
#include <QString>
#include <QStringList>

class QScrollBar;
class QWidget;

namespace testing_support {

// Adds the columns "place" (QString), "key" (int) and "down" (bool) and, for each of `places`,
// the rows "<place>, Page Down", "<place>, End", "<place>, Page Up" and "<place>, Home".
void addPageKeyRows(const QStringList& places);

// Puts `bar` at the end the key moves away from, presses `key` on `target` and says what went
// wrong: empty when the bar moved the key's way (to the very end for End, to the top for Home).
QString pageKeyFault(QWidget* target, QScrollBar* bar, int key, bool down);

}  // namespace testing_support
