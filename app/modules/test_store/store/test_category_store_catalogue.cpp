// The catalogue intents of TestCategoryStore: categories, chapters, topics and tests, the mock and
// leaderboard categories, and the four status filters.
#include "app/modules/test_store/store/status_filter.h"
#include "app/modules/test_store/store/test_store_frame.h"

namespace test_store_catalogue {

// Loads that hand fetch the same key overtake one another, so anything that fills the two category
// lists has to use this key.
const QString kCategories = QStringLiteral("categories");

// The shown copy of `whole` under `status`: nothing when the status is unknown or an item lacks
// the flags its rule reads.
template <typename T>
std::optional<QList<T>> filtered(const QList<T>& whole, const QString& status) {
    // The status is parsed before the list is looked at, so an unknown one gives nullopt even for
    // an empty list.
    const std::optional<status_filter::Status> parsed = status_filter::parse(status);
    if (!parsed) return std::nullopt;
    // An empty list is a valid answer and differs from nullopt: it means the rule ran and no item
    // matched, so the screen shows nothing, whereas on nullopt the caller leaves the shown list
    // alone.
    return status_filter::apply(whole, *parsed);
}

}  // namespace test_store_catalogue

using namespace test_store_catalogue;

// Both category loads share their lists, so they share one "newest wins" slot: a change of scope
// on the MCQ bank home overtakes a refresh still on its way.
QCoro::Task<void> TestCategoryStore::loadCategories(QObject* view,
                                                    std::function<QCoro::Task<QList<TestCategoryModel>>()> call,
                                                    QString errorLine, bool raisesLoading, bool clearShownOnFailure,
                                                    bool keepOnFailure) {
    // The store can be destroyed while a co_await is pending. The QPointer then reads null, so it
    // is tested after each wait before a member is touched. The early returns skip the loading
    // count because it went with the store.
    QPointer<TestCategoryStore> self(this);
    // Raised ahead of the connection check so that loading covers that wait too. This is why the
    // matching -1 stands outside the connected branch: an offline call has to lower the count as
    // well.
    if (raisesLoading) changeLoading(+1);
    auto check = onlineOrOpenOffline(view);
    const bool connected = co_await std::move(check);
    if (!self) co_return;
    if (connected) {
        // The false goes with raisesLoading: this method counts the loading itself, and a silent
        // refresh must not show any.
        auto task = fetch<QList<TestCategoryModel>>({kCategories, errorLine, false}, std::move(call));
        Outcome<QList<TestCategoryModel>> outcome = co_await std::move(task);
        if (!self) co_return;
        // The whole list and the shown list change within one step, so observers do not meet a new
        // whole list beside an old shown one.
        beginStep();
        if (outcome.result == Result::Ok) {
            // The whole list has to be in place first, because applyStatus derives the shown list
            // from the member and not from the outcome. If a reloaded item lacks the flags for the
            // remembered status, applyStatus returns false and the full list is shown instead.
            assign(testcategory_, std::move(*outcome.value), Field::testcategory);
            // The student's status choice stays in force across reloads.
            if (!applyStatus(Level::category, appliedStatus(Level::category)))
                assign(filtterTestcategory_, testcategory_, Field::filtterTestcategory);
        } else if (outcome.result == Result::Failed && !keepOnFailure) {
            // A superseded outcome reaches neither branch: the newer call owns the lists by then,
            // and clearing them here could wipe its result. With clearShownOnFailure off, a
            // failure empties the whole list and leaves the shown one as it was.
            assign(testcategory_, QList<TestCategoryModel>{}, Field::testcategory);
            if (clearShownOnFailure) assign(filtterTestcategory_, QList<TestCategoryModel>{}, Field::filtterTestcategory);
        }
        endStep();
    }
    if (raisesLoading) changeLoading(-1);
}

// A forced refresh runs behind a filled screen: with forceRefresh true the last three arguments
// become false, false, true, so no loading is shown and a failure keeps both lists. A plain load
// passes true, false, false: loading is shown and a failure empties the whole list.
QCoro::Task<void> TestCategoryStore::onTestApiCall(QObject* view, bool forceRefresh) {
    auto task = loadCategories(
        view, [this, forceRefresh] { return api_.testCategoryList(forceRefresh); },
        QStringLiteral("Error fetching test: "), !forceRefresh, false, forceRefresh);
    co_await std::move(task);
}

