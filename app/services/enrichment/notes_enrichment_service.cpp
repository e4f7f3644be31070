/*
 * Looks up notes enrichment in per-account memory first and then over HTTP, by content URL and
 * after that by content id. chapter() and page() share fetch(), which sorts a reply into found,
 * absent or another status, and both turn its exceptions into a log line and an empty result. A
 * chapter found this way goes through stashChapter(), which also stores its pages under the keys
 * that page() looks up. The key format therefore has to stay the same in both places. The account
 * is read before the request starts, so a late reply is stored for the account that asked.
 */
#include "app/services/enrichment/notes_enrichment_service.h"

#include <QPointer>
#include <stdexcept>

#include "app/services/enrichment/enrichment_http.h"
#include "app/services/enrichment/enrichment_log.h"

// The outcome of one GET that did not throw. With no record, the status tells a refused request
// from a 200, and absent tells a reply that is not "present" from one whose record was simply
// null.
struct NotesEnrichmentService::Reply {
    int status = 0;
    bool absent = false;        // 200 whose "status" is not "present"
    std::optional<Json> record; // found
};

namespace {
// Keeps id keys apart from URL keys, since both kinds live in the same hash. chapter() and page()
// put it before the trimmed id.
const QString kNotesIdPrefix = QStringLiteral("id::");

void notesLog(const QString& line) { qCDebug(lcEnrichment).noquote() << line; }

QString notesShort(const QString& url) { return url.left(60) + QStringLiteral("..."); }

QString notesBool(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
}  // namespace

NotesEnrichmentService::NotesEnrichmentService(AccountHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

void NotesEnrichmentService::clearAll() {
    chapters_.clear();
    pages_.clear();
}

// Counts stored entries over all accounts, not distinct pages: a 10-page chapter kept under both a
// URL and an id key adds 20.
int NotesEnrichmentService::cachedPageCount() const {
    int n = 0;
    for (const auto& perAccount : pages_) n += int(perAccount.size());
    return n;
}

void NotesEnrichmentService::stashChapter(const QString& account, const NotesEnrichmentChapter& chapter, const QString& idKey,
                                          const QString& contentUrl) {
    // operator[] creates the account's entry when there is none yet. The two references point into
    // different hashes, so filling one does not disturb the other.
    auto& chapters = chapters_[account];
    auto& pages = pages_[account];
    if (!contentUrl.isEmpty()) chapters.insert(contentUrl, chapter);
    if (!idKey.isEmpty()) chapters.insert(idKey, chapter);
    for (const NotesEnrichmentPage& p : chapter.pages) {
        // With URL "u", id key "id::a" and page index 3, the page is stored as "u#3" and
        // "id::a#3". A page without an index lands under "#0", which page() does not ask for
        // because it refuses numbers below 1. Pages sharing an index overwrite each other, the
        // last one staying.
        const QString suffix = QLatin1Char('#') + QString::number(p.pageIndex);
        if (!contentUrl.isEmpty()) pages.insert(contentUrl + suffix, p);
        if (!idKey.isEmpty()) pages.insert(idKey + suffix, p);
    }
}

// The path is taken by value so that it lives in the coroutine frame across the wait. recordKey is
// a bare pointer used after the wait, so it must outlive the call; the callers pass string
// literals.
QCoro::Task<NotesEnrichmentService::Reply> NotesEnrichmentService::fetch(QString path, const char* recordKey) const {
    const PlatformHttp http = http_.platform();
    auto send = http.send(PlatformRequest::get(path, kTimeoutMs));
    const std::optional<HttpReply> reply = co_await std::move(send);
    // No reply at all is treated as a time-out and thrown, which ends the caller's whole lookup.
    if (!reply) throw std::runtime_error("timed out");
    Reply out;
    out.status = reply->statusCode;
    // Another status is returned rather than thrown, so the caller can still go on to the content
    // id.
    if (out.status != 200) co_return out;
    const Json body = json_kit::parse(reply->body);
    if (!body.is_object()) throw std::runtime_error("reply is not a JSON object");
    // A missing "status", or one that is not a string, also differs from "present" and counts as
    // absent.
    if (json_kit::valueAt(body, "status") != Json("present")) {
        out.absent = true;
        co_return out;
    }
    const Json& record = json_kit::valueAt(body, recordKey);
    // A "present" reply with a null record gives status 200 with neither absent nor record set.
    // The caller treats it as not found, without the absent log line.
    if (record.is_null()) co_return out;
    if (!record.is_object()) throw json_kit::ModelReadError(recordKey, "object", json_kit::kindName(record));
    // Copied into the reply, because the parsed body is a local that ends with this coroutine.
    out.record = record;
    co_return out;
}

QCoro::Task<std::optional<NotesEnrichmentChapter>> NotesEnrichmentService::chapter(QString contentUrl, QString contentId) {
    const QString id = contentId.trimmed();
    if (contentUrl.isEmpty() && id.isEmpty()) co_return std::nullopt;
    const QString idKey = id.isEmpty() ? QString() : kNotesIdPrefix + id;
    const QString account = http_.account();
    // This reference is for use before the first co_await; while the coroutine is suspended, other
    // calls may insert into chapters_ and move its entries.
    const auto& cached = chapters_[account];
    if (!contentUrl.isEmpty() && cached.contains(contentUrl)) co_return cached.value(contentUrl);
    if (!idKey.isEmpty() && cached.contains(idKey)) co_return cached.value(idKey);
    // An empty account means nobody is signed in, so no request is sent. The memory has been
    // consulted by this point.
    if (account.isEmpty()) {
        notesLog(QStringLiteral("[NotesEnrich] chapter() no token"));
        co_return std::nullopt;
    }
    // The service may be destroyed while a reply is awaited. Storing goes through this pointer and
    // is skipped in that case, while the record found is still returned.
    QPointer<NotesEnrichmentService> self(this);
    // One try block covers both requests. A 404 or an absent record for the URL moves on to the
    // id, but a time-out or an unreadable record jumps to the catch and the id is not tried.
    try {
        if (!contentUrl.isEmpty()) {
            notesLog(QStringLiteral("[NotesEnrich] chapter() URL fetch url=") + notesShort(contentUrl));
            auto call = fetch(QStringLiteral("/notes/enrichment-by-url?contentUrl=") + enrichment_http::queryValue(contentUrl), "enrichment");
            const Reply r = co_await std::move(call);
            notesLog(QStringLiteral("[NotesEnrich] chapter() URL status=") + QString::number(r.status));
            if (r.record) {
                NotesEnrichmentChapter found = NotesEnrichmentChapter::fromJson(*r.record);
                // Stored under both keys whichever request found it, so a later call that knows
                // just the URL or just the id is answered from memory.
                if (self) self->stashChapter(account, found, idKey, contentUrl);
                notesLog(QStringLiteral("[NotesEnrich] chapter() URL hit pages=%1 status=%2").arg(found.pages.size()).arg(found.status));
                co_return found;
            }
            if (r.absent) notesLog(QStringLiteral("[NotesEnrich] chapter() URL absent"));
        }
        // An id of another form is not sent to the server, though it still serves as a cache key
        // above.
        if (enrichment_http::isObjectId(id)) {
            notesLog(QStringLiteral("[NotesEnrich] chapter() contentId fetch cid=") + id);
            auto call = fetch(QStringLiteral("/notes/content/") + PlatformHttp::seg(id) + QStringLiteral("/enrichment"), "enrichment");
            const Reply r = co_await std::move(call);
            notesLog(QStringLiteral("[NotesEnrich] chapter() cid status=") + QString::number(r.status));
            if (r.record) {
                NotesEnrichmentChapter found = NotesEnrichmentChapter::fromJson(*r.record);
                if (self) self->stashChapter(account, found, idKey, contentUrl);
                notesLog(QStringLiteral("[NotesEnrich] chapter() cid hit pages=%1 status=%2").arg(found.pages.size()).arg(found.status));
                co_return found;
            }
            if (r.absent) notesLog(QStringLiteral("[NotesEnrich] chapter() cid absent"));
        }
    } catch (const std::exception& e) {
        notesLog(QStringLiteral("[NotesEnrich] chapter() failed: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<NotesEnrichmentPage>> NotesEnrichmentService::page(QString contentUrl, qint64 pageNumber, QString contentId) {
    if (pageNumber < 1) co_return std::nullopt;
    const QString id = contentId.trimmed();
    if (contentUrl.isEmpty() && id.isEmpty()) co_return std::nullopt;
    const QString suffix = QLatin1Char('#') + QString::number(pageNumber);
    // A key stays empty when its source is empty; the suffix alone would be shared by every PDF
    // without a URL.
    const QString urlKey = contentUrl.isEmpty() ? QString() : contentUrl + suffix;
    const QString idKey = id.isEmpty() ? QString() : kNotesIdPrefix + id + suffix;
    const QString account = http_.account();
    const auto& cached = pages_[account];
    // The URL key is tried before the id key, the same order as the requests below.
    for (const QString& key : {urlKey, idKey}) {
        if (key.isEmpty() || !cached.contains(key)) continue;
        notesLog(QStringLiteral("[NotesEnrich] cache HIT page=%1 (url=%2, id=%3)").arg(pageNumber).arg(notesBool(!urlKey.isEmpty()), notesBool(!idKey.isEmpty())));
        co_return cached.value(key);
    }
    if (account.isEmpty()) {
        notesLog(QStringLiteral("[NotesEnrich] page() no token"));
        co_return std::nullopt;
    }
    QPointer<NotesEnrichmentService> self(this);
    // Captures locals by reference, which works because they live in the coroutine frame and the
    // lambda is called before the coroutine returns. It files the page under the requested number,
    // not under found.pageIndex, so a reply to page 5 without a page_index is still found as "#5".
    const auto keep = [&](const NotesEnrichmentPage& found) {
        if (!self) return;
        // Looked up again instead of reusing the earlier reference, since pages_ may have changed
        // during the wait.
        auto& pages = self->pages_[account];
        if (!urlKey.isEmpty()) pages.insert(urlKey, found);
        if (!idKey.isEmpty()) pages.insert(idKey, found);
    };
    const QString p = QString::number(pageNumber);
    // As in chapter(), an exception from the URL request skips the id request.
    try {
        if (!contentUrl.isEmpty()) {
            notesLog(QStringLiteral("[NotesEnrich] page() URL fetch p=") + p + QStringLiteral(" url=") + notesShort(contentUrl));
            auto call = fetch(QStringLiteral("/notes/enrichment-by-url/page?contentUrl=") + enrichment_http::queryValue(contentUrl) +
                                  QStringLiteral("&page=") + p,
                              "page");
            const Reply r = co_await std::move(call);
            notesLog(QStringLiteral("[NotesEnrich] page() URL response status=") + QString::number(r.status));
            if (r.record) {
                NotesEnrichmentPage found = NotesEnrichmentPage::fromJson(*r.record);
                keep(found);
                co_return found;
            }
            if (r.absent) notesLog(QStringLiteral("[NotesEnrich] page() URL absent for p=") + p);
        }
        if (enrichment_http::isObjectId(id)) {
            notesLog(QStringLiteral("[NotesEnrich] page() contentId fetch cid=") + id + QStringLiteral(" p=") + p);
            auto call = fetch(QStringLiteral("/notes/content/") + PlatformHttp::seg(id) + QStringLiteral("/enrichment/page/") + p, "page");
            const Reply r = co_await std::move(call);
            notesLog(QStringLiteral("[NotesEnrich] page() cid response status=") + QString::number(r.status));
            if (r.record) {
                NotesEnrichmentPage found = NotesEnrichmentPage::fromJson(*r.record);
                keep(found);
                co_return found;
            }
            if (r.absent) notesLog(QStringLiteral("[NotesEnrich] page() cid absent for p=") + p);
        }
    } catch (const std::exception& e) {
        notesLog(QStringLiteral("[NotesEnrich] page() failed: ") + QString::fromUtf8(e.what()));
    }
    // Not found and failed look alike to the caller; the log tells them apart.
    co_return std::nullopt;
}
