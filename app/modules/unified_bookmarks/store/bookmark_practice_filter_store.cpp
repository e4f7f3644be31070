/*
 * Holds the filters for a practice session on bookmarked questions, loads what matches and starts
 * the session or module. Filter changes alter the sets and emit changed; status and topic changes
 * also reach the server after a short delay. finalBookmarks applies the remaining filters to the
 * loaded page. Replies are matched to the latest load by generation_, and after each wait the
 * coroutines check that the store still exists. open comes first, and a finished start is
 * announced through opened.
 */
#include "app/modules/unified_bookmarks/store/bookmark_practice_filter_store.h"
#include "app/modules/unified_bookmarks/store/practice_dashboard_routes.h"
#include <QHash>

#include <QPointer>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/http_message.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"

namespace {
// Agrees with summaryOf, which estimates one minute for each question.
constexpr int kTestSecondsPerQuestion = 60;

// A lone string is refused before the conversion, so "wrong" gives an empty list. Elements that
// are not strings are dropped: "a", 3, "b" gives "a", "b".
QStringList practiceFilterTexts(const QVariant& v) {
    QStringList out;
    if (v.typeId() == QMetaType::QString || !v.canConvert<QVariantList>()) return out;
    for (const QVariant& e : v.toList())
        if (e.typeId() == QMetaType::QString) out << e.toString();
    return out;
}

// A QSet has no fixed order; sorting makes the same choice produce the same request each time.
QStringList practiceFilterSorted(const QSet<QString>& set) {
    QStringList out(set.begin(), set.end());
    std::sort(out.begin(), out.end());
    return out;
}

// The only element of a set of one, else nothing.
QString practiceFilterSingle(const QSet<QString>& set) { return set.size() == 1 ? *set.begin() : QString(); }
}  // namespace

// A boolean "success" decides by itself, so {"success": false, "data": {}} is a refusal. Only
// without one does a non-null "_id" or "data" count as proof that the module exists. A body that
// is not an object never does.
bool bookmarkModuleCreated(const QByteArray& body) {
    const Json reply = json_kit::parse(body);
    if (!reply.is_object()) return false;
    const Json& success = json_kit::valueAt(reply, "success");
    if (success.is_boolean()) return success.get<bool>();
    return !json_kit::valueAt(reply, "_id").is_null() || !json_kit::valueAt(reply, "data").is_null();
}

// Arguments that are not a map are read as an empty one, so every field falls back to its default
// and no error is raised.
BookmarkPracticeFilterStore::Inputs BookmarkPracticeFilterStore::Inputs::fromRoute(const QVariant& arguments) {
    const QVariantMap map = arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap() : QVariantMap();
    Inputs in;
    in.preselectTags = practiceFilterTexts(map.value(QStringLiteral("preselect_tags")));
    const QVariant topic = map.value(QStringLiteral("preselect_topic"));
    if (!topic.isNull()) in.preselectTopic = topic.toString();
    in.statsTopics = practiceFilterTexts(map.value(QStringLiteral("stats_topics")));
    in.statsBooks = practiceFilterTexts(map.value(QStringLiteral("stats_books")));
    in.preselectIds = practiceFilterTexts(map.value(QStringLiteral("preselect_ids")));
    static const QHash<QString, Mode> modes{{QStringLiteral("practice"), Mode::practice},
                                            {QStringLiteral("test"), Mode::test},
                                            {QStringLiteral("read"), Mode::read},
                                            {QStringLiteral("customModule"), Mode::customModule}};
    // The names are matched exactly; a missing or unknown mode means practice.
    in.mode = modes.value(map.value(QStringLiteral("mode")).toString(), Mode::practice);
    return in;
}

// mode_ is read from inputs_, since the parameter has been moved from; this needs inputs_ to be
// declared before mode_. Nothing is requested here: loading begins with open or a refresh.
BookmarkPracticeFilterStore::BookmarkPracticeFilterStore(UnifiedBookmarksService* service, Inputs inputs, QObject* parent)
    : QObject(parent), service_(service), inputs_(std::move(inputs)), mode_(inputs_.mode) {
    for (const QString& t : inputs_.preselectTags) statusTags_.insert(t);
    if (!inputs_.preselectTopic.isEmpty()) topics_.insert(inputs_.preselectTopic);
    // Follows the preselected filters only; the toggles below leave the title as it is.
    title_ = defaultTitle(statusTags_, QStringList(topics_.begin(), topics_.end()));
}

