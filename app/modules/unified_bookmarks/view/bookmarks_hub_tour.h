#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// The guided tour of the bookmarks hub: five stops (the list / tree toggle, the source chips,
// the bottom drill bar, the sort row and the quick actions), in that order. The hub marks the
// controls each time it draws them; 900 ms after the hub first shows, the student is asked once
// whether they want the tour.
class BookmarksHubTour {
public:
    enum class Stop { viewToggle, typeChips, tagBar, sortRow, quickActions };
    struct StopText {
        QString key;
        QString title;
        QString description;
    };

    static constexpr const char* kTourId = "unified_bookmarks";
    static constexpr int kTourVersion = 2;
    static constexpr int kOfferDelayMs = 900;

    static const QList<StopText>& stops();
    static QStringList orderedKeys();
    static const StopText& textOf(Stop stop);

    // Marks `target` as the control of `stop` in the tour of its window (null: nothing).
    static void mark(Stop stop, QWidget* target);
    // Asks "Tour Bookmarks?" 900 ms from now unless `screen` has closed by then; a yes runs the
    // tour over the stops on screen and records it as seen.
    static void offer(QWidget* screen);
    // Starts the tour now over the stops on screen and records it as seen (version 2).
    static void runNow(QWidget* screen);
};
