#pragma once
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/models/json_kit.h"

// The textbook references of questions, kept in memory by question id and kind so that the
// solution screens show them without a request per question. Papers prime it: references that
// questions already carry are taken as they are, the rest are fetched in one batch request.
class TextbookRefsService {
public:
    static TextbookRefsService& instance();

    static constexpr qint64 kFreshMs = 30LL * 60 * 1000;

    // Caches the "textbook_refs" arrays that questions carry (id: "_id", else "question_id").
    void primeFromInline(const QList<Json>& questions);
    // Fetches, in one request, the references of the ids not cached in the last 30 minutes.
    // Reports nothing; failures only log.
    QCoro::Task<void> primeFromBatch(QStringList questionIds);
    // The cached references of a question (reference objects), empty when none.
    QList<Json> refsFor(const QString& questionId, const QString& kind = QStringLiteral("Question")) const;
    // The references of one question ("Question" or "MasterQuestion"): a non-empty list fetched in
    // the last 30 minutes without a request, else asked for; never fails (on a failure the cached
    // list, else none). A blank id gives none.
    QCoro::Task<QList<Json>> getForQuestion(QString questionId, QString kind);
    // Forgets everything (tests, sign-out).
    void clear() { cache_.clear(); }

private:
    struct Entry {
        QList<Json> refs;
        qint64 fetchedAt = 0;
    };
    TextbookRefsService() = default;
    static QString key(const QString& id, const QString& kind) { return id + QLatin1Char('#') + kind; }
    bool store(const QString& id, const Json& refs, qint64 now, const QString& kind = QStringLiteral("Question"));
    QHash<QString, Entry> cache_;
};
