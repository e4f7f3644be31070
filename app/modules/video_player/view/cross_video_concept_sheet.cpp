/*
 * Builds a bottom sheet that looks up which videos cover one concept and lists each as a tappable
 * card. The first show event starts the lookup as a coroutine. Its reply replaces the loading
 * state with cards or with a single empty message. A tap turns the hit into the player's argument
 * map, closes the sheet and hands the map to the caller's callback. The lookup and the opening are
 * both passed in as functions, so the sheet itself knows neither the data source nor the
 * navigation.
 */
#include "app/modules/video_player/view/cross_video_concept_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/shell/overlays.h"
#include "app/helpers/haptics.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/morventa_image.h"

namespace {
namespace cvv = video_view_parts;

// The empty state's search-off icon, smaller than the catalogue's own empty states.
constexpr int kCrossVideoEmptyIconSize = 36;

// The placeholder thumbnail: the second surface with a muted movie icon.
QWidget* crossVideoThumbStub(QWidget* parent) {
    auto* stub = new RoundedBox(&AppTokens::surface2, {}, 8, parent);
    stub->setObjectName(QStringLiteral("thumbStub"));
    stub->setFixedSize(88, 50);
    auto* box = new QHBoxLayout(stub);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new KitIconView(QStringLiteral("movie"), 22, &AppTokens::muted, stub), 0, Qt::AlignCenter);
    return stub;
}

// The hit's picture, cover-fitted at 88 × 50 with 8 px corners; the stub without an address
// and when the picture cannot be drawn.
QWidget* crossVideoThumb(const QString& url, QWidget* parent) {
    // The address is trimmed only for this test, so one made of blanks counts as missing too.
    if (url.trimmed().isEmpty()) return crossVideoThumbStub(parent);
    MorventaImage::Props props;
    props.url = url;
    props.fit = BoxFit::cover;
    props.width = 88;
    props.height = 50;
    props.borderRadius = 8;
    // The stub has no parent here because the image that takes it as its error widget is not built
    // yet.
    props.errorWidget = crossVideoThumbStub(nullptr);
    auto* image = new MorventaImage(props, parent);
    image->setObjectName(QStringLiteral("hitThumbnail"));
    image->setFixedSize(88, 50);
    return image;
}

}  // namespace

// The base class is initialised before the members, so the title is composed from conceptName
// before it is moved into concept_. The trailing stretch stays last: results are later inserted by
// index from 0, above it, which keeps them at the top.
CrossVideoConceptSheet::CrossVideoConceptSheet(QString conceptName, Find find, Open open, QWidget* parent)
    : VideoAiSheetFrame(QStringLiteral("crossVideoSheet"), QStringLiteral("search"),
                        QStringLiteral("Videos covering \u201C") + conceptName + QStringLiteral("\u201D"), 0.7, parent),
      concept_(std::move(conceptName)), find_(std::move(find)), open_(std::move(open)) {
    column()->setSpacing(Space::s8);
    setLoading(true);
    column()->addStretch(1);
}

// Minutes are the whole quotient and seconds the remainder padded to two digits: 65 gives 1:05 and
// 3725 gives 62:05. A negative input is raised to 0 and reads 0:00.
QString CrossVideoConceptSheet::formatSeconds(qint64 seconds) {
    const qint64 s = qMax<qint64>(0, seconds);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QVariantMap CrossVideoConceptSheet::playerArguments(const CrossVideoConceptHit& hit) {
    QVariantMap args{{QStringLiteral("title"), hit.title},
                     {QStringLiteral("titleId"), hit.contentId},
                     {QStringLiteral("topicId"), hit.topicId},
                     {QStringLiteral("topic_name"), hit.topicName},
                     {QStringLiteral("thumbnail"), hit.thumbnail},
                     {QStringLiteral("pauseTime"), QString::number(hit.seconds)}};
    // The two stream addresses are added only when filled, so the receiver sees a missing key
    // rather than an empty address.
    if (!hit.contentUrl.isEmpty()) args.insert(QStringLiteral("videoPlayUrl"), hit.contentUrl);
    if (!hit.hlsUrl.isEmpty()) args.insert(QStringLiteral("hlsLink"), hit.hlsUrl);
    return args;
}

void CrossVideoConceptSheet::showEvent(QShowEvent* event) {
    VideoAiSheetFrame::showEvent(event);
    // A widget gets a show event each time it becomes visible again; the flag keeps later ones
    // from repeating the search and adding a second set of cards.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("cross-video concept search"), load());
}

QCoro::Task<void> CrossVideoConceptSheet::load() {
    // The sheet can be destroyed while the search is awaited, so nothing after the await may touch
    // a member before this guarded pointer is tested.
    QPointer<CrossVideoConceptSheet> self(this);
    QList<CrossVideoConceptHit> hits;
    // An unset lookup leaves the list empty and ends in the empty state instead of throwing on the
    // call.
    if (find_) {
        auto call = find_(concept_);
        hits = co_await std::move(call);
    }
    if (!self) co_return;
    showHits(hits);
}

void CrossVideoConceptSheet::showHits(const QList<CrossVideoConceptHit>& hits) {
    loading_ = false;
    setLoading(false);
    QWidget* body = this->body();
    if (hits.isEmpty()) {
        auto* empty = cvv::emptyState(QStringLiteral("search_off"), &AppTokens::muted, QString(),
                                      QStringLiteral("No other videos in your library cover \u201C") + concept_ + QStringLiteral("\u201D."), body, kCrossVideoEmptyIconSize);
        empty->setObjectName(QStringLiteral("crossVideoEmpty"));
        column()->insertWidget(0, empty);
        return;
    }
    for (int i = 0; i < hits.size(); ++i) column()->insertWidget(i, hitCard(hits[i]));
}

QWidget* CrossVideoConceptSheet::hitCard(const CrossVideoConceptHit& hit) {
    QWidget* body = this->body();
    const QString chip = hit.timestamp.isEmpty() ? formatSeconds(hit.seconds) : hit.timestamp;
    // The arguments are built now and captured by value, because hit refers to an element of a
    // list that is gone by the time of a tap.
    const QVariantMap args = playerArguments(hit);
    auto* card = new VideoTapRow(hit.title + QStringLiteral(" at ") + chip, [this, args] {
        // The sheet closes first; the new player opens above what lay under it.
        Haptics::selection();
        // The callback is copied to a local first, since closing may destroy the sheet and open_
        // with it.
        const Open open = open_;
        Overlays::close(this);
        if (open) open(args);
    }, body);
    card->setObjectName(QStringLiteral("crossVideoHit"));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    line->addWidget(crossVideoThumb(hit.thumbnail, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(Space::s4);
    texts->addWidget(cvv::text(hit.title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700); }, card, 2));
    auto* meta = new QHBoxLayout();
    meta->setSpacing(Space::s8);
    meta->addWidget(VideoAiSheetFrame::timeChip(chip, card));
    if (!hit.topicName.isEmpty()) meta->addWidget(cvv::text(hit.topicName, cvv::muted(&AppTokens::caption), card, 1), 1);
    else meta->addStretch(1);
    texts->addLayout(meta);
    if (!hit.oneLiner.isEmpty()) texts->addWidget(cvv::text(hit.oneLiner, cvv::muted(&AppTokens::caption), card, 2));
    line->addLayout(texts, 1);
    line->addWidget(new KitIconView(QStringLiteral("play_arrow"), 18, &AppTokens::muted, card), 0, Qt::AlignVCenter);
    return card;
}
