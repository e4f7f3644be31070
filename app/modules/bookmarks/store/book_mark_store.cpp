/*
 * Loads each level of the bookmark tree into its own list and signals when a list was replaced. An
 * action hands load() a request and a publish callback; load() checks the connection, counts
 * itself as running, awaits the reply and passes the rows on. Two pieces of state tie concurrent
 * loads together: running_ decides isLoading(), and generation_ holds one counter per Field that
 * tells a load whether a newer one has started. Question lists take the same path through
 * loadQuestions(), but their rows land in shared objects that outlive a single load.
 */
#include "app/modules/bookmarks/store/book_mark_store.h"

#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcBookMarkStore, "pelskora.bookmarks")

namespace {

// A count that arrives as JSON text, such as "3", is not a number and ranks as 0, like a missing
// one.
double bookMarkStoreAttempts(const BookMarkExamListModel& m) {
    if (!m.isAttemptcount || !m.isAttemptcount->is_number()) return 0;
    return m.isAttemptcount->get<double>();
}

}  // namespace

// Both question lists are created here and the pointers are not reassigned later; loads and
// clearAll() change the contents. A screen holding one therefore sees later loads, and setRows()
// can be called without a null check.
BookMarkStore::BookMarkStore(QObject* parent)
    : InternetStore(parent),
      bookMarkQuestionsList_(std::make_shared<BookmarkQuestionRows>()),
      masterBookMarkQuestionsList_(std::make_shared<BookmarkQuestionRows>()) {}

// Emits on the step from 0 to 1 alone. Two overlapping loads take running_ through 1, 2, 1, 0 and
// give one true and one false, provided each begin() is matched by one end().
void BookMarkStore::begin() {
    if (++running_ == 1) emit isLoadingChanged(true);
}

// The test for running_ > 0 keeps a surplus end() from taking the count below zero, after which
// the next begin() would not reach 1 and would not emit.
void BookMarkStore::end() {
    if (running_ > 0 && --running_ == 0) emit isLoadingChanged(false);
}

QCoro::Task<bool> BookMarkStore::online() {
    QPointer<BookMarkStore> self(this);
    try {
        auto check = checkConnectionStatus();
        co_await std::move(check);
    } catch (const std::exception& e) {
        // The monitor could not answer: keep the last known state.
        qCDebug(lcBookMarkStore) << "connectivity check failed:" << e.what();
    }
    // The store may have been destroyed during the await. A null self answers false before
    // isConnected() is reached on the missing object.
    co_return self && isConnected();
}

// One level: (category actions) loading first, the connectivity check, the request, then the
// list replaced by the reply or emptied on a failure. Only the newest load of a list writes it,
// so an older reply arriving late never overwrites a newer one.
template <typename T>
QCoro::Task<void> BookMarkStore::load(Field field, bool loadingFirst, std::function<QCoro::Task<QList<T>>()> call,
                                      std::function<void(QList<T>)> publish) {
    QPointer<BookMarkStore> self(this);
    // With loadingFirst the connectivity check already shows as loading; without it, an offline
    // call leaves isLoading untouched.
    if (loadingFirst) begin();
    auto check = online();
    const bool connected = co_await std::move(check);
    if (!self) co_return;
    // Offline, the list keeps its last rows and no changed() goes out. end() runs only if begin()
    // did, so the count stays balanced.
    if (!connected) {
        if (loadingFirst) end();
        co_return;
    }
    // From here on one begin() is outstanding in both modes, which the single end() at the bottom
    // settles.
    if (!loadingFirst) begin();
    // The number is taken after the connectivity check, so an offline call does not invalidate a
    // request still under way. Example: load A gets 1 and load B gets 2; if B answers first it
    // publishes, and A then compares 1 with 2 and drops its rows.
    const quint64 mine = ++generation_[size_t(field)];
    QList<T> rows;
    try {
        // call() runs inside the try as well, so an exception on starting the request is handled
        // like one from the reply.
        auto request = call();
        rows = co_await std::move(request);
    } catch (const std::exception& e) {
        qCDebug(lcBookMarkStore).noquote() << QStringLiteral("Error fetching ") + QString::fromUtf8(e.what());
        rows.clear();
    }
    // Needed before generation_ and publish, since both reach into the store. No end() is due
    // here: the count went with the store.
    if (!self) co_return;
    if (mine == generation_[size_t(field)]) {
        // Publishing comes before the signal so that a slot reading the list finds the new rows.
        publish(std::move(rows));
        emit changed(field);
    }
    // A superseded load also comes through here; skipping it would leave isLoading true for good.
    end();
}

