#pragma once
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QCoroTask>

#include "app/modules/notes_library/store/older_notes_rules.h"

class DbHelper;
class NotesCategoryStore;
class VideoCategoryStore;
class QVBoxLayout;

// The older notes catalogue, one page per level, each a grid of tiles under six status chips:
// the subjects ("noteslegacy"), a subject's chapters ("notessubjectdetail"), a chapter's topics
// ("notestopiccategory") and a topic's notes ("noteschapterdetail", with page counts, the
// bookmark toggle and the notes kept on the device). The rows live in the app-wide notes store;
// the page loads its level when first shown and again when the page it opened closes.
class OlderNotesPage : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString title;     // "subject", "topic" or "chapter"
        QString id;        // "noteid" or "subcatId"
        QString topicName; // "topicname", passed on
        static Args fromRoute(older_notes::Page page, const QVariantMap& map);
    };
    // Null stores: the app's, from the page's scope (`lectures` carries the bookmark calls).
    OlderNotesPage(older_notes::Page page, Args args, NotesCategoryStore* store = nullptr, QWidget* parent = nullptr,
                   VideoCategoryStore* lectures = nullptr);

    older_notes::Page page() const { return page_; }
    QString filter() const { return filter_; }
    void setFilter(const QString& filter);
    // The tiles shown now (after the filter).
    QList<older_notes::Tile> shownTiles() const;
    // The bookmark toggle of a note tile (the chapter page).
    void toggleBookmark(const QString& noteId);
    // Loads the page's level again.
    void reload();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A window resized moves the note titles' column with it.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The chapter page's reload: the load, then the scan of the notes kept on the device.
    QCoro::Task<void> reloadNotes();
    // A fifth of the window's width: the column of a note's title.
    int noteTitleWidth() const;
    QList<older_notes::Tile> allTiles() const;
    bool storeLoading() const;
    void countOffline();
    static bool noteKept(DbHelper& db, const QString& noteId);
    bool tileKept(const QString& noteId) const;
    void redraw();
    QWidget* buildBody();
    QWidget* tileWidget(const older_notes::Tile& tile, QWidget* parent);
    void addNoteRows(const older_notes::Tile& tile, QWidget* frame, QVBoxLayout* column);
    void open(const older_notes::Tile& tile);
    QCoro::Task<void> bookmark(QString noteId, bool bookmarked);
    VideoCategoryStore* lectureStore();
    QCoro::Task<void> loadIllustrations();
    QCoro::Task<void> reloadSubjectsOnline();

    older_notes::Page page_;
    Args args_;
    QPointer<NotesCategoryStore> store_;
    QPointer<VideoCategoryStore> lectures_;
    QString filter_ = QStringLiteral("All");
    QHash<QString, int> offline_;
    QSet<QString> downloaded_;
    // Chapter id → cover (the subject page).
    QHash<QString, QPair<QString, QString>> covers_;
    bool started_ = false;
    // The covers are asked for once per opening, after the first completed load.
    bool coversAsked_ = false;
    QVBoxLayout* root_ = nullptr;
    QWidget* chips_ = nullptr;
    QWidget* body_ = nullptr;
};
