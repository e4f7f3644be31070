#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/api_service/api_service.h"
#include "app/models/global_search_data_model.h"
#include "app/services/recents/recent_note_entry.h"
#include "app/widgets/shared_views/app_refresh.h"

class NotesCategoryStore;
class KitTextField;
class QVBoxLayout;

// The notes catalogue on one page ("notesbrowsesearch"): a search field, then either the
// browse body (recently read notes, all subjects as a tree that opens in place) or the notes
// search results (subjects, chapters, topics and PDF notes, each opening its screen). A query
// searches from its third character; only the latest query's answer is shown.
class NotesBrowseScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotesBrowseScreen(NotesCategoryStore* store = nullptr, QWidget* parent = nullptr);

    // What the search field holds (typing goes through it).
    void runSearch(const QString& text);
    bool searching() const { return searching_; }
    bool searchLoading() const { return searchLoading_; }
    const QList<GlobalSearchDataModel>& hits() const { return hits_; }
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
    ApiService api_;
    KitTextField* field_ = nullptr;
    QVBoxLayout* root_ = nullptr;
    QWidget* body_ = nullptr;
    QPointer<AppRefresh> pull_;
    bool started_ = false;
    QString query_;
    bool searching_ = false;
    bool searchLoading_ = false;
    quint64 searchGeneration_ = 0;
    QList<GlobalSearchDataModel> hits_;
    QList<RecentNoteEntry> recents_;
};
