#include "app/modules/bookmark_tests/store/bookmark_new_store.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/api_service/api_errors.h"
#include "app/api_service/api_query.h"
#include "app/helpers/end_points.h"

Q_LOGGING_CATEGORY(lcBookmarkTests, "pelskora.bookmark_tests")

namespace {

QString bookmarkItemKey(const BookMarkCategoryModel& m) { return m.categoryId.value_or(QString()); }
QString bookmarkItemKey(const BookMarkSubCategoryModel& m) { return m.subcategoryId.value_or(QString()); }
QString bookmarkItemKey(const BookMarkTopicModel& m) { return m.topicId.value_or(QString()); }
QString bookmarkItemKey(const BookMarkByExamListModel& m) {
    if (m.examId && !m.examId->isEmpty()) return *m.examId;
    return m.examName.value_or(QString()) + QLatin1Char('|') + m.topicId.value_or(QString()) + QLatin1Char('|') + m.categoryId.value_or(QString());
}

template <typename T>
bool bookmarkContains(const QList<T>& list, const T& item) {
    const QString key = bookmarkItemKey(item);
    for (const T& m : list)
        if (bookmarkItemKey(m) == key) return true;
    return false;
}

// The first list entry each key names, in order.
template <typename T>
QList<T> bookmarkDistinct(const QList<T>& items) {
    QList<T> out;
    for (const T& m : items)
        if (!bookmarkContains(out, m)) out.append(m);
    return out;
}

void bookmarkLogFailure(const char* action, const std::exception& e) {
    qCDebug(lcBookmarkTests).noquote() << QStringLiteral("Error fetching %1: %2").arg(QLatin1String(action), QString::fromUtf8(e.what()));
}

// The server's reason in a refusal body ("message" or "error"), when it gives one.
QString bookmarkRefusalText(const QByteArray& body) {
    try {
        const Json json = ApiService::decodeObject(body);
        for (const char* key : {"message", "error", "msg"})
            if (json.contains(key) && json[key].is_string()) return QString::fromStdString(json[key].get<std::string>());
    } catch (const std::exception&) {
    }
    return {};
}

}  // namespace

BookmarkNewStore::BookmarkNewStore(QObject* parent) : InternetStore(parent) {}

QString BookmarkNewStore::analysisKey(const QString& kind, const QString& testId, bool all) {
    return kind + QLatin1Char('|') + testId + QLatin1Char('|') + (all ? QStringLiteral("all") : QString());
}

QCoro::Task<bool> BookmarkNewStore::online() {
    QPointer<BookmarkNewStore> self(this);
    try {
        auto check = checkConnectionStatus();
        co_await std::move(check);
    } catch (const std::exception& e) {
        qCDebug(lcBookmarkTests) << "connection check failed:" << e.what();
    }
    co_return self && isConnected();
}

void BookmarkNewStore::begin() {
    if (loading_++ == 0) emit isLoadingChanged(true);
}

void BookmarkNewStore::end() {
    if (loading_ > 0 && --loading_ == 0) emit isLoadingChanged(false);
}

void BookmarkNewStore::clearSelections() {
    categories_.clear();
    subcategories_.clear();
    topics_.clear();
    tests_.clear();
    for (Level l : {Level::category, Level::subcategory, Level::topic, Level::test}) emit selectionChanged(l);
}

QCoro::Task<void> BookmarkNewStore::ongetAllMyCustomTestApiCall(QString kind) {
    QPointer<BookmarkNewStore> self(this);
    auto check = online();
    if (!co_await std::move(check)) co_return;
    begin();
    const quint64 generation = ++listGeneration_;
    try {
        auto call = api_.getAllMyCustomTestBookmark(kind);
        bookmark_test_model::BookmarkTestModel model = co_await std::move(call);
        if (!self) co_return;
        // A newer load of the list was started meanwhile: its reply is the one shown.
        if (generation == listGeneration_) {
            testModel_ = std::move(model);
            emit bookmarkTestModelChanged();
            clearSelections();
        }
    } catch (const std::exception& e) {
        if (!self) co_return;
        bookmarkLogFailure("ongetAllMyCustomTestApiCall", e);
    }
    end();
}