BookmarkPracticeFilterStore::Summary BookmarkPracticeFilterStore::summaryOf(const QList<UnifiedBookmark>& bookmarks) {
    int wrong = 0, guessed = 0, slow = 0;
    for (const UnifiedBookmark& b : bookmarks) {
        // A question without an answer has no isCorrect value and is not counted as wrong. One
        // question may add to all three counts, so they need not sum to the total.
        wrong += b.isCorrect == std::optional<bool>(false);
        guessed += b.wasGuessed.value_or(false);
        slow += b.isSlow.value_or(false);
    }
    const qsizetype n = bookmarks.size();
    return {QStringLiteral("%1 questions match your filters").arg(n),
            QStringLiteral("Wrong %1 · Guessed %2 · Slow %3 · Estimated ~%4 min").arg(wrong).arg(guessed).arg(slow).arg(n)};
}

// Other status tags add nothing, and only the first topic is named: the tag "wrong" with the topic
// "Anatomy" gives "Bookmarked Wrong · Anatomy".
QString BookmarkPracticeFilterStore::defaultTitle(const QSet<QString>& tags, const QStringList& topics) {
    QStringList parts;
    if (tags.contains(QStringLiteral("wrong"))) parts << QStringLiteral("Wrong");
    if (tags.contains(QStringLiteral("guessed"))) parts << QStringLiteral("Guessed");
    if (!topics.isEmpty()) parts << topics.first();
    return parts.isEmpty() ? QStringLiteral("Bookmarked MCQs") : QStringLiteral("Bookmarked ") + parts.join(QStringLiteral(" · "));
}

// Worked out from the loaded page on each call, so a changed switch, topic or book takes effect
// without a new request. An empty set of topics or books means no limit, not no match. The two
// switches concern only their own source; questions from other sources pass them.
QList<UnifiedBookmark> BookmarkPracticeFilterStore::finalBookmarks() const {
    QList<UnifiedBookmark> out;
    for (const UnifiedBookmark& b : page_.bookmarks) {
        if (b.source == QLatin1String("mcq_bank") && !includeMcqBank_) continue;
        if (b.source == QLatin1String("mock_exam") && !includeMock_) continue;
        if (!topics_.isEmpty() && !topics_.contains(b.topicName)) continue;
        if (!books_.isEmpty() && !books_.contains(b.bookSource)) continue;
        out.append(b);
    }
    return out;
}

QString BookmarkPracticeFilterStore::ctaLabel() const {
    const qsizetype n = finalBookmarks().size();
    // Indexed by the mode's number, so the labels must stand in the order of the values of Mode.
    static const char* kLabels[] = {"Start practice", "Start test", "Read mode", "Create module"};
    return QString::fromLatin1(kLabels[int(mode_)]) + QStringLiteral(" (") + QString::number(n) + QStringLiteral(" Qs) →");
}

// The server's facets come first. A tag they do not list, or any tag before they have arrived, is
// looked up in the statistics of the loaded page.
qint64 BookmarkPracticeFilterStore::statusCount(const QString& tag) const {
    for (const auto& [k, n] : facets_.mcqTags)
        if (k == tag) return n;
    return bookmarkCount(page_.stats.mcqTags, tag);
}

// The fallback counts the loaded page before the switches, topics and books narrow it, so turning
// a source off does not set its count to 0.
qint64 BookmarkPracticeFilterStore::sourceCount(const QString& source) const {
    for (const auto& [k, n] : facets_.bySource)
        if (k == source) return n;
    return std::count_if(page_.bookmarks.begin(), page_.bookmarks.end(), [&](const UnifiedBookmark& b) { return b.source == source; });
}

// Preselected ids go straight to a session and the filter lists are not loaded on that way.
void BookmarkPracticeFilterStore::open() {
    if (!inputs_.preselectIds.isEmpty()) {
        startTask(QStringLiteral("BookmarkPracticeFilter.preselected"), startPreselected());
        return;
    }
    refreshNow();
}

