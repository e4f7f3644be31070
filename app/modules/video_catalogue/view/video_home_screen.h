#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>
#include <QCoroTask>
#include <optional>

#include "app/models/video_sub_category_model.h"
#include "app/modules/video_catalogue/store/video_home_figures.h"
#include "app/services/enrichment/video_study_plan.h"
#include "app/services/recents/recent_video_entry.h"

class QVBoxLayout;
class VideoCategoryStore;
class VideoStudyPlanService;

// The entry screen of the video lectures ("videolectures", "videohome"): the student's progress
// with watch statistics and a finishing estimate, continue watching, today's plan, lectures due
// for review, recommendations, coverage and the watch-versus-MCQ correlation above the filter
// chips and the tree of subjects. It saves nothing: filter, open cards and fetched subjects live
// as long as the screen.
class VideoHomeScreen : public QWidget {
    Q_OBJECT
public:
    // Null arguments: the app's, from the page's scope.
    explicit VideoHomeScreen(VideoCategoryStore* store = nullptr, VideoStudyPlanService* plan = nullptr, QWidget* parent = nullptr);

    video_home_figures::VideoFilter filter() const { return filter_; }
    void setFilter(video_home_figures::VideoFilter filter);
    // Opens or closes a card (its key) / a category row (its id, fetching its subjects once; an
    // empty id opens nothing).
    void toggleCard(const QString& key);
    void toggleCategory(const QString& categoryId);
    // Which refresh runs: the student's own (the refresh button, F5), or the quiet reload when
    // the student comes back after recording work on a page over this one.
    enum class RefreshKind { asked, afterWork };
    // Fresh categories, recents and server widgets; every fetched subject list dropped. After
    // the student's own refresh an open category row says "Tap to load subjects" until it is
    // closed and opened again; the quiet reload fetches the open rows' subjects again instead.
    QCoro::Task<void> refresh(RefreshKind kind = RefreshKind::asked);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    VideoCategoryStore* store();
    VideoStudyPlanService* planService();
    QCoro::Task<void> offerTour();
    // The guided tour over the home's controls on screen; recorded as seen.
    void runWalkthroughNow();
    void markTourTargets(const QHash<QString, QWidget*>& cards, QWidget* firstCategory);
    QCoro::Task<void> loadRecents();
    QCoro::Task<void> loadServerSmartWidgets();
    QCoro::Task<void> fetchSubcategories(QString categoryId);
    void rebuild();
    void addChips();
    void openRecent(const RecentVideoEntry& entry, bool withSources);
    void openServer(const QVariantMap& args, bool reloadRecents);
    void openSubcategory(const VideoSubCategoryModel& s, const QString& categoryName);
    void openStudySession();
    void openSmartReview();

    VideoCategoryStore* store_;
    VideoStudyPlanService* plan_;
    bool started_ = false;
    video_home_figures::VideoFilter filter_ = video_home_figures::VideoFilter::all;
    QHash<QString, QList<VideoSubCategoryModel>> subcats_;
    QSet<QString> expanded_;
    QSet<QString> loadingSubcats_;
    QSet<QString> expandedCards_;
    QList<RecentVideoEntry> recents_;
    video_home_figures::WatchStats stats_;
    std::optional<VideoStudyPlan> serverPlan_;
    std::optional<VideoRecommendationSet> serverRecs_;
    std::optional<VideoReviewDueSet> serverReviewDue_;
    std::optional<VideoMcqCorrelation> serverCorrelation_;
    QString justToggled_;
    QString justToggledCategory_;
    QWidget* searchButton_ = nullptr;
    QWidget* downloadButton_ = nullptr;
    QWidget* page_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
