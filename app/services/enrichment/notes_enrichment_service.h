#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/enrichment/notes_enrichment.h"

// The AI enrichment of notes PDFs for the notes reader: the chapter (summary, takeaways, pages)
// and single pages. A PDF is asked for by its content URL first and by its content id (when it
// is a server id) second. Everything found is kept for the session under the URL and "id::" keys,
// and a chapter fills the page memory with all its pages, so paging through a PDF costs no
// further requests. Kept per account and dropped at sign-out; failures keep nothing. Calls never
// throw.
class APP_EXPORT NotesEnrichmentService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTimeoutMs = 12'000;

    explicit NotesEnrichmentService(AccountHttp http = AccountHttp(), QObject* parent = nullptr);

    QCoro::Task<std::optional<NotesEnrichmentChapter>> chapter(QString contentUrl, QString contentId = {});
    // `pageNumber` counts from 1.
    QCoro::Task<std::optional<NotesEnrichmentPage>> page(QString contentUrl, qint64 pageNumber, QString contentId = {});

    // Keeps a fetched chapter under its URL and id key, and each of its pages under
    // "<key>#<page_index>".
    void stashChapter(const QString& account, const NotesEnrichmentChapter& chapter, const QString& idKey, const QString& contentUrl);

    void clearAll();
    int cachedPageCount() const;
    const AccountHttp& http() const { return http_; }

private:
    struct Reply;
    // One GET; throws on a time-out, a body that is not an object or a record that is not one.
    QCoro::Task<Reply> fetch(QString path, const char* recordKey) const;

    AccountHttp http_;
    QHash<QString, QHash<QString, NotesEnrichmentChapter>> chapters_;  // account → key → chapter
    QHash<QString, QHash<QString, NotesEnrichmentPage>> pages_;        // account → key#page → page
};
