#pragma once
#include <QCoroTask>
#include <optional>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/focus_return.h"

class HomeSection;
class McqStatusFilter;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class SubjectCard;

// The MCQ bank's entry page ("testcategory"): the subjects of the question bank as cards that
// open in place to their chapters (a chapter opens the chapter screen), under the paused-session
// banner, the progress section, the continue strip, today's plan, the smart pick card, the
// insights section and the status filter; a floating bar at the bottom narrows the list to one
// target exam. The list and its loading flag are the app-wide test store's; the chapters of a
// subject are fetched here once and kept while the page lives. The three sections remember
// whether they were open.
class McqBankHomeScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kHeroKey = "mcq_bank.collapse.hero";
    static constexpr const char* kPlanKey = "mcq_bank.collapse.plan";
    static constexpr const char* kInsightsKey = "mcq_bank.collapse.insights";

    static constexpr const char* kTourId = "mcq_bank_home";

    explicit McqBankHomeScreen(TestCategoryStore* store = nullptr, QWidget* parent = nullptr);
    // Starts the guided tour of the page's six parts.
    void runBankWalkthroughNow();

    // ---- what the student does (also driven by tests) ----
    QCoro::Task<void> applyScope(QString scope);
    QCoro::Task<void> applyStatusFilter(mcq_bank_home::McqFilter filter);
    QCoro::Task<void> refresh();
    void toggleExpand(const TestCategoryModel& subject);
    void openChapter(const TestCategoryModel& subject, const TestSubCategoryModel& chapter);
    void toggleHero();
    void togglePlan();
    void toggleInsights();

    // ---- what it shows ----
    QString scope() const { return scope_; }
    mcq_bank_home::McqFilter statusFilter() const { return statusFilter_; }
    bool isExpanded(const QString& sid) const { return expanded_.contains(sid); }
    bool isFetching(const QString& sid) const { return loadingSubjects_.contains(sid); }
    bool hasChapters(const QString& sid) const { return chapterCache_.contains(sid); }
    QList<SubjectCard*> subjectCards() const { return cards_; }
    HomeSection* heroSection() const { return hero_; }
    HomeSection* planSection() const { return plan_; }
    HomeSection* insightsSection() const { return insights_; }
    QWidget* scopeBar() const { return scopeBar_; }
    // "offline", "loading", "empty" or "list".
    QString listState() const { return listState_; }

    // Where the student left the page: the subjects open, how far the page was scrolled and the
    // control that had the keys (with its ring).
    struct Place {
        QSet<QString> open;
        int scroll = 0;
        FocusReturn keys;
    };

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Tab follows the page's reading order: the resume cards and the subjects come with their
    // data, after the controls below them were made.
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* buildAppBar();
    QWidget* buildContent();
    QWidget* buildScopeBar(QWidget* parent);
    void hydrateCollapseState();
    void toggleSection(HomeSection* section, bool& open, const char* key);
    void startLoads();
    QCoro::Task<void> startupLoads();
    QCoro::Task<void> loadScope();
    QCoro::Task<void> fetchChapters(QString sid);
    void onTopicAccuracyBump();
    // The subjects read again after the student's work elsewhere (`fromServer`: past the cache),
    // the page kept as it was left: its open subjects open again with their chapters fetched
    // afresh, and once they are in, the page goes back to where it was scrolled and the keys to
    // the control that had them.
    QCoro::Task<void> reloadKeepingPlace(bool fromServer);
    // Takes over the place of the bank page this one was built over, when the student comes back
    // to the bank through a new page of it (a practice's review opens one above itself).
    void takePlaceOfEarlierPage();
    void reopen(const QSet<QString>& sids);
    // Scrolls back and gives the keys back once the reopened subjects' chapters are in.
    void returnToPlace();
    void applyScrollBack(int scroll, int tries);
    // Whether the keys are still where the page's own moves left them (nowhere, on the page, or
    // on its first control), not where the student has put them since.
    bool keysAreFree();
    // Gives the keys a rebuild took from a list control back to its twin in the new list.
    void giveListKeysBack();
    Place currentPlace() const;
    void resetChapters();
    void rebuildList();
    void refreshSubjectViews();
    // Whether `widget` is one of the subject cards or lies inside one.
    bool listHolds(const QWidget* widget) const;
    void placeScopeBar();
    void updateScopePills();
    void open(const QString& route, const QVariantMap& arguments = {});
    void registerTourTargets();
    static QCoro::Task<void> runTourOffer(QPointer<McqBankHomeScreen> self);

    QPointer<TestCategoryStore> store_;
    QString scope_ = QStringLiteral("All");
    mcq_bank_home::McqFilter statusFilter_ = mcq_bank_home::McqFilter::all;
    QHash<QString, QList<TestSubCategoryModel>> chapterCache_;
    QSet<QString> expanded_;
    QSet<QString> loadingSubjects_;
    // Subjects whose chapters came back but could not be read (kept until a read succeeds).
    QSet<QString> unreadChapters_;
    // The subject the student has just opened or closed: its card moves to its new state once.
    QString justToggled_;
    bool heroOpen_ = false;
    bool planOpen_ = false;
    bool insightsOpen_ = false;
    bool started_ = false;
    int chapterGeneration_ = 0;

    QStackedLayout* stack_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* offline_ = nullptr;
    QWidget* scopeBar_ = nullptr;
    QScrollArea* pageScroll_ = nullptr;
    static constexpr int kScopeBarMargin = 12;
    QList<class QAbstractButton*> scopePills_;
    HomeSection* hero_ = nullptr;
    HomeSection* plan_ = nullptr;
    HomeSection* insights_ = nullptr;
    McqStatusFilter* filterBar_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QList<SubjectCard*> cards_;
    QString listState_;
    QSet<QString> reopening_;     // open subjects waiting for the reload's list
    std::optional<Place> goBackTo_;  // applied once the reload and the chapters are in
    FocusReturn lastKeys_;        // the control of the page that had the keys last
    std::optional<Place> listKeys_;  // the keys and scroll a rebuild took from a list control
};