void BookmarkPracticeFilterStore::refreshNow() {
    // Both loads carry the same number. Raising it makes replies to earlier loads out of date, so
    // a slow old answer cannot overwrite a newer one.
    const quint64 generation = ++generation_;
    startTask(QStringLiteral("BookmarkPracticeFilter.facets"), loadFacets(generation));
    startTask(QStringLiteral("BookmarkPracticeFilter.ids"), loadIds(generation));
}

// Does the same as refreshNow, but the caller can wait until both loads have ended.
QCoro::Task<void> BookmarkPracticeFilterStore::reload() {
    const quint64 generation = ++generation_;
    // Both requests are on their way before either is awaited.
    auto facets = loadFacets(generation);
    auto ids = loadIds(generation);
    co_await std::move(facets);
    co_await std::move(ids);
}

// Each call sets its own timer, and only the one holding the latest number acts: after three quick
// toggles the first two timers find a higher number and do nothing. The counter is separate from
// generation_, so waiting here does not yet invalidate a load in progress.
void BookmarkPracticeFilterStore::refresh() {
    const quint64 generation = ++refreshGeneration_;
    Clock::singleShot(kRefreshDebounceMs, this, [this, generation] {
        if (generation == refreshGeneration_) refreshNow();
    });
}

QCoro::Task<void> BookmarkPracticeFilterStore::loadFacets(quint64 generation) {
    QPointer<BookmarkPracticeFilterStore> self(this);
    // This request takes one book and one topic at most; with several chosen, none is sent.
    auto task = service_->filterFacets(practiceFilterSingle(books_), practiceFilterSingle(topics_));
    BookmarkFilterFacets facets = co_await std::move(task);
    // self is tested first because the store may have been destroyed during the wait, and then
    // generation_ could not be read.
    if (!self || generation != self->generation_) co_return;
    self->facets_ = std::move(facets);
    self->loaded_ = true;
    emit self->changed();
}

QCoro::Task<void> BookmarkPracticeFilterStore::loadIds(quint64 generation) {
    QPointer<BookmarkPracticeFilterStore> self(this);
    loadingIds_ = true;
    emit changed();
    UnifiedBookmarksQuery q;
    // Every kind, narrowed to the MCQs below: the server files a question saved from a mock's
    // report under the kind "mock", and the "Mock" switch, its count and the session started
    // from these filters all take those questions in.
    q.type = QStringLiteral("all");
    q.sort = QStringLiteral("priority");
    q.limit = kMaxQuestions;
    q.tags = practiceFilterSorted(statusTags_);
    // With two or more topics no topic is sent, and finalBookmarks narrows the reply to the chosen
    // ones. The same holds for books on the next line.
    q.topic = practiceFilterSingle(topics_);
    q.bookSource = practiceFilterSingle(books_);
    auto task = service_->list(q);
    UnifiedBookmarksPage page = co_await std::move(task);
    // An outdated reply leaves loadingIds_ set, because the newer load is still running and will
    // clear it.
    if (!self || generation != self->generation_) co_return;
    // The limit was asked for across every kind, so fewer than kMaxQuestions can be left after
    // this.
    page.bookmarks.removeIf([](const UnifiedBookmark& b) { return !b.isMcq(); });
    self->page_ = std::move(page);
    self->loadingIds_ = false;
    emit self->changed();
}

// remove reports whether the tag was there: if so it is now off, if not it is put in. changed goes
// out at once so the screen follows the tap, while the request waits for the delay in refresh.
void BookmarkPracticeFilterStore::toggleStatus(const QString& tag) {
    if (!statusTags_.remove(tag)) statusTags_.insert(tag);
    emit changed();
    refresh();
}

void BookmarkPracticeFilterStore::toggleTopic(const QString& topic) {
    if (!topics_.remove(topic)) topics_.insert(topic);
    emit changed();
    refresh();
}

// Sends no request, unlike the two toggles above: changed is enough for readers to call
// finalBookmarks again with the new books.
void BookmarkPracticeFilterStore::toggleBook(const QString& book) {
    if (!books_.remove(book)) books_.insert(book);
    emit changed();
}

void BookmarkPracticeFilterStore::setIncludeMcqBank(bool on) {
    includeMcqBank_ = on;
    emit changed();
}