QCoro::Task<BookmarkWriteOutcome> BookmarkNewStore::ongetCustomADeleteApiCall(QString kind, QString testId) {
    QPointer<BookmarkNewStore> self(this);
    auto check = online();
    if (!co_await std::move(check)) co_return BookmarkWriteOutcome{BookmarkWriteOutcome::State::offline, {}};
    begin();
    BookmarkWriteOutcome outcome;
    try {
        auto headersTask = api_.standardHeaders();
        const HttpHeaders headers = co_await std::move(headersTask);
        const QUrl url = api_query::url(EndPoints::withId(EndPoints::deleteBookmarkTestApi(), testId), {{QStringLiteral("type"), kind}});
        ApiService::QueuedWrite write{QStringLiteral("bookmark_delete"), QStringLiteral("bookmark_delete:%1:%2").arg(kind, testId),
                                      QueuedMethod::del, url, headers, std::nullopt};
        auto send = api_.queuedWrite(write);
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply) outcome.state = BookmarkWriteOutcome::State::queued;
        else if (reply->statusCode == 200 || reply->statusCode == 201 || reply->statusCode == 404)
            outcome.state = BookmarkWriteOutcome::State::done;  // 404: already gone, as asked
        else
            outcome = {BookmarkWriteOutcome::State::refused, bookmarkRefusalText(reply->body)};
    } catch (const std::exception& e) {
        bookmarkLogFailure("ongetCustomADeleteApiCall", e);
    }
    if (self) end();
    co_return outcome;
}

QCoro::Task<void> BookmarkNewStore::ongetCustomAnalysisApiCall(QString kind, QString testId, bool all) {
    QPointer<BookmarkNewStore> self(this);
    auto check = online();
    if (!co_await std::move(check)) co_return;
    const QString key = analysisKey(kind, testId, all);
    wantedAnalysis_ = key;
    begin();
    try {
        auto call = api_.getCustomAnalysisBookmark(kind, testId, all);
        std::optional<McqExamData> data = co_await std::move(call);
        if (!self) co_return;
        // Only the test asked for last is shown; another test's reply is dropped.
        if (data && key == wantedAnalysis_) {
            examsData_ = std::move(data);
            examsDataKey_ = key;
            emit examsDataChanged();
        }
    } catch (const std::exception& e) {
        if (!self) co_return;
        bookmarkLogFailure("ongetCustomAnalysisApiCall", e);
    }
    end();
}

QCoro::Task<QList<test_data::TestData>> BookmarkNewStore::ongetBookmarkMacqQuestionsListApiCall(QString filter, QString testId, bool all,
                                                                                                bool mock, bool custom) {
    QPointer<BookmarkNewStore> self(this);
    auto check = online();
    if (!co_await std::move(check)) co_return {};
    begin();
    QList<test_data::TestData> list;
    try {
        if (custom) {
            auto call = api_.getCustomMacqQuestionList(filter, testId);
            list = co_await std::move(call);
        } else {
            auto call = api_.getBookmarkMacqQuestionList(filter, testId, all, mock);
            list = co_await std::move(call);
        }
    } catch (const std::exception& e) {
        bookmarkLogFailure("ongetBookmarkMacqQuestionsListApiCall", e);
    }
    if (self) end();
    co_return list;
}

QCoro::Task<QList<test_data::TestData>> BookmarkNewStore::ongetReBookmarkMacqQuestionsListApiCall(QString pool, QString kind, QString testId,
                                                                                                  bool all, bool custom) {
    QPointer<BookmarkNewStore> self(this);
    auto check = online();
    if (!co_await std::move(check)) co_return {};
    begin();
    QList<test_data::TestData> list;
    try {
        auto call = api_.getReBookmarkMacqQuestionList(pool, kind, testId, all, custom);
        list = co_await std::move(call);
    } catch (const std::exception& e) {
        bookmarkLogFailure("ongetReBookmarkMacqQuestionsListApiCall", e);
    }
    if (self) end();
    co_return list;
}

QCoro::Task<std::optional<Json>> BookmarkNewStore::onCreateCustomeExamApiCall(QString kind, Json body) {
    QPointer<BookmarkNewStore> self(this);
    auto check = online();
    if (!co_await std::move(check)) co_return Json::object();
    begin();
    std::optional<Json> reply;
    try {
        auto call = api_.onCreateCustomeExamCreate(kind, body);
        reply = co_await std::move(call);
    } catch (const std::exception& e) {
        bookmarkLogFailure("onCreateCustomeExamApiCall", e);
    }
    if (self) end();
    co_return reply;
}

