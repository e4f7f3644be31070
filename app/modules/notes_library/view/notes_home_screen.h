#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/models/notes_sub_category_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/notes_library/store/notes_home_figures.h"

class NotesCategoryStore;
class QVBoxLayout;
class SrsService;

// The entry of the notes library ("notescategory"): reading progress with the spaced-review
// banner, today's plan, notes slipping from memory, recent notes and coverage, then the
// catalogue as a tree of categories and subcategories with a reading-status filter. It owns no
// server data: the categories come from the app-wide store, a category's subcategories from the
// API (fetched once per visit, kept per category until a refresh), the rest from the device's
// recents, reading log, the spaced-review client and the plan service. Loads on first show.
class NotesHomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotesHomeScreen(NotesCategoryStore* store = nullptr, QWidget* parent = nullptr);
    ~NotesHomeScreen() override;

    // What the tree shows now (tests).
    notes_home::CategoryFilter filter() const { return filter_; }
    void setFilter(notes_home::CategoryFilter filter);
    // Pull-to-refresh: closes every category and loads everything again; the refresh shows
    // busy (a turning indicator in place of its button) until all four loads have ended.
    void refresh();
    bool isRefreshing() const { return refreshing_; }
    // Shown again (back from a note): the figures reload, what is open stays open.
    void followReading();
    // Opens or closes a category (fetching its subcategories once).
    void toggleCategory(const QString& sid);
    // The plan card's "Re-plan" and "Try again": asks the server for a fresh plan, unless a plan
    // request is already in flight (then this one is dropped, forced or not).
    void replan();
    bool isPlanLoading() const { return planLoading_; }
    // Opens or closes one of the top cards ("hero", "ai", "retention", "recent", "coverage").
    void toggleTop(const QString& key);
    bool isCategoryOpen(const QString& sid) const { return expanded_.contains(sid); }
    const SrsDueCount& dueCounts() const { return due_; }
    // The reading statistics sheet (the progress ring's tap).
    void showStatsSheet();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> loadAll();
    QCoro::Task<void> runRefresh();
    void showRefreshing(bool busy);
    // The first load, then (the screen still shown) the tour offer.
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> offerTour();
    // The guided tour over the controls on screen; recorded as seen.
    void runNotesHomeWalkthroughNow();
    void markTourTargets();
    QCoro::Task<void> loadRecents();
    QCoro::Task<void> loadSrsDue();
    QCoro::Task<void> loadTodaysPlan(bool forceRefresh);
    QCoro::Task<void> fetchSubcategories(QString sid);
    void redraw();
    QWidget* buildBody();
    void addTopCards(QVBoxLayout* column, QWidget* parent);
    QWidget* heroContent(QWidget* parent);
    QWidget* planContent(QWidget* parent);
    QWidget* retentionContent(QWidget* parent);
    QWidget* recentContent(QWidget* parent);
    QWidget* coverageContent(QWidget* parent);
    QWidget* filterChips(QWidget* parent);
    QWidget* categoryRow(const NotesCategoryModel& category, QWidget* parent);
    QWidget* subcategoryRow(const NotesCategoryModel& category, const NotesSubCategoryModel& sub, QWidget* parent);
    void openSubcategory(const NotesCategoryModel& category, const NotesSubCategoryModel& sub);
    void openRecent(const RecentNoteEntry& entry);
    void openPlanItem(const practice_plans::StudyPlanItem& item);
    void openDailyReview();
    void openAndThen(const QString& route, const QVariantMap& arguments, std::function<void()> after);

    QPointer<NotesCategoryStore> store_;
    QPointer<SrsService> srs_;
    ApiService api_;
    QVBoxLayout* root_ = nullptr;
    QWidget* body_ = nullptr;
    bool started_ = false;
    QHash<QString, QList<NotesSubCategoryModel>> subcategories_;
    QSet<QString> expanded_;
    QSet<QString> loadingCategories_;
    quint64 refreshGeneration_ = 0;
    bool refreshing_ = false;
    int refreshRuns_ = 0;
    QPointer<QWidget> refreshButton_;
    QPointer<QWidget> refreshSpinner_;
    QList<RecentNoteEntry> recents_;
    QSet<QString> openRecents_;
    notes_home::CategoryFilter filter_ = notes_home::CategoryFilter::all;
    SrsDueCount due_;
    std::optional<practice_plans::StudyPlan> plan_;
    bool planLoading_ = false;
    qint64 totalReadingSeconds_ = 0;
    QSet<QString> expandedTop_;
    // The top card whose header was just tapped, for the one drawing that animates it.
    QString justToggled_;
    // The category row and the recent row just opened or closed: their next drawing animates.
    QString justToggledCategory_;
    QString justToggledRecent_;
    // The top cards and the chips of the last drawing, by tour key.
    QHash<QString, QPointer<QWidget>> tourTargets_;
};