void BookmarkPracticeFilterStore::setIncludeMock(bool on) {
    includeMock_ = on;
    emit changed();
}

void BookmarkPracticeFilterStore::setMode(Mode mode) {
    mode_ = mode;
    emit changed();
}

QString BookmarkPracticeFilterStore::sessionTitle() const {
    const QString t = title_.trimmed();
    return t.isEmpty() ? QStringLiteral("Bookmarked MCQs") : t;
}

// Does nothing while a session or module request is on its way. The mode's name is worked out here
// and passed on, so a later setMode does not affect the session being started.
void BookmarkPracticeFilterStore::start() {
    if (busy_) return;
    if (mode_ == Mode::customModule) {
        startTask(QStringLiteral("BookmarkPracticeFilter.module"), startCustomModule());
        return;
    }
    const QString mode = mode_ == Mode::test ? QStringLiteral("test") : mode_ == Mode::read ? QStringLiteral("read") : QStringLiteral("practice");
    startTask(QStringLiteral("BookmarkPracticeFilter.start"), startFromFilters(mode));
}

// A module is made of the questions on hand: while the list is still on its way with nothing
// loaded, it is waited for (200 ms at a time, six seconds at most).
QCoro::Task<void> BookmarkPracticeFilterStore::startCustomModule() {
    QPointer<BookmarkPracticeFilterStore> self(this);
    if (page_.bookmarks.isEmpty() && loadingIds_) {
        emit message(QStringLiteral("Loading bookmarks…"), false);
        // Ends as soon as the load finishes or the store is gone. If the tries run out, the method
        // goes on with what there is, and an empty list ends in the message below.
        for (int i = 0; i < kModuleWaitTries && self && self->loadingIds_; ++i) {
            auto pause = Clock::sleep(kModuleWaitStepMs);
            co_await pause;
        }
        if (!self) co_return;
    }
    QStringList ids;
    for (const UnifiedBookmark& b : self->finalBookmarks())
        if (b.questionId && !b.questionId->isEmpty()) ids << *b.questionId;
    // Matching bookmarks that all lack a question id would make an empty module: none is made.
    if (ids.isEmpty()) {
        emit self->message(QStringLiteral("No questions match your filters."), true);
        co_return;
    }
    auto create = self->createCustomModule(ids);
    co_await std::move(create);
}