// A failure here also empties the shown list, since what it holds may belong to the scope the user
// has just left.
QCoro::Task<void> TestCategoryStore::onTestApiCallByType(QObject* view, bool neetSs, bool iniSsEt) {
    auto task = loadCategories(
        view, [this, neetSs, iniSsEt] { return api_.mcqByCategoryType(neetSs, iniSsEt); },
        QStringLiteral("Error fetching scoped test categories: "), true, true, false);
    co_await std::move(task);
}

// The chapter, topic and test lists belong to one parent at a time. When a load asks for another
// parent's children, the lists of the previous parent are emptied at once: a screen that opens
// never shows another subject's chapters while its own are on their way.
void TestCategoryStore::startOwnedLoad(Level level, const QString& owner) {
    // Reloading the same parent keeps its lists on screen and its status in force until the new
    // reply arrives.
    if (owners_.value(level) == owner) return;
    owners_.insert(level, owner);
    // A status chosen under the previous parent must not filter the new parent's children, so it
    // is forgotten along with the lists.
    statuses_.remove(level);
    beginStep();
    switch (level) {
    case Level::subcategory:
        assign(testsubcategory_, {}, Field::testsubcategory);
        assign(filtterTestSubcategory_, {}, Field::filtterTestSubcategory);
        break;
    case Level::topic:
        assign(testtopic_, {}, Field::testtopic);
        assign(filtterTestTopic_, {}, Field::filtterTestTopic);
        break;
    case Level::test:
        assign(testexam_, {}, Field::testexam);
        assign(filtterTestExam_, {}, Field::filtterTestExam);
        break;
    // Categories have no parent and their loads do not come through here; the case keeps the
    // switch complete.
    case Level::category:
        break;
    }
    endStep();
}

// The id is taken by value because a coroutine outlives the caller's statement: a reference could
// dangle after the first wait, and the request lambda needs the id later still.
QCoro::Task<void> TestCategoryStore::onSubCategoryApiCall(QString categoryId) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    // The wait comes first in the condition, so self is read after it. Offline, the method ends
    // here with the lists and their owner unchanged.
    if (!co_await std::move(check) || !self) co_return;
    // Has to run before the fetch, as the old children must be gone while the request is on its
    // way, not only once it returns.
    startOwnedLoad(Level::subcategory, categoryId);
    auto task = fetch<QList<TestSubCategoryModel>>({QStringLiteral("subcategories"), QString(), true},
                                                   [this, categoryId] { return api_.testSubCategoryList(categoryId); });
    Outcome<QList<TestSubCategoryModel>> outcome = co_await std::move(task);
    if (!self) co_return;
    beginStep();
    if (outcome.result == Result::Ok) {
        assign(testsubcategory_, std::move(*outcome.value), Field::testsubcategory);
        // After a change of parent the remembered status is gone, so appliedStatus answers with
        // its fallback; after a reload of the same parent it is the student's choice.
        if (!applyStatus(Level::subcategory, appliedStatus(Level::subcategory)))
            assign(filtterTestSubcategory_, testsubcategory_, Field::filtterTestSubcategory);
    } else if (outcome.result == Result::Failed) {
        assign(testsubcategory_, {}, Field::testsubcategory);
    }
    endStep();
    // Reached for a superseded outcome too: each call that got as far as its fetch gives back its
    // own share of the loading count, whoever supplies the list.
    changeLoading(-1);
}

