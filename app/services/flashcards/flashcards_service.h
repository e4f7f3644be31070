#pragma once
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/core/app_export.h"
#include "app/services/cache/account_http.h"
#include "app/services/flashcards/flashcard.h"
#include "app/services/flashcards/flashcard_deck.h"
#include "app/services/flashcards/flashcard_stats.h"

struct APP_EXPORT FlashcardLibrary {
    QList<FlashcardDeck> decks;
    FlashcardStats stats;
    bool failed = false;  // asked for but not read (a failed or unreadable reply): nothing is known
};

struct APP_EXPORT FlashcardDeckCards {
    QList<Flashcard> cards;
    QString deckId;
};

struct APP_EXPORT FlashcardStudySet {
    QList<Flashcard> cards;
    QString mode;
};

struct APP_EXPORT FlashcardDraft {
    QString front;
    QString back;
    QString deckName;
    QString topic;
    QString type;
    QStringList tags;
    QString difficulty = QStringLiteral("medium");
    std::optional<QString> ocrText;
};

struct APP_EXPORT FlashcardExtraction {
    bool ok = false;
    std::optional<Json> data;
    std::optional<QString> error;
};

// The client of the platform's "/flashcards/" endpoints. GET replies are remembered for a minute
// per account and path (query included), so screens that open together or come back do not ask
// again; a stale entry stays until a fetch of its path succeeds. Nothing here throws: a failed
// request, a refused reply, a reply of the wrong shape and a signed-out student all give the
// operation's empty result.
class APP_EXPORT FlashcardsService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMemoMs = 60'000;
    static constexpr qint64 kTimeoutMs = 15'000;

    explicit FlashcardsService(AccountHttp http = AccountHttp(), QObject* parent = nullptr);
    const AccountHttp& http() const { return http_; }

    QCoro::Task<QList<Flashcard>> due(int limit);
    QCoro::Task<QList<FlashcardDeck>> smartDecks();
    QCoro::Task<FlashcardLibrary> library();
    QCoro::Task<FlashcardDeckCards> deck(QString deckId);
    QCoro::Task<FlashcardStudySet> study(QString deckId, QString mode);
    // A query blank after trimming sends nothing; otherwise it is sent untrimmed.
    QCoro::Task<QList<Flashcard>> search(QString query);
    // The analytics object as received; an empty object on failure.
    QCoro::Task<Json> analytics();
    // True when the reply's "ok" is true. Whatever the outcome, the library figures are fetched
    // afresh afterwards.
    QCoro::Task<bool> review(QString cardId, QString modeUsed, QString rating, qint64 timeSpentMs);
    // The new card's id.
    QCoro::Task<std::optional<QString>> createCard(FlashcardDraft draft);
    QCoro::Task<bool> sendToVozaza(QString deckId);
    QCoro::Task<FlashcardExtraction> extractFromImage(QString imageBase64, QString mimeType);

    // Forgets every remembered reply whose path starts with `prefix` (case-sensitive).
    void invalidateCache(const QString& prefix);
    // Sign-out: forgets every account's replies.
    void clearAll() { memo_->clear(); }

signals:
    // Replies under `prefix` were forgotten: the figures they held changed on the server (a
    // review answered, a card saved), so a page showing them reads them again.
    void cacheInvalidated(const QString& prefix);

private:
    struct CachedResp {
        qint64 fetchedAtMs = 0;
        std::shared_ptr<const Json> data;  // shared with callers, read-only
    };
    using Memo = QHash<QString, QHash<QString, CachedResp>>;  // account -> path -> reply

    QCoro::Task<std::shared_ptr<const Json>> get(QString path);
    QCoro::Task<std::optional<Json>> post(QString path, Json body);

    AccountHttp http_;
    // Shared with running fetches, which may finish after the service is gone.
    std::shared_ptr<Memo> memo_ = std::make_shared<Memo>();
};
