#pragma once
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"
#include "app/services/enrichment/textbook_ref.h"

// The textbook references of questions, kept in memory by question id and kind so that the
// solution screens show them without a request per question. Papers prime it: references that
// questions already carry are taken as they are, the rest are fetched in one batch request.
//
// One per process, beside the paper cache it is primed from: the API client that loads papers
// runs outside any scope. References are the same for every student, so nothing here is cleared
// at sign-out.
class APP_EXPORT TextbookRefsService {
public:
    static TextbookRefsService& instance();

    static constexpr qint64 kFreshMs = 30LL * 60 * 1000;

    // Caches the "textbook_refs" arrays that questions carry (id: "_id", else "question_id").
    void primeFromInline(const QList<Json>& questions);
    // Fetches, in one request, the references of the ids not cached in the last 30 minutes.
    // Reports nothing; failures only log.
    QCoro::Task<void> primeFromBatch(QStringList questionIds);
    // The cached references of a question, empty when none.
    QList<TextbookRef> refsFor(const QString& questionId, const QString& kind = QStringLiteral("Question")) const;
    // The references of one question ("Question" or "MasterQuestion"): a list fetched in the last
    // 30 minutes without a request, else asked for; never fails (on a failure the cached list,
    // fresh or not, else none). A blank id gives none.
    QCoro::Task<QList<TextbookRef>> getForQuestion(QString questionId, QString kind);
    // Forgets everything (tests).
    void clear() { cache_.clear(); }

private:
    struct Entry {
        QList<TextbookRef> refs;
        qint64 fetchedAt = 0;
    };
    TextbookRefsService() = default;
    static QString key(const QString& id, const QString& kind) { return id + QLatin1Char('#') + kind; }
    // The reference objects of a reply list, read; other elements are skipped.
    static QList<TextbookRef> readRefs(const Json& list);
    bool isFresh(const QString& cacheKey, qint64 now) const;
    QHash<QString, Entry> cache_;
};