// The callback holds the target by shared pointer, so the rows object lives until the reply is in.
// Listeners get two signals: the rows' own changed() from setRows(), then the store's
// changed(field).
QCoro::Task<void> BookMarkStore::loadQuestions(Field field, std::function<QCoro::Task<QList<BookmarkQuestionRows::Row>>()> call,
                                               std::shared_ptr<BookmarkQuestionRows> target) {
    auto task = load<BookmarkQuestionRows::Row>(field, false, std::move(call),
                                                [target](QList<BookmarkQuestionRows::Row> rows) { target->setRows(std::move(rows)); });
    co_await std::move(task);
}

// The lambdas capture a bare this; load() checks its QPointer after each await before it runs
// either of them.
QCoro::Task<void> BookMarkStore::onBookMarkCategoryApiCall() {
    auto task = load<BookMarkCategoryModel>(Field::bookmarkCategory, true, [this] { return api_.bookMarkCategoryList(); },
                                            [this](QList<BookMarkCategoryModel> rows) { bookmarkCategory_ = std::move(rows); });
    co_await std::move(task);
}

QCoro::Task<void> BookMarkStore::onMasterBookMarkCategoryApiCall() {
    auto task = load<BookMarkCategoryModel>(Field::masterBookmarkCategory, true, [this] { return api_.masterBookMarkCategoryList(); },
                                            [this](QList<BookMarkCategoryModel> rows) { masterBookmarkCategory_ = std::move(rows); });
    co_await std::move(task);
}

// Ids are taken by value and copied into the lambda, because the caller's strings may be gone by
// the time the request starts after the connectivity check.
QCoro::Task<void> BookMarkStore::onBookMarkSubCategoryApiCall(QString categoryId) {
    auto task = load<BookMarkSubCategoryModel>(Field::bookmarkSubCategory, false,
                                               [this, categoryId] { return api_.bookMarkSubCategoryList(categoryId); },
                                               [this](QList<BookMarkSubCategoryModel> rows) { bookmarkSubCategory_ = std::move(rows); });
    co_await std::move(task);
}

// Shares its Field, and so its list and counter, with the single-parent action: whichever of the
// two started its request last decides the contents.
QCoro::Task<void> BookMarkStore::onBookMarkSubCategoryApiCallv2(QStringList categoryIds, QString kind) {
    auto task = load<BookMarkSubCategoryModel>(Field::bookmarkSubCategory, false,
                                               [this, categoryIds, kind] { return api_.bookMarkSubCategoryListv2(categoryIds, kind); },
                                               [this](QList<BookMarkSubCategoryModel> rows) { bookmarkSubCategory_ = std::move(rows); });
    co_await std::move(task);
}

QCoro::Task<void> BookMarkStore::onBookMarkTopicApiCall(QString subCategoryId) {
    auto task = load<BookMarkTopicModel>(Field::bookmarkTopic, false, [this, subCategoryId] { return api_.bookMarkTopicList(subCategoryId); },
                                         [this](QList<BookMarkTopicModel> rows) { bookmarkTopic_ = std::move(rows); });
    co_await std::move(task);
}

QCoro::Task<void> BookMarkStore::onBookMarkTopicApiCallv2(QStringList subCategoryIds, QString kind) {
    auto task = load<BookMarkTopicModel>(Field::bookmarkTopic, false,
                                         [this, subCategoryIds, kind] { return api_.bookMarkTopicListv2(subCategoryIds, kind); },
                                         [this](QList<BookMarkTopicModel> rows) { bookmarkTopic_ = std::move(rows); });
    co_await std::move(task);
}

