/*
 * Loads the notes catalogue level by level, keeps the latest result of each and announces changes
 * by signal. A level action checks the connection first, then hands its request to loadLevel,
 * which numbers the load, waits and stores the rows only if no newer load or clearAll has raised
 * that number. The note detail follows the same numbering with its own failure rule. Page counts
 * and annotations run beside this with counters of their own, so their busy flags are independent
 * of the catalogue's.
 */
#include "app/modules/notes_library/store/notes_category_store.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QCoroTimer>

#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http.h"
#include "app/helpers/service_roots.h"
#include "app/modules/notes_library/store/notes_library_log.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

// An empty Host works: openRoute is tested before it is called, and countPages falls back to the
// plug-in channel.
NotesCategoryStore::NotesCategoryStore(Host host, QObject* parent) : InternetStore(parent), host_(std::move(host)) {}

NotesCategoryStore::~NotesCategoryStore() = default;

// No value means no entry for this address, which differs from a stored 0.
std::optional<int> NotesCategoryStore::pageCountOf(const QString& address) const {
    const auto it = pdfPageCounts_.constFind(address);
    if (it == pdfPageCounts_.constEnd()) return std::nullopt;
    return *it;
}

// Stops at the first row with this id. A flag that already has the wanted value also returns true,
// but without a signal, so listeners are not refreshed for nothing.
bool NotesCategoryStore::setNoteBookmark(const QString& noteId, bool bookmarked) {
    for (NotesTopicModel& note : notestopic_) {
        if (note.sId.value_or(QString()) != noteId) continue;
        if (note.isBookmark.value_or(false) == bookmarked) return true;
        note.isBookmark = bookmarked;
        emit notestopicChanged();
        return true;
    }
    return false;
}

// "files/2024/cardio.pdf" keeps only "cardio.pdf" and becomes "getPDF/cardio.pdf" directly under
// the host. An address without a slash is used whole.
QUrl NotesCategoryStore::pdfUrlFor(const QString& address) {
    if (address.startsWith(QLatin1String("http"))) return QUrl(address);
    const int slash = address.lastIndexOf(QLatin1Char('/'));
    const QString file = slash >= 0 ? address.mid(slash + 1) : address;
    QUrl root(ServiceRoots::apiRoot());
    // The API root's own path and query are dropped here, so a root ending in "/api" does not put
    // "api" in front of "getPDF".
    root.setPath(QStringLiteral("/"));
    root.setQuery(QString());
    // The file name is one path segment: encoded, so "?" or "#" in it never start a query.
    return QUrl(root.toString(QUrl::FullyEncoded) + QStringLiteral("getPDF/") + EndPoints::encodeSegment(file),
                QUrl::StrictMode);
}

// Signals only when the count crosses zero: 0 to 1 and 1 to 0 emit, 1 to 2 does not. Every +1
// needs one matching -1, or the flag stays on.
void NotesCategoryStore::changeLoading(int delta) {
    const bool before = isLoading();
    loading_ = std::max(0, loading_ + delta);
    if (before != isLoading()) emit isLoadingChanged(isLoading());
}

// Shared body of the four list levels. The request is made inside the try block, so an error
// thrown on starting it and one thrown while waiting both leave `rows` unset, which later becomes
// an empty list.
template <typename T, typename Fetch>
QCoro::Task<void> NotesCategoryStore::loadLevel(Level level, QList<T>* list, void (NotesCategoryStore::*changed)(),
                                                Fetch fetch) {
    QPointer<NotesCategoryStore> self(this);
    // Takes this load's number. If load A gets 4 and load B gets 5, A's reply finds 5 in the array
    // and is not written, whichever of the two arrives first.
    const quint64 mine = ++generation_[level];
    changeLoading(+1);
    std::optional<QList<T>> rows;
    try {
        auto call = fetch();
        rows = co_await std::move(call);
    } catch (const std::exception& error) {
        qCWarning(lcNotesLibrary).noquote() << "Error fetching subscription: " << error.what();
    }
    // With the store gone there is no counter to lower and no list to write; `list` points into
    // the store as well.
    if (!self) co_return;
    // Only the newest load of a level writes it; an older reply still ends its own loading.
    if (mine == generation_[level]) {
        *list = rows.value_or(QList<T>());
        emit(this->*changed)();
    }
    changeLoading(-1);
}

