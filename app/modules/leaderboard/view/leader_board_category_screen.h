#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/models/test_category_model.h"

class KitText;
class KitTextField;
class QStackedLayout;
class QVBoxLayout;
class TestCategoryStore;
class IconButton;
class KitSpinner;
class TrackPillBar;

// The dashboard's "Leaderboard" tab: the mock series with declared results, narrowed by exam
// track and a search text, the cohort totals, and a tile per series that opens its mocks. The
// series list lives in the category store; the screen holds only its two filters.
class LeaderBoardCategoryScreen : public QWidget {
    Q_OBJECT
public:
    // `store` may be null: the screen then finds the app's category store in its scope.
    explicit LeaderBoardCategoryScreen(TestCategoryStore* store = nullptr, QWidget* parent = nullptr);

    QString query() const { return query_; }
    QString track() const { return track_; }
    // Loads the series again; completes when the load has finished.
    QCoro::Task<void> refreshCategories();
    // The filters the tiles show right now.
    QList<TestCategoryModel> shownCategories() const;

    void setQuery(const QString& query);
    void setTrack(const QString& track);
    void resetFilters();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TestCategoryStore* store();
    void rebuild();
    void rebuildList();
    void updateRefreshButton();
    void placeTrackBar();
    void openCategory(const TestCategoryModel& category);
    QWidget* buildTab1Item1(const TestCategoryModel& category, QWidget* parent);
    QWidget* emptyState(bool filtered, QWidget* parent);
    QWidget* buildFailedPage(QWidget* parent);
    void goBack();

    QPointer<TestCategoryStore> store_;
    QString query_;
    QString track_;
    bool started_ = false;

    QStackedLayout* pages_ = nullptr;
    QWidget* spinnerPage_ = nullptr;
    QWidget* offlinePage_ = nullptr;
    QWidget* failedPage_ = nullptr;
    QWidget* contentPage_ = nullptr;
    KitText* cohortFirst_ = nullptr;
    KitText* cohortSecond_ = nullptr;
    QWidget* searchRow_ = nullptr;
    KitTextField* search_ = nullptr;
    IconButton* clear_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    IconButton* refresh_ = nullptr;
    KitSpinner* refreshSpinner_ = nullptr;
    QWidget* backButton_ = nullptr;
    TrackPillBar* trackBar_ = nullptr;
    QList<TestCategoryModel> shownList_;
    int perRow_ = 3;  // series cards per row, by the page's width
};
