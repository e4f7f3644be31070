#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/modules/mock_catalogue/store/series_grouping.h"
#include "app/modules/mock_catalogue/store/series_list_content.h"
#include "app/services/enrichment/illustration_lookup_service.h"

class IllustrationLookupService;
class KitText;
class MockServices;
class QVBoxLayout;
class TestCategoryStore;

// The mock papers of one series (a mock category): the category's paper list from the app-wide
// category store, drawn with the series bundle when the server has one (title, overview, the
// next recommended test, per-test records, curated groups, topics across tests). Tabs split
// done from remaining papers; large tabs are grouped. A paper opens its exam page. The cards
// show the papers' cover illustrations, asked for once per screen. F5 reloads the papers and
// the bundle (the desktop's pull-to-refresh) with an indicator until both are back. An id that
// no series has but a mock does (a link by the mock's own id) opens that mock's page instead.
class ChooseTestScreen : public QWidget {
    Q_OBJECT
public:
    // Null services or store: the app's, from the page's scope.
    ChooseTestScreen(QString categoryId, bool isTrend, MockServices* services = nullptr, TestCategoryStore* store = nullptr,
                     QWidget* parent = nullptr);

    QString categoryId() const { return id_; }
    const std::optional<SeriesListBundle>& bundle() const { return bundle_; }
    series_list_content::Tab tab() const { return tab_; }
    void setTab(series_list_content::Tab tab);
    void setGroupMode(SeriesGroupMode mode);
    void toggleGroup(const QString& key);
    // The app bar's "Refresh": the papers and the bundle again, the bundle from the server.
    void refresh();
    // F5: the papers and the bundle again, both awaited while the list shows its indicator.
    void pullRefresh();
    bool refreshing() const { return refreshing_; }
    // The covers by paper id, once the lookup answered.
    const QHash<QString, IllustrationUrls>& illustrations() const { return illustrations_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void buildList(QVBoxLayout* column, QWidget* host);
    void buildGroups(QVBoxLayout* column, QWidget* host, const QList<TestExamPaperListModel>& filtered,
                     const QHash<QString, series_list::SeriesTest>& records);
    void addGroup(QVBoxLayout* column, QWidget* host, const SeriesGroup& group, bool withHeader,
                  const QHash<QString, series_list::SeriesTest>& records);
    void openPaper(const TestExamPaperListModel& paper);
    QVariantMap paperArguments(const TestExamPaperListModel& paper) const;
    void goBack();
    void loadBundle(bool force);
    MockServices* services();
    TestCategoryStore* store();

    static QCoro::Task<void> runStart(QPointer<ChooseTestScreen> self, TestCategoryStore* store, QString id);
    static QCoro::Task<bool> openMockOfTheId(QPointer<ChooseTestScreen> self, QString id);
    static QCoro::Task<void> runBundle(QPointer<ChooseTestScreen> self, MockServices* services, QString id, bool force);
    static QCoro::Task<void> runPullRefresh(QPointer<ChooseTestScreen> self, TestCategoryStore* store, MockServices* services, QString id);
    static QCoro::Task<void> runIllustrations(QPointer<ChooseTestScreen> self, IllustrationLookupService* lookup, QList<IllustrationRef> refs);
    void loadIllustrations();
    void addModeBar(QVBoxLayout* column, QWidget* host, SeriesGroupMode mode, int count);

    QString id_;
    bool isTrend_;
    MockServices* services_;
    TestCategoryStore* store_;
    bool started_ = false;
    series_list_content::Tab tab_ = series_list_content::Tab::all;
    std::optional<SeriesListBundle> bundle_;
    std::optional<SeriesGroupMode> groupMode_;
    QSet<QString> collapsed_;
    QString lastToggled_;  // the group whose chevron turns on this rebuild
    QHash<QString, IllustrationUrls> illustrations_;
    bool illustrationsAsked_ = false;
    bool refreshing_ = false;
    bool findingMock_ = false;  // the series is empty: looking for a mock of that id

    KitText* title_ = nullptr;
    KitText* subtitle_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyColumn_ = nullptr;
};