// Follows the same course as onSubCategoryApiCall, one level down, with its own slot, so a topic
// load and a chapter load do not overtake each other.
QCoro::Task<void> TestCategoryStore::onTopicApiCall(QString subCategoryId) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    startOwnedLoad(Level::topic, subCategoryId);
    auto task = fetch<QList<TestTopicModel>>({QStringLiteral("topics"), QString(), true},
                                             [this, subCategoryId] { return api_.testTopicList(subCategoryId); });
    Outcome<QList<TestTopicModel>> outcome = co_await std::move(task);
    if (!self) co_return;
    beginStep();
    if (outcome.result == Result::Ok) {
        assign(testtopic_, std::move(*outcome.value), Field::testtopic);
        if (!applyStatus(Level::topic, appliedStatus(Level::topic)))
            assign(filtterTestTopic_, testtopic_, Field::filtterTestTopic);
    } else if (outcome.result == Result::Failed) {
        assign(testtopic_, {}, Field::testtopic);
    }
    endStep();
    changeLoading(-1);
}

QCoro::Task<void> TestCategoryStore::onTestExamByCategoryApiCall(QString id, QString level) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    // The same id can occur at two levels, so the level is part of the owner. With id 7, a call
    // for level "a" gives "a:7" and one for level "b" gives "b:7": the lists are emptied between
    // them though the id is equal.
    startOwnedLoad(Level::test, level + QLatin1Char(':') + id);
    auto task = fetch<QList<TestExamPaperListModel>>(
        {QStringLiteral("tests"), QStringLiteral("Error fetching testlist: "), true},
        [this, id, level] { return api_.testExamByCategoryList(id, level); });
    Outcome<QList<TestExamPaperListModel>> outcome = co_await std::move(task);
    if (!self) co_return;
    beginStep();
    if (outcome.result == Result::Ok) {
        assign(testexam_, std::move(*outcome.value), Field::testexam);
        if (!applyStatus(Level::test, appliedStatus(Level::test))) assign(filtterTestExam_, testexam_, Field::filtterTestExam);
    } else if (outcome.result == Result::Failed) {
        assign(testexam_, {}, Field::testexam);
    }
    endStep();
    changeLoading(-1);
}

