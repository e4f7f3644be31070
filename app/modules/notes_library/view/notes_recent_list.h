#pragma once
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>

#include "app/services/recents/recent_note_entry.h"

// The content of the notes home's "Recent" card: the newest notes read on this device, each a
// row (title, when, the action it offers now) that opens to its details (last seen, where it
// sits in the library, the page reached, completion) and a full-width open button.
class NotesRecentList : public QWidget {
    Q_OBJECT
public:
    // What its taps ask of the home.
    struct Actions {
        std::function<void(const QString& titleId)> onToggle;
        std::function<void(const RecentNoteEntry&)> onOpen;
    };

    // `open` holds the title ids of the rows shown open; `justToggled` the row the student just
    // opened or closed, whose arrow turns and whose details fold in or out.
    NotesRecentList(const QList<RecentNoteEntry>& recents, const QSet<QString>& open, Actions actions,
                    const QString& justToggled = {}, QWidget* parent = nullptr);

private:
    QWidget* row(const RecentNoteEntry& entry, bool open, bool animate, const QDateTime& now);
    QWidget* header(const RecentNoteEntry& entry, bool open, bool animate, const QDateTime& now, QWidget* frame);
    QLayout* details(const RecentNoteEntry& entry, const QDateTime& now, QWidget* frame);

    Actions actions_;
};
