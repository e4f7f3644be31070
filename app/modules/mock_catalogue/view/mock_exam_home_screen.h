#pragma once
#include <QHash>
#include <QPointer>
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/models/test_category_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/services/mock/mock_exam_home.h"
#include "app/services/mock/mock_schedule.h"

class AppRefresh;
class InsightCard;
class MockServices;
class QVBoxLayout;
class SegmentedPill;
class TestCategoryStore;

// The landing page of the mock catalogue: five insight cards from the home bundle, the exam
// scope switch, the scheduled mocks and the scope's categories in rails. Everything lives only
// while the page is open: it always opens on NEET SS, all categories, every card closed.
class MockExamHomeScreen : public QWidget {
    Q_OBJECT
public:
    // Null services: the app's, from the page's scope.
    explicit MockExamHomeScreen(MockServices* services = nullptr, TestCategoryStore* categories = nullptr, QWidget* parent = nullptr);

    bool neetSs() const { return neetSs_; }
    bool bundleLoading() const { return bundleLoading_; }
    bool filterLoading() const { return filterLoading_; }
    QString filterId() const { return filterId_; }
    const std::optional<MockExamHomeBundle>& bundle() const { return bundle_; }
    const QList<MockScheduleData>& schedules() const { return schedules_; }
    // How many bundle and schedule requests the page has started (tests watch them).
    int bundleLoads() const { return bundleLoads_; }
    int scheduleLoads() const { return scheduleLoads_; }

    // The scope switch (true: NEET SS); choosing the scope shown does nothing.
    void setNeetSs(bool neetSs);
    // The trajectory filter; the same id again does nothing.
    void setTrajectoryCategory(const QString& id, const QString& label);
    // The app bar's "Refresh": forgets the cached bundles and loads everything again, waiting
    // for nothing.
    void refresh();
    // The pull-to-refresh (F5): the same loads, its spinner up until the bundle and the
    // categories are both back; ignored while one runs.
    void pullRefresh();
    bool refreshing() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadBundle();
    void loadSchedules();
    void loadCategoryList();
    // The loads as tasks, started at once; the pull-to-refresh awaits them.
    QCoro::Task<void> bundleLoad();
    QCoro::Task<void> categoryLoad();
    static QCoro::Task<void> runPullRefresh(QPointer<MockExamHomeScreen> self);
    void toggle(const QString& key);
    void refreshCards();
    void refreshSchedules();
    void refreshCategories();
    void pickTrajectoryCategory();
    void pickWeakTopic(const QList<MockExamWeakTopic>& topics);
    static QCoro::Task<void> runWeakTopicSheet(QPointer<MockExamHomeScreen> self, QList<MockExamWeakTopic> topics);
    void openSeries(const TestCategoryModel& category);
    void openScheduledMock(const MockScheduleData& schedule, bool showPredictive);
    void openExamPage(const TestExamPaperListModel& paper, const QString& type, bool showPredictive);
    // The scheduled mock's page opens with the attempt the server holds open of it (as its series
    // lists it), so the page offers that attempt from its first frame.
    static QCoro::Task<void> openCompletedPaper(QPointer<MockExamHomeScreen> self, TestExamPaperListModel paper, bool showPredictive);
    void openRoute(const QString& route, const QVariant& arguments = {});
    MockServices* services();
    TestCategoryStore* categoryStore();

    static QCoro::Task<void> runBundleLoad(QPointer<MockExamHomeScreen> self, MockServices* services, QString categoryId, QString scope,
                                           bool forFilter);
    static QCoro::Task<void> runScheduleLoad(QPointer<MockExamHomeScreen> self, MockServices* services);
    static QCoro::Task<void> runFilterSheet(QPointer<MockExamHomeScreen> self, QWidget* sheet);
    static QCoro::Task<void> runTourOffer(QPointer<MockExamHomeScreen> self);

    MockServices* services_;
    TestCategoryStore* categories_;
    bool started_ = false;
    // A scheduled mock's page is on its way (its paper is being read): a second press waits.
    bool openingScheduled_ = false;
    // An attempt was handed in while the page lay under another: its bundle's figures are old.
    bool bundleStale_ = false;
    bool neetSs_ = true;
    std::optional<MockExamHomeBundle> bundle_;
    bool bundleLoading_ = true;
    QString filterId_;
    QString filterLabel_ = QStringLiteral("All categories");
    bool filterLoading_ = false;
    QHash<QString, bool> expanded_;
    QList<MockScheduleData> schedules_;
    bool schedulesLoading_ = false;
    int bundleLoads_ = 0;
    int scheduleLoads_ = 0;

    QHash<QString, InsightCard*> cards_;
    SegmentedPill* scope_ = nullptr;
    AppRefresh* pull_ = nullptr;
    QWidget* schedulesHost_ = nullptr;
    QVBoxLayout* schedulesColumn_ = nullptr;
    QWidget* categoriesHost_ = nullptr;
    QVBoxLayout* categoriesColumn_ = nullptr;
};