// Shares its slot and its list with onAllLeaderboardTestExamByCategoryApiCall, so of the two the
// call made last decides what alltestexam_ holds.
QCoro::Task<void> TestCategoryStore::onAllTestExamByCategoryApiCall(QString categoryId) {
    auto task = loadListOnline<TestExamPaperListModel>(
        {QStringLiteral("alltestexam"), QStringLiteral("Error fetching testlist: ")},
        [this, categoryId] { return api_.allTestExamByCategoryList(categoryId); }, alltestexam_, Field::alltestexam);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::onCategoryMockExams(QObject* view, bool neetSs, bool iniSsEt) {
    QPointer<TestCategoryStore> self(this);
    auto check = onlineOrOpenOffline(view);
    if (!co_await std::move(check) || !self) co_return;
    auto task = loadList<TestCategoryModel>(
        {QStringLiteral("alltestcategory"), QStringLiteral("Error fetching test: ")},
        [this, neetSs, iniSsEt] { return api_.cateWiseTestCategoryList(neetSs, iniSsEt); }, alltestcategory_,
        Field::alltestcategory);
    co_await std::move(task);
}

// As a flagged list load, and it remembers whether the server failed, so the page can tell a
// failure from a cohort with no declared results.
QCoro::Task<void> TestCategoryStore::getLeaderBoardCategoryList(QObject* view) {
    QPointer<TestCategoryStore> self(this);
    changeLoading(+1);
    auto check = onlineOrOpenOffline(view);
    const bool connected = co_await std::move(check);
    if (!self) co_return;
    if (connected) {
        auto task = fetch<QList<TestCategoryModel>>({QStringLiteral("leaderboardcategories"), QStringLiteral("Error fetching test: "), false},
                                                    [this] { return api_.getLeaderBoardCategoryList(); });
        Outcome<QList<TestCategoryModel>> outcome = co_await std::move(task);
        if (!self) co_return;
        // The flag is set before the list is assigned, so an observer told of the new list already
        // reads the right flag. An empty list with false means no declared results; with true it
        // means the load failed. A superseded load leaves both to the newer one.
        if (outcome.result != Result::Superseded) leaderBoardCategoryListFailed_ = outcome.result == Result::Failed;
        if (outcome.result == Result::Ok) assign(alltestcategoryLeaderBoard_, std::move(*outcome.value), Field::alltestcategoryLeaderBoard);
        else if (outcome.result == Result::Failed) assign(alltestcategoryLeaderBoard_, QList<TestCategoryModel>{}, Field::alltestcategoryLeaderBoard);
    }
    changeLoading(-1);
}

// Must keep the slot key of onAllTestExamByCategoryApiCall: under a key of its own, a late reply
// to one could overwrite the list the other had just loaded.
QCoro::Task<void> TestCategoryStore::onAllLeaderboardTestExamByCategoryApiCall(QString categoryId) {
    auto task = loadListOnline<TestExamPaperListModel>(
        {QStringLiteral("alltestexam"), QStringLiteral("Error fetching testlist: ")},
        [this, categoryId] { return api_.allLeaderboardTestExamByCategoryList(categoryId); }, alltestexam_,
        Field::alltestexam);
    co_await std::move(task);
}

// ---- status filters ------------------------------------------------------------------------

// Derives the shown list of `level` from its whole list; false (nothing changed) when the status
// is unknown or an item lacks a flag the rule reads.
bool TestCategoryStore::applyStatus(Level level, const QString& status) {
    switch (level) {
    case Level::category: {
        auto shown = filtered(testcategory_, status);
        // A rule that cannot be applied leaves the shown list as it was; the caller decides
        // whether that is acceptable or the whole list should replace it.
        if (shown) assign(filtterTestcategory_, std::move(*shown), Field::filtterTestcategory);
        // Moving the list out of the optional does not disengage it, so has_value() still tells
        // whether the rule ran.
        return shown.has_value();
    }
    case Level::subcategory: {
        auto shown = filtered(testsubcategory_, status);
        if (shown) assign(filtterTestSubcategory_, std::move(*shown), Field::filtterTestSubcategory);
        return shown.has_value();
    }
    case Level::topic: {
        auto shown = filtered(testtopic_, status);
        if (shown) assign(filtterTestTopic_, std::move(*shown), Field::filtterTestTopic);
        return shown.has_value();
    }
    case Level::test: {
        auto shown = filtered(testexam_, status);
        if (shown) assign(filtterTestExam_, std::move(*shown), Field::filtterTestExam);
        return shown.has_value();
    }
    }
    // Reached only by a value outside the four levels; without it the function would end without a
    // result.
    return false;
}

QCoro::Task<void> TestCategoryStore::runStatusFilter(QObject* view, Level level, QString status) {
    QPointer<TestCategoryStore> self(this);
    auto check = onlineOrOpenOffline(view);
    if (!co_await std::move(check) || !self) co_return;
    // Checked before the status is stored, so statuses_ receives only statuses that parse, and a
    // later reload does not trip over an unknown one.
    if (!status_filter::parse(status)) co_return;
    // Stored even if the filter then fails on missing flags: the next reload tries it again on
    // fresh items, which may carry them.
    statuses_.insert(level, status);
    if (level == Level::category) qCDebug(lcTestStore) << "categories before filter:" << testcategory_.size();
    beginStep();
    // The status has already parsed, so false can only mean missing flags here.
    if (!applyStatus(level, status)) qCDebug(lcTestStore).noquote() << "status filter: an item lacks its progress flags";
    endStep();
    if (level == Level::category) qCDebug(lcTestStore) << "categories shown:" << filtterTestcategory_.size();
}

// The four public filters differ only in the level they pass on; the connection check, the
// remembering and the filtering happen in runStatusFilter.
QCoro::Task<void> TestCategoryStore::statusCategoryFilter(QObject* view, QString status) {
    auto task = runStatusFilter(view, Level::category, std::move(status));
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::statusSubCategoryFilter(QObject* view, QString status) {
    auto task = runStatusFilter(view, Level::subcategory, std::move(status));
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::statusTopicFilter(QObject* view, QString status) {
    auto task = runStatusFilter(view, Level::topic, std::move(status));
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::statusTestExamFilter(QObject* view, QString status) {
    auto task = runStatusFilter(view, Level::test, std::move(status));
    co_await std::move(task);
}
