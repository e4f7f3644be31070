#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/models/global_search_data_model.h"
#include "app/services/recents/recent_note_entry.h"
#include "app/widgets/shared_views/app_refresh.h"

class HomeStore;
class NotesCategoryStore;
class KitTextField;
class QVBoxLayout;

// The notes catalogue on one page ("notesbrowsesearch"): a search field, then either the
// browse body (recently read notes, all subjects as a tree that opens in place) or the notes
// search results (subjects, chapters, topics and PDF notes, each opening its screen). A query
// searches from its third character through the home store, whose result list the results show;
// only the latest query's answer is shown.
class NotesBrowseScreen : public QWidget {
    Q_OBJECT
public:
    // Without stores given, the page finds them in its app scope when first shown.
    explicit NotesBrowseScreen(NotesCategoryStore* store = nullptr, HomeStore* home = nullptr, QWidget* parent = nullptr);

    // What the search field holds (typing goes through it).
    void runSearch(const QString& text);
    bool searching() const { return searching_; }
    // The placeholder shows while the latest query's call runs or the home store loads.
    bool searchLoading() const;
    // The home store's result list (empty without a home store).
    const QList<GlobalSearchDataModel>& hits() const;
    // The browse body's pull-to-refresh (a pull past the top, F5 or Ctrl+R): forgets the tree's
    // cached branches, loads the subjects again, then the recent notes.
    QCoro::Task<void> refresh();
    // The pull-to-refresh around the browse body; none while the results or a placeholder show.
    AppRefresh* pull() const { return pull_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> search(QString text, quint64 generation);
    QCoro::Task<void> loadRecents();
    void redraw();
    QWidget* buildBody();
    QWidget* browseBody();
    QWidget* results();
    // `onTap` empty: the card opens its note.
    QWidget* recentCard(const RecentNoteEntry& entry, QWidget* parent, std::function<void()> onTap = {});
    void openRecent(const RecentNoteEntry& entry);
    void showAllRecents();
    void openHit(const GlobalSearchDataModel& hit);

    QPointer<NotesCategoryStore> store_;
    QPointer<HomeStore> home_;
    KitTextField* field_ = nullptr;
    QVBoxLayout* root_ = nullptr;
    QWidget* body_ = nullptr;
    QPointer<AppRefresh> pull_;
    bool started_ = false;
    QString query_;
    bool searching_ = false;
    // True from a query until its call to the home store ends. A call for an older query that
    // ends later never clears it: the store's list may still hold that query's answer.
    bool searchPending_ = false;
    quint64 searchGeneration_ = 0;
    QList<RecentNoteEntry> recents_;
};