QCoro::Task<void> NotesCategoryStore::onRegisterApiCall(QObject* context) {
    QPointer<NotesCategoryStore> self(this);
    // The calling screen may close during the connection check; the route is then opened with a
    // null context rather than a dangling one.
    QPointer<QObject> caller(context);
    auto check = checkConnectionStatus();
    co_await std::move(check);
    if (!self) co_return;
    if (!isConnected()) {
        if (host_.openRoute) host_.openRoute(caller.data(), offlineRoute());
        co_return;
    }
    auto load = loadLevel(kCategory, &notescategory_, &NotesCategoryStore::notescategoryChanged,
                          [this] { return api_.notesCategoryList(); });
    co_await std::move(load);
}

// Offline it returns before the generation or the loading count moves, so the rows already shown
// stay and a load still running keeps its right to write. The two actions after this one behave
// the same way.
QCoro::Task<void> NotesCategoryStore::onSubCategoryApiCall(QString categoryId) {
    QPointer<NotesCategoryStore> self(this);
    auto check = checkConnectionStatus();
    co_await std::move(check);
    if (!self || !isConnected()) co_return;
    auto load = loadLevel(kSubcategory, &notessubcategory_, &NotesCategoryStore::notessubcategoryChanged,
                          [this, categoryId] { return api_.notesSubCategoryList(categoryId); });
    co_await std::move(load);
}

QCoro::Task<void> NotesCategoryStore::onTopicCategoryApiCall(QString subCategoryId) {
    QPointer<NotesCategoryStore> self(this);
    auto check = checkConnectionStatus();
    co_await std::move(check);
    if (!self || !isConnected()) co_return;
    auto load = loadLevel(kTopicCategory, &notestopiccategory_, &NotesCategoryStore::notestopiccategoryChanged,
                          [this, subCategoryId] { return api_.notesTopicCategoryList(subCategoryId); });
    co_await std::move(load);
}

QCoro::Task<void> NotesCategoryStore::onTopicApiCall(QString topicId) {
    QPointer<NotesCategoryStore> self(this);
    auto check = checkConnectionStatus();
    co_await std::move(check);
    if (!self || !isConnected()) co_return;
    auto load = loadLevel(kTopic, &notestopic_, &NotesCategoryStore::notestopicChanged,
                          [this, topicId] { return api_.notesTopicList(topicId); });
    co_await std::move(load);
}

// Does not go through loadLevel because a failure must keep the old value instead of emptying it.
// The numbering is the same: opening note A and then note B never lets A's late reply replace B.
QCoro::Task<void> NotesCategoryStore::onTopicDetailApiCall(QString contentId) {
    QPointer<NotesCategoryStore> self(this);
    auto check = checkConnectionStatus();
    co_await std::move(check);
    if (!self || !isConnected()) co_return;
    const quint64 mine = ++generation_[kDetail];
    changeLoading(+1);
    try {
        auto call = api_.notesTopicDetailList(contentId);
        NotesTopicDetailModel detail = co_await std::move(call);
        // `self` is tested first because the generation array lives in the store.
        if (self && mine == generation_[kDetail]) {
            notestopicdetail_ = std::move(detail);
            emit notestopicdetailChanged();
        }
    } catch (const std::exception& error) {
        // The previous detail stays: the reader keeps showing what it had.
        qCWarning(lcNotesLibrary).noquote() << "Error fetching notesTopic detail: " << error.what();
    }
    if (self) changeLoading(-1);
}