QCoro::Task<BookmarkWriteOutcome> BookmarkNewStore::createModule(Json body, QString kind) {
    QPointer<BookmarkNewStore> self(this);
    auto check = online();
    if (!co_await std::move(check)) co_return BookmarkWriteOutcome{BookmarkWriteOutcome::State::offline, {}};
    begin();
    BookmarkWriteOutcome outcome;
    try {
        auto headersTask = api_.standardHeaders();
        const HttpHeaders headers = co_await std::move(headersTask);
        const QString bodyText = QString::fromStdString(body.dump());
        // The same key as every other creation of this body, so a replay never makes two tests.
        ApiService::QueuedWrite write{QStringLiteral("bookmark_exam_create"),
                                      QStringLiteral("bookmark_exam:%1:%2").arg(kind).arg(ApiService::bodyHash(bodyText)),
                                      QueuedMethod::post, api_query::url(EndPoints::createTest(), {{QStringLiteral("type"), kind}}),
                                      headers, body};
        auto send = api_.queuedWrite(write);
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply) outcome.state = BookmarkWriteOutcome::State::queued;
        else if (reply->statusCode == 200 || reply->statusCode == 201) outcome.state = BookmarkWriteOutcome::State::done;
        else outcome = {BookmarkWriteOutcome::State::refused, bookmarkRefusalText(reply->body)};
    } catch (const std::exception& e) {
        qCDebug(lcBookmarkTests).noquote() << QStringLiteral("Error createModule: %1").arg(QString::fromUtf8(e.what()));
    }
    if (self) end();
    co_return outcome;
}

template <typename T>
QCoro::Task<void> BookmarkNewStore::select(QList<T>& list, T item, Level level) {
    QPointer<BookmarkNewStore> self(this);
    auto check = online();
    if (!co_await std::move(check)) co_return;
    // A second tap before the first select finished finds the item there: it is held once.
    if (bookmarkContains(list, item)) co_return;
    list.append(std::move(item));
    emit selectionChanged(level);
}

template <typename T>
QCoro::Task<void> BookmarkNewStore::remove(QList<T>& list, T item, Level level) {
    QPointer<BookmarkNewStore> self(this);
    auto check = online();
    if (!co_await std::move(check)) co_return;
    const QString key = bookmarkItemKey(item);
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const T& m) { return bookmarkItemKey(m) == key; }), list.end());
    if (list.size() != before) emit selectionChanged(level);
}

template <typename T>
QCoro::Task<void> BookmarkNewStore::replaceAll(QList<T>& list, QList<T> items, Level level) {
    QPointer<BookmarkNewStore> self(this);
    auto check = online();
    if (!co_await std::move(check)) co_return;
    list = bookmarkDistinct(items);
    emit selectionChanged(level);
}

QCoro::Task<void> BookmarkNewStore::selectBookmarkCategory(BookMarkCategoryModel item) { return select(categories_, std::move(item), Level::category); }
QCoro::Task<void> BookmarkNewStore::removeBookmarkCategory(BookMarkCategoryModel item) { return remove(categories_, std::move(item), Level::category); }
QCoro::Task<void> BookmarkNewStore::selectAllBookmarkCategories(QList<BookMarkCategoryModel> items) {
    return replaceAll(categories_, std::move(items), Level::category);
}
QCoro::Task<void> BookmarkNewStore::deselectAllBookmarkCategories() { return replaceAll(categories_, {}, Level::category); }
QCoro::Task<void> BookmarkNewStore::selectBookmarkSubCategory(BookMarkSubCategoryModel item) {
    return select(subcategories_, std::move(item), Level::subcategory);
}
QCoro::Task<void> BookmarkNewStore::removeBookmarkSubCategory(BookMarkSubCategoryModel item) {
    return remove(subcategories_, std::move(item), Level::subcategory);
}
QCoro::Task<void> BookmarkNewStore::selectAllBookmarkSubCategories(QList<BookMarkSubCategoryModel> items) {
    return replaceAll(subcategories_, std::move(items), Level::subcategory);
}
QCoro::Task<void> BookmarkNewStore::deselectAllBookmarkSubCategories() { return replaceAll(subcategories_, {}, Level::subcategory); }
QCoro::Task<void> BookmarkNewStore::selectBookmarkTopic(BookMarkTopicModel item) { return select(topics_, std::move(item), Level::topic); }
QCoro::Task<void> BookmarkNewStore::removeBookmarkTopic(BookMarkTopicModel item) { return remove(topics_, std::move(item), Level::topic); }
QCoro::Task<void> BookmarkNewStore::selectAllBookmarkTopics(QList<BookMarkTopicModel> items) {
    return replaceAll(topics_, std::move(items), Level::topic);
}
QCoro::Task<void> BookmarkNewStore::deselectAllBookmarkTopics() { return replaceAll(topics_, {}, Level::topic); }
QCoro::Task<void> BookmarkNewStore::selectBookmarkTest(BookMarkByExamListModel item) { return select(tests_, std::move(item), Level::test); }
QCoro::Task<void> BookmarkNewStore::removeBookmarkTest(BookMarkByExamListModel item) { return remove(tests_, std::move(item), Level::test); }
QCoro::Task<void> BookmarkNewStore::selectAllBookmarkTests(QList<BookMarkByExamListModel> items) {
    return replaceAll(tests_, std::move(items), Level::test);
}
QCoro::Task<void> BookmarkNewStore::deselectAllBookmarkTests() { return replaceAll(tests_, {}, Level::test); }