// mode is taken by value because the coroutine goes on after start has returned, when a reference
// to the caller's string would no longer be valid.
QCoro::Task<void> BookmarkPracticeFilterStore::startFromFilters(QString mode) {
    QPointer<BookmarkPracticeFilterStore> self(this);
    busy_ = true;
    emit changed();
    QStringList sources;
    if (includeMcqBank_) sources << QStringLiteral("mcq_bank");
    if (includeMock_) sources << QStringLiteral("mock_exam");
    // Kept in a local, so the session screen shows the same title that was sent even if title_
    // changes during the wait.
    const QString title = sessionTitle();
    // All chosen books and topics are sent here, whereas the list request sends one of each at
    // most.
    auto task = service_->startPracticeFromFilters(mode, sources, title, practiceFilterSorted(books_), practiceFilterSorted(statusTags_),
                                                   practiceFilterSorted(topics_));
    const std::optional<QString> id = co_await std::move(task);
    if (!self) co_return;
    self->busy_ = false;
    emit self->changed();
    // No id and an empty id are treated alike; busy_ is already lowered, so the student can adjust
    // the filters and start again.
    if (!id || id->isEmpty()) {
        emit self->message(QStringLiteral("No bookmarks matched your filters — adjust them or pick a different topic."), true);
        co_return;
    }
    // Everything but "test" counts as practice here, so read mode also sets isPracticeExam.
    QVariantMap args{{"userexamId", *id}, {"isPracticeExam", mode != QLatin1String("test")}, {"queNo", 0},
                     {"fromPallete", false}, {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", title},
                     {"resumeFrom", practice_dashboard_routes::resumePlace(mode != QLatin1String("test"))}, {"isFromBookmarks", true}};
    // A test is timed: a minute for each question it was started with, as the server allows.
    if (mode == QLatin1String("test")) {
        const QList<UnifiedBookmark> matched = self->finalBookmarks();
        const qsizetype questions = std::count_if(matched.begin(), matched.end(),
                                                  [](const UnifiedBookmark& b) { return b.questionId && !b.questionId->isEmpty(); });
        // 25 questions give 1500 seconds. With no question to count the key is left out, so no
        // time of 0 is passed on.
        if (questions > 0) args.insert(QStringLiteral("remainingTime"), int(questions) * kTestSecondsPerQuestion);
    }
    emit self->opened(QStringLiteral("practicetestExams"), args);
}

QCoro::Task<void> BookmarkPracticeFilterStore::startPreselected() {
    QPointer<BookmarkPracticeFilterStore> self(this);
    // Set by hand because loadFacets, which otherwise sets it, does not run on this way.
    loaded_ = true;
    busy_ = true;
    emit changed();
    const QStringList ids = inputs_.preselectIds;
    const QString title = ids.size() == 1 ? QStringLiteral("Bookmarked MCQ") : QStringLiteral("%1 bookmarks").arg(ids.size());
    auto task = service_->startBookmarkPractice(QStringLiteral("practice"), ids, title);
    const std::optional<QString> id = co_await std::move(task);
    if (!self) co_return;
    self->busy_ = false;
    if (id && !id->isEmpty()) {
        emit self->changed();
        emit self->opened(QStringLiteral("practicetestExams"),
                          QVariantMap{{"userexamId", *id}, {"isPracticeExam", true}, {"queNo", 0}, {"fromPallete", false},
                                      {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", title},
                                      {"resumeFrom", practice_dashboard_routes::resumePlace(true)}, {"isFromBookmarks", true}});
        co_return;
    }
    emit self->changed();
    // Nothing is loaded on this road: the screen stays empty until the student pulls to refresh.
    emit self->message(QStringLiteral("Could not start session — please retry."), true);
}

// Ends in one of three ways: failed for a network problem, not created for a refusal, or created.
// busy_ is lowered before the results are told apart, so no outcome leaves start blocked.
// questionIds is a copy, since the coroutine may outlast the caller's list.
QCoro::Task<void> BookmarkPracticeFilterStore::createCustomModule(QStringList questionIds) {
    QPointer<BookmarkPracticeFilterStore> self(this);
    busy_ = true;
    emit changed();
    const int n = int(questionIds.size());
    Json ids = Json::array();
    for (const QString& id : questionIds) ids.push_back(id.toStdString());
    // The count goes out twice, as a number in NumberOfQuestions and as text in time_duration: 20
    // questions send 20 and "20".
    const Json body{{"testName", sessionTitle().toStdString()},
                    {"Description", QStringLiteral("Created from %1 bookmarked questions").arg(n).toStdString()},
                    {"NumberOfQuestions", n}, {"time_duration", QString::number(n).toStdString()},
                    {"question_ids", ids}, {"source", "bookmarks"}};
    bool created = false;
    bool failed = false;
    try {
        auto send = PlatformHttp().send(PlatformRequest::post(QStringLiteral("/customTest/create"), PlatformHttp::encode(body)));
        const std::optional<HttpReply> reply = co_await std::move(send);
        // No reply at all, or a body that is not JSON, is a network problem, not a refusal.
        failed = !reply || json_kit::parse(reply->body).is_discarded();
        // The status and the body must both agree: a 200 whose body has "success" set to false
        // still counts as a refusal.
        created = !failed && reply->statusCode >= 200 && reply->statusCode < 300 && bookmarkModuleCreated(reply->body);
    } catch (const std::exception&) {
        // An exception is noted as a failure, not passed on, so the code below still runs and
        // lowers busy_.
        failed = true;
    }
    // The module may have been created on the server by now; without the store there is just no
    // one left to tell.
    if (!self) co_return;
    self->busy_ = false;
    emit self->changed();
    if (failed) {
        emit self->message(QStringLiteral("Network issue — please retry."), true);
        co_return;
    }
    if (!created) {
        emit self->message(QStringLiteral("Couldn't create module — try again or contact support."), true);
        co_return;
    }
    emit self->message(QStringLiteral("Custom module created."), false);
    emit self->opened(QStringLiteral("customtestlist"), {});
}
