#pragma once
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <optional>

class QWidget;

// The reader's bookmarked pages of the open note: loaded from the student's notes bookmarks,
// and toggled one page at a time. A toggle shows at once and is taken back (with a message)
// when the server refuses it.
class NotesPageBookmarks : public QObject {
    Q_OBJECT
public:
    // `page` is the reader's page: the bookmarks service is found from it and messages show over it.
    explicit NotesPageBookmarks(QWidget* page);

    const QSet<int>& pages() const { return pages_; }
    // Reads the note's bookmarks; answers whether the note itself (not a page) is bookmarked,
    // nothing when they could not be read.
    QCoro::Task<std::optional<bool>> load(QString noteId);
    // Bookmarks the page on screen, or removes its bookmark.
    QCoro::Task<void> toggle(QString noteId, std::optional<int> currentPage);

signals:
    // The set of pages changed: the page bookmark button follows it.
    void changed();

private:
    QCoro::Task<void> add(QString noteId, int page);
    QCoro::Task<void> remove(QString noteId, int page);

    // Records a toggle shown on screen, so a load answered after it does not take it back.
    void noteToggle(int page, bool bookmarked);

    QWidget* page_;
    QSet<int> pages_;
    // The toggles made while a load was on its way (page → bookmarked), which its answer, read
    // before them, cannot know of.
    QHash<int, bool> togglesDuringLoad_;
    int loadsInFlight_ = 0;
};
