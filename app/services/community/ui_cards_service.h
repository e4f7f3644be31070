#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QStringList>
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
// The student's own work, a hand-in above all, makes the cached list stale at once: the server
// words its cards from what the student has done (a mock handed in is no longer invited to).
class APP_EXPORT UICardsService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kCacheMs = 300'000;

    explicit UICardsService(PlatformHttp http, QObject* parent = nullptr);

    QCoro::Task<QList<UICardData>> fetchHomeCards(bool forceRefresh = false);
    // The cards last read, fresh or not (none before the first answer): what a row built again
    // shows while it reads them anew. None after the student handed a paper in since: those
    // cards may still invite to it.
    std::optional<QList<UICardData>> lastCards() const { return handedInSinceRead_ ? std::nullopt : cached_; }
    void markDismissed(const QString& cardId);
    // Forgets the cards of the student who went (signed out, or replaced by another student).
    void forgetAccount();
    QCoro::Task<void> recordImpression(QString cardId);

private:
    PlatformHttp http_;
    std::optional<QList<UICardData>> cached_;
    std::optional<qint64> cachedAtMs_;
    bool handedInSinceRead_ = false;
    quint64 account_ = 0;  // which student's turn: a read begun in an earlier one keeps nothing
};

// The product showcase of one printed book, read leniently: a missing, null or mistyped scalar
// takes an empty value (text "", integer 0, flag false, real 0.0, empty list), a missing
// sub-object a record of empty values, and a list member that is not an object a record of empty
// values. Only a list ("volumes", "selling_points", "comparison_table", "faq", "testimonials")
// sent as something other than a list or null fails the whole read.
namespace hardcopy_showcase {

// The readers of one value, never failing.
APP_EXPORT QString readText(const Json& v);        // null "", else the text form
APP_EXPORT qint64 readInt(const Json& v);          // integer, real truncated, text parsed; else 0
APP_EXPORT bool readFlag(const Json& v);           // true, "true" or the number 1 only
APP_EXPORT double readReal(const Json& v);         // a number, or text parsed; else 0.0
APP_EXPORT QStringList readTextList(const Json& v);  // a list's members as text; else empty

struct APP_EXPORT ShowcaseBook {
    QString id, name, description, inclusion, bookType, coverImageUrl;
    qint64 price = 0, comboPrice = 0, totalPage = 0, volumeCount = 0;
    QStringList preparingFor;
    static ShowcaseBook fromJson(const Json& j);
};

struct APP_EXPORT VolumeInsideStats {
    qint64 mcqs = 0, diagrams = 0, clinicalCases = 0, tables = 0;
    static VolumeInsideStats fromJson(const Json& j);
};

struct APP_EXPORT ShowcaseVolume {
    static constexpr const char* kDefaultSpine = "#0048D0";
    qint64 volNo = 0;
    QString label, subtitle, coverImageUrl, spineColorHex, previewPdfUrl, edition;
    qint64 pageCount = 0, previewPageCount = 0;
    bool hasPreview = false;
    QStringList sampleTopics;
    VolumeInsideStats insideStats;
    static ShowcaseVolume fromJson(const Json& j);
};

struct APP_EXPORT VolumeStats {
    qint64 totalVolumes = 0, volumesWithPreview = 0;
    static VolumeStats fromJson(const Json& j);
};

struct APP_EXPORT PreviewAssets {
    QString heroVideoUrl, heroVideoThumbUrl, unboxingVideoUrl, paperQualityImageUrl, printQualityImageUrl,
        instagramHandle, youtubeChannelUrl;
    QStringList heroImageUrls;
    static PreviewAssets fromJson(const Json& j);
};

struct APP_EXPORT SellingPoint {
    QString icon, title, body;
    static SellingPoint fromJson(const Json& j);
};

struct APP_EXPORT WhatsInsideMetrics {
    qint64 totalPages = 0, totalTopics = 0, totalDiagrams = 0, totalTables = 0, totalMcqs = 0, totalClinicalCases = 0,
           totalFlowcharts = 0, revisionsPerYear = 0;
    static WhatsInsideMetrics fromJson(const Json& j);
};

struct APP_EXPORT ShowcaseTestimonial {
    QString name, examCleared, photoUrl, text, videoUrl;
    static ShowcaseTestimonial fromJson(const Json& j);
};

struct APP_EXPORT SocialProof {
    qint64 unitsSold = 0;
    QString unitsSoldLabel;
    double ratingsAvg = 0.0;
    qint64 ratingsCount = 0;
    QList<ShowcaseTestimonial> testimonials;
    static SocialProof fromJson(const Json& j);
};

struct APP_EXPORT ComparisonRow {
    QString feature, ours, competitor;
    static ComparisonRow fromJson(const Json& j);
};

struct APP_EXPORT BundleValue {
    qint64 individualPrice = 0, bundlePrice = 0;
    QString savingsLabel;
    bool showsBundleSavings = false;
    static BundleValue fromJson(const Json& j);
};

struct APP_EXPORT DeliveryPromise {
    qint64 shipsInDays = 0, freeShippingAboveInr = 0;
    QString packagingNote, returnPolicy;
    bool codAvailable = false;
    static DeliveryPromise fromJson(const Json& j);
};

struct APP_EXPORT StockIndicator {
    bool show = false;
    qint64 leftCount = 0;
    QString label;
    static StockIndicator fromJson(const Json& j);
};

struct APP_EXPORT FaqRow {
    QString q, a;
    static FaqRow fromJson(const Json& j);
};

}  // namespace hardcopy_showcase

// The showcase reply of one printed book ("data" when that is an object, else the reply itself).
struct APP_EXPORT HardcopyShowcase {
    hardcopy_showcase::ShowcaseBook book;
    QList<hardcopy_showcase::ShowcaseVolume> volumes;
    hardcopy_showcase::VolumeStats volumeStats;
    hardcopy_showcase::PreviewAssets previewAssets;
    QList<hardcopy_showcase::SellingPoint> sellingPoints;
    hardcopy_showcase::WhatsInsideMetrics whatsInside;
    hardcopy_showcase::SocialProof socialProof;
    QList<hardcopy_showcase::ComparisonRow> comparisonTable;
    hardcopy_showcase::BundleValue bundleValue;
    hardcopy_showcase::DeliveryPromise deliveryPromise;
    hardcopy_showcase::StockIndicator stockIndicator;
    QList<hardcopy_showcase::FaqRow> faq;
    // Throws ModelReadError only for a list sent as another kind of value.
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