// The host's counter takes precedence over the plug-in. A plug-in reply that cannot be converted
// to a number reads as 0.
QCoro::Task<int> NotesCategoryStore::countPages(QByteArray bytes) {
    if (host_.countPages) {
        auto count = host_.countPages(std::move(bytes));
        co_return co_await std::move(count);
    }
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kPdfView));
    auto call = channel.invoke(QStringLiteral("countPages"), QVariantMap{{QStringLiteral("bytes"), bytes}});
    const QVariant pages = co_await std::move(call);
    co_return pages.toInt();
}

// Storing the same count again emits nothing; a new address or a different count signals that
// address alone.
void NotesCategoryStore::setPdfPageCount(const QString& address, int count) {
    qCDebug(lcNotesLibrary).noquote() << "In fetchPdfPageCount - Key: " << address;
    qCDebug(lcNotesLibrary).noquote() << "Setting page count for " << address << ": " << count;
    const auto it = pdfPageCounts_.constFind(address);
    if (it != pdfPageCounts_.constEnd() && *it == count) return;
    pdfPageCounts_.insert(address, count);
    emit pdfPageCountsChanged(address);
}

QCoro::Task<void> NotesCategoryStore::fetchPdfPageCount(QString address) {
    // A stored 0 counts as an entry too, so an address found missing ends here.
    if (address.isEmpty() || pdfPageCounts_.contains(address)) co_return;
    QPointer<NotesCategoryStore> self(this);
    // Only the first of several overlapping fetches switches the flag on, and the last one to
    // finish switches it off below.
    if (++pdfLoads_ == 1) emit isLoadingPdfChanged(true);
    try {
        auto get = ResilientHttp::get(pdfUrlFor(address));
        const HttpReply reply = co_await std::move(get);
        if (!self) co_return;
        // An empty body with status 200 is treated like any other status that comes back as a
        // reply: both take the branch that stores 0.
        if (reply.statusCode == 200 && !reply.body.isEmpty()) {
            auto count = countPages(reply.body);
            const int pages = co_await std::move(count);
            if (!self) co_return;
            setPdfPageCount(address, pages);
        } else {
            // A missing file counts 0 pages, so the address is not fetched again this run.
            setPdfPageCount(address, 0);
        }
    } catch (const std::exception& error) {
        // A transport or parse error writes nothing: the next request fetches again.
        qCWarning(lcNotesLibrary).noquote() << "Error fetching PDF: " << error.what();
    }
    if (!self) co_return;
    if (--pdfLoads_ == 0) emit isLoadingPdfChanged(false);
}

QCoro::Task<void> NotesCategoryStore::onCreateNoteAnnotation(Json payload) {
    QPointer<NotesCategoryStore> self(this);
    if (++annotationLoads_ == 1) emit isLoadingAnnotationChanged(true);
    try {
        auto send = api_.onCreateAnnotation(std::move(payload));
        co_await std::move(send);
        qCInfo(lcNotesLibrary) << "result annotation success";
    } catch (const std::exception& error) {
        qCWarning(lcNotesLibrary).noquote() << "Error adding notes annotation: " << error.what();
    }
    if (!self) co_return;
    if (--annotationLoads_ == 0) emit isLoadingAnnotationChanged(false);
}

// Nothing of the store is used after the wait, so no QPointer is needed here, unlike in the other
// actions.
QCoro::Task<void> NotesCategoryStore::saveNoteProgress(QString contentId, std::optional<int> page) {
    if (!page) co_return;
    auto save = api_.noteProgressTime(contentId, *page);
    co_await std::move(save);
}

void NotesCategoryStore::clearAll() {
    // Must cover every level: a reply still on its way then finds a newer number and is dropped,
    // so the previous student's rows cannot return after the lists are emptied. The loading count
    // is left alone, since each running load still takes off its own share.
    for (quint64& g : generation_) ++g;
    notescategory_.clear();
    notessubcategory_.clear();
    notestopiccategory_.clear();
    notestopic_.clear();
    notestopicdetail_.reset();
    pdfPageCounts_.clear();
    emit notescategoryChanged();
    emit notessubcategoryChanged();
    emit notestopiccategoryChanged();
    emit notestopicChanged();
    emit notestopicdetailChanged();
}
