#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "app/services/platform/platform_http.h"

// One server-driven home card.
struct APP_EXPORT UICardData {
    QString id;
    std::optional<QString> title, subtitle, body, imageUrl, ctaText, ctaAction, backgroundColor, textColor;
    std::optional<bool> dismissable;
    static UICardData fromJson(const Json& json);
};

// The home screen's server-driven cards: cached for 300 s, without the cards dismissed on this
// device ("dismissed_card:<id>"), and the card impressions. A failure answers the cached list.
class APP_EXPORT UICardsService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kCacheMs = 300'000;

    explicit UICardsService(PlatformHttp http, QObject* parent = nullptr);

    QCoro::Task<QList<UICardData>> fetchHomeCards(bool forceRefresh = false);
    void markDismissed(const QString& cardId);
    QCoro::Task<void> recordImpression(QString cardId);

private:
    PlatformHttp http_;
    std::optional<QList<UICardData>> cached_;
    std::optional<qint64> cachedAtMs_;
};

// The showcase page of one printed book (kept as the reply's members).
struct APP_EXPORT HardcopyShowcase {
    Json book, volumes, volumeStats, previewAssets, sellingPoints, whatsInside, socialProof, comparisonTable, bundleValue,
        deliveryPromise, stockIndicator, faq;
    // Reads "data" when it is an object, else the object itself; a member of the wrong kind throws.
    static HardcopyShowcase fromJson(const Json& json);
};

// The showcase of a printed book, cached per book for 60 s.
class APP_EXPORT HardcopyShowcaseService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kCacheMs = 60'000;

    explicit HardcopyShowcaseService(PlatformHttp http, QObject* parent = nullptr);

    QCoro::Task<std::optional<HardcopyShowcase>> fetch(QString bookId, bool force = false);

private:
    struct Cached {
        HardcopyShowcase showcase;
        qint64 atMs;
    };
    PlatformHttp http_;
    QHash<QString, Cached> cache_;
};