bool BookmarkNewStore::isSelected(const BookMarkCategoryModel& item) const { return bookmarkContains(categories_, item); }
bool BookmarkNewStore::isSelected(const BookMarkSubCategoryModel& item) const { return bookmarkContains(subcategories_, item); }
bool BookmarkNewStore::isSelected(const BookMarkTopicModel& item) const { return bookmarkContains(topics_, item); }
bool BookmarkNewStore::isSelected(const BookMarkByExamListModel& item) const { return bookmarkContains(tests_, item); }

void BookmarkNewStore::deleteCategoryAndLinkedData(const QString& categoryId, bool mockTests) {
    QStringList subIds;
    for (const auto& s : subcategories_)
        if (s.categoryId.value_or(QString()) == categoryId) subIds << s.subcategoryId.value_or(QString());
    QStringList topicIds;
    for (const auto& t : topics_)
        if (subIds.contains(t.subcategoryId.value_or(QString()))) topicIds << t.topicId.value_or(QString());
    tests_.removeIf([&](const BookMarkByExamListModel& t) {
        return topicIds.contains(t.topicId.value_or(QString())) || (mockTests && t.categoryId.value_or(QString()) == categoryId);
    });
    topics_.removeIf([&](const BookMarkTopicModel& t) { return subIds.contains(t.subcategoryId.value_or(QString())); });
    subcategories_.removeIf([&](const BookMarkSubCategoryModel& s) { return s.categoryId.value_or(QString()) == categoryId; });
    categories_.removeIf([&](const BookMarkCategoryModel& c) { return c.categoryId.value_or(QString()) == categoryId; });
    for (Level l : {Level::category, Level::subcategory, Level::topic, Level::test}) emit selectionChanged(l);
}

void BookmarkNewStore::deleteSubcategoryAndLinkedData(const QString& subcategoryId) {
    QStringList topicIds;
    for (const auto& t : topics_)
        if (t.subcategoryId.value_or(QString()) == subcategoryId) topicIds << t.topicId.value_or(QString());
    tests_.removeIf([&](const BookMarkByExamListModel& t) { return topicIds.contains(t.topicId.value_or(QString())); });
    topics_.removeIf([&](const BookMarkTopicModel& t) { return t.subcategoryId.value_or(QString()) == subcategoryId; });
    subcategories_.removeIf([&](const BookMarkSubCategoryModel& s) { return s.subcategoryId.value_or(QString()) == subcategoryId; });
    for (Level l : {Level::subcategory, Level::topic, Level::test}) emit selectionChanged(l);
}

void BookmarkNewStore::deleteTopicAndLinkedData(const QString& topicId) {
    tests_.removeIf([&](const BookMarkByExamListModel& t) { return t.topicId.value_or(QString()) == topicId; });
    topics_.removeIf([&](const BookMarkTopicModel& t) { return t.topicId.value_or(QString()) == topicId; });
    for (Level l : {Level::topic, Level::test}) emit selectionChanged(l);
}

void BookmarkNewStore::dropSelectedTest(const BookMarkByExamListModel& item) {
    const QString key = bookmarkItemKey(item);
    tests_.removeIf([&](const BookMarkByExamListModel& t) { return bookmarkItemKey(t) == key; });
    emit selectionChanged(Level::test);
}