// One list serves every level, so loading a topic's exams replaces those of a category shown
// before.
QCoro::Task<void> BookMarkStore::onBookMarkExamByCategoryApiCall(QString id, QString level) {
    auto task = load<BookMarkByExamListModel>(Field::bookMarkByExam, false,
                                              [this, id, level] { return api_.bookMarkExamByCategoryList(id, level); },
                                              [this](QList<BookMarkByExamListModel> rows) { bookMarkByExam_ = std::move(rows); });
    co_await std::move(task);
}

QCoro::Task<void> BookMarkStore::onMasterBookMarkExamListApiCall(QString categoryId) {
    auto task = load<BookMarkByExamListModel>(Field::masterbookMarkByExam, false,
                                              [this, categoryId] { return api_.masterBookMarkExamByList(categoryId); },
                                              [this](QList<BookMarkByExamListModel> rows) { masterbookMarkByExam_ = std::move(rows); });
    co_await std::move(task);
}

QCoro::Task<void> BookMarkStore::onMasterBookMarkExamListApiCallv2(QStringList categoryIds, QString kind) {
    auto task = load<BookMarkByExamListModel>(Field::masterbookMarkByExam, false,
                                              [this, categoryIds, kind] { return api_.masterBookMarkExamByListv2(categoryIds, kind); },
                                              [this](QList<BookMarkByExamListModel> rows) { masterbookMarkByExam_ = std::move(rows); });
    co_await std::move(task);
}

void BookMarkStore::sortByAttempts(QList<BookMarkExamListModel>& attempts) {
    // Counts 2, 5, missing, 5 come out as 5, 5, 2, missing, with the two fives in the server's
    // order. The comparison must stay strict (>), as std::stable_sort requires.
    std::stable_sort(attempts.begin(), attempts.end(), [](const BookMarkExamListModel& a, const BookMarkExamListModel& b) {
        return bookMarkStoreAttempts(a) > bookMarkStoreAttempts(b);
    });
}

QCoro::Task<void> BookMarkStore::onBookMarkExamTypeApiCall(QString examId) {
    auto task = load<BookMarkExamListModel>(Field::bookMarkByExamType, false, [this, examId] { return api_.bookMarkListByExam(examId); },
                                            [this](QList<BookMarkExamListModel> rows) {
                                                // Sorting happens on the local rows before the move,
                                                // so the getter does not expose an unsorted list.
                                                sortByAttempts(rows);
                                                bookMarkByExamType_ = std::move(rows);
                                            });
    co_await std::move(task);
}

QCoro::Task<void> BookMarkStore::onBookMarkQuestionListApiCall(QString id) {
    auto task = loadQuestions(Field::bookMarkQuestionsList, [this, id] { return api_.bookMarkExamQuestionList(id); },
                              bookMarkQuestionsList_);
    co_await std::move(task);
}

QCoro::Task<void> BookMarkStore::onMasterBookMarkQuestionListApiCall(QString examId) {
    auto task = loadQuestions(Field::masterBookMarkQuestionsList, [this, examId] { return api_.masterBookMarkExamQuestionList(examId); },
                              masterBookMarkQuestionsList_);
    co_await std::move(task);
}

void BookMarkStore::clearAll() {
    // Raising each counter makes a request that is waiting for its reply find a newer number and
    // discard its rows. running_ is left alone, because those loads still call end() themselves.
    for (quint64& g : generation_) ++g;
    bookmarkCategory_.clear();
    masterBookmarkCategory_.clear();
    bookmarkSubCategory_.clear();
    bookmarkTopic_.clear();
    bookMarkByExam_.clear();
    masterbookMarkByExam_.clear();
    bookMarkByExamType_.clear();
    bookMarkQuestionsList_->setRows({});
    masterBookMarkQuestionsList_->setRows({});
    // The store's signals follow once all lists are empty, so a slot that reads a second list
    // finds no old rows. The cast relies on Field running from 0 to kFieldCount - 1; a new Field
    // needs the constant raised too, which also sizes generation_.
    for (int f = 0; f < kFieldCount; ++f) emit changed(Field(f));
}
