#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// The page a student has reached in one PDF: the recent-notes entry follows every page change at
// once, the server gets the page 1.5 s after the last change of a burst (one save, not one per
// page) and again when the reader closes. Without a note id nothing is kept.
class NotesPageProgress : public QObject {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 1500;

    // Sends (id, page) to the server; throws on failure.
    using ServerSave = std::function<QCoro::Task<void>(QString id, int page)>;
    // Updates the recent-notes entry of the note (id, page).
    using RecentUpdate = std::function<void(QString id, int page)>;

    struct Ids {
        QString titleId;    // the note: recents; also the server id when contentId is empty
        QString contentId;  // the server's id of the page progress
        bool skipBackendProgress = false;  // true: the host keeps its own progress
    };

    NotesPageProgress(Ids ids, int initialPage, ServerSave save, RecentUpdate recent, QObject* parent = nullptr);

    int currentPage() const { return page_; }
    bool savePending() const { return timer_.isActive(); }

    // A page report from the view.
    void pageChanged(int page);
    // Sends the current page now (a failure is logged and swallowed).
    QCoro::Task<void> saveLastPageToBackend();
    // The reader closes: the pending save is dropped, the recents entry and the server get the
    // page now (the server save is not waited for).
    void close();

private:
    Ids ids_;
    int page_;
    ServerSave save_;
    RecentUpdate recent_;
    QTimer timer_;
};
