/*
 * Lists one chapter's lectures as a three-column grid of cards with filters, bookmarks, downloads
 * and deletion. The lectures and their download state live in VideoCategoryStore, while the screen
 * holds the filter and the bookmark flips it lays over the store's list. The first show connects
 * the store's signals to rebuild() and starts getVideoList(); from then on a change in the store
 * or in those members is drawn by rebuilding the whole content. A card's download button leads
 * through showQualityOptions() to downloadVideo() or confirmDelete(). The methods that wait hold a
 * QPointer to the screen, because the page can close before they resume.
 */
#include "app/modules/video_catalogue/view/video_chapter_detail_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/video_catalogue/store/legacy_list_rules.h"
#include "app/modules/video_catalogue/store/video_catalogue_hooks.h"
#include "app/modules/video_catalogue/store/video_catalogue_log.h"
#include "app/modules/video_catalogue/store/video_category_store.h"
#include "app/modules/video_catalogue/store/video_title_id.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/services/downloads/download_service.h"
#include "app/services/storage/db_helper.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/asset_image_button.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/connectivity_sources.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_image_painter.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/sideways_row.h"
#include "app/widgets/status_strip.h"

namespace vp = video_view_parts;
namespace lr = legacy_list_rules;

namespace {

// The picture of a lecture without a thumbnail, drawn as shipped and white in the dark theme. The
// tint is chosen when it paints, so a theme switch repaints it without rebuilding the card.
// The download dialog's choices: asked for its size, as wide as its choices on one line, so the
// dialog opens as wide as it may before they wrap (measured at its narrowest choice, the dialog
// would take the height of one choice a line).
class ChapterDownloadChoicesBox : public QWidget {
public:
    // Shared with the flow layout in showQualityOptions(). The width measured below matches the
    // laid-out line only while both use the same gap.
    static constexpr int kGap = Space::s8;
    using QWidget::QWidget;
    QSize sizeHint() const override {
        // Starts one gap below zero because the loop adds a gap for each cell, while a line of n
        // cells has n - 1 gaps. With a gap of 8 and cells of 100 and 120 the sum runs -8, 100,
        // 228, which is 220 plus one gap.
        int width = -kGap;
        // Direct children only: the labels and chips inside the cells would otherwise be added on
        // top of the cells that contain them.
        for (const QWidget* cell : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) width += cell->sizeHint().width() + kGap;
        // Without cells the sum is still minus one gap, so it is raised to zero.
        width = std::max(0, width);
        // The height is asked for at exactly this width, so it is the height of the choices on one
        // line.
        return {width, heightForWidth(width)};
    }
};

// Fills the thumbnail box of a lecture that has no picture address. The image is fetched once at
// construction and reused for each paint.
class ChapterFallbackPicture : public QWidget {
public:
    explicit ChapterFallbackPicture(QWidget* parent) : QWidget(parent), picture_(SmartAssetImage::shippedImage(QStringLiteral("assets/image/videochapter.svg"))) {
        setObjectName(QStringLiteral("chapterFallbackPicture"));
        // Lets a click on the picture reach the lecture row behind it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // False when the asset yielded a null image.
    bool hasPicture() const { return !picture_.isNull(); }

protected:
    // The picture fills the box (it is drawn at the box's own 92 by 64).
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A default QColor is invalid and stands for no tint, which is how the light theme gets
        // the picture in its own colours.
        KitImagePainter::paint(p, picture_, QRectF(rect()), BoxFit::contain, AppTokens::isDark(this) ? QColor(Qt::white) : QColor());
    }

private:
    QImage picture_;
};

}  // namespace

// Sets up the lasting frame and loads nothing. The chapter name serves as the page title, while
// subcatId_ is what the lectures are requested by. The store may be null here; store() then looks
// for one when it is first needed.
VideoChapterDetailScreen::VideoChapterDetailScreen(QString chapter, QString subcatId, VideoCategoryStore* store, QWidget* parent)
    : QWidget(parent), chapter_(std::move(chapter)), subcatId_(std::move(subcatId)), store_(store) {
    setObjectName(QStringLiteral("videoChapterDetail"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The desktop's stand-in for pulling the list down.
    auto* refresh = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    // Runs the same load as the first show, so a refresh also checks again which lectures are on
    // disk.
    connect(refresh, &IconButton::clicked, this, [this] { startTask(QStringLiteral("legacy chapter refresh"), getVideoList()); });
    root->addWidget(vp::appBar(this, chapter_, {}, {refresh}));
    // This box sits outside the scroll area, so the actions and filter chips stay in view while
    // the cards scroll.
    actionsBox_ = new QWidget(this);
    actions_ = new QVBoxLayout(actionsBox_);
    actions_->setContentsMargins(0, 0, 0, 0);
    // The chapter's actions and filter chips stand over the list's column on a 4K window.
    ColumnSides::keep(actionsBox_, 0);
    root->addWidget(actionsBox_);
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), 0);
    page_ = scroll.body;
    // Holds what rebuild() replaces. The stretch after it belongs to the outer column, survives
    // each redraw and keeps a short grid at the top.
    column_ = new QVBoxLayout;
    column_->setContentsMargins(0, 0, 0, 0);
    scroll.column->addLayout(column_);
    scroll.column->addStretch(1);
    root->addWidget(scroll.area, 1);
}

// Looks the store up once and keeps it. The result is null while the scope offers none, and the
// search is then repeated on the next call, so callers have to test it.
VideoCategoryStore* VideoChapterDetailScreen::store() {
    if (!store_) store_ = AppScope::find<VideoCategoryStore>(this);
    return store_;
}

void VideoChapterDetailScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Besides preventing a second load, this keeps the signals from being connected twice, which
    // would make each change redraw the page twice.
    if (started_) return;
    started_ = true;
    // The connections are made before the load starts, so changes it signals are not missed. With
    // this screen as context object, Qt drops them when the screen is destroyed.
    if (VideoCategoryStore* s = store()) {
        connect(s, &VideoCategoryStore::changed, this, [this] { rebuild(); });
        connect(s, &VideoCategoryStore::isLoadingChanged, this, [this] { rebuild(); });
    }
    // The home's own loads (profile, history) show a spinner in place of the grid.
    if (auto* home = AppScope::find<HomeStore>(this)) connect(home, &HomeStore::isLoadingChanged, this, [this] { rebuild(); });
    // Draws what the store holds right now, so the chips and actions are there before the load has
    // finished.
    rebuild();
    startTask(QStringLiteral("legacy chapter lectures"), getVideoList());
}

// Used by the first show, the refresh button and the return from the player. The order matters:
// the lectures arrive first, their identifiers are collected from the new list, and the disk check
// runs on those before the final redraw.
QCoro::Task<void> VideoChapterDetailScreen::getVideoList() {
    QPointer<VideoChapterDetailScreen> self(this);
    VideoCategoryStore* s = store();
    if (!s) co_return;
    // The store is used again after the wait, so it is guarded as well as the page.
    QPointer<VideoCategoryStore> guard(s);
    auto load = s->onTopicApiCall(subcatId_);
    co_await std::move(load);
    if (!self || !guard) co_return;
    // The fresh list carries the server's flags; a flip whose call still runs stays shown.
    for (auto it = bookmarkFlips_.begin(); it != bookmarkFlips_.end();)
        it = s->isBookmarkPending(it.key()) ? std::next(it) : bookmarkFlips_.erase(it);
    // Lectures without a usable identifier are left out of the disk check.
    QStringList ids;
    for (const VideoTopicModel& v : s->videotopic())
        if (const QString id = video_title_id::of(v); !id.isEmpty()) ids.append(id);
    // A failed disk check is logged and goes no further: the lectures are still drawn, with the
    // download state the store already had.
    try {
        auto check = s->loadDownloadedIds(ids);
        co_await std::move(check);
    } catch (const std::exception& e) {
        qCWarning(lcVideoCatalogue).noquote() << "downloaded lectures not checked:" << e.what();
    }
    // The second wait needs its own test, since the page may have closed during the disk check.
    if (self) rebuild();
}

// Needs no request: the filter is applied to the lectures already in the store when the grid is
// drawn.
void VideoChapterDetailScreen::setFilter(const QString& filter) {
    filter_ = filter;
    rebuild();
}

// Reads store_ directly because a const method cannot call store(), which may assign it. The list
// is therefore empty until a store was passed in or has been looked up.
QList<VideoTopicModel> VideoChapterDetailScreen::shownLectures() const {
    if (!store_) return {};
    // A copy, so the flips laid over it below leave the store's own list unchanged.
    QList<VideoTopicModel> all = store_->videotopic();
    for (VideoTopicModel& v : all) {
        const QString id = video_title_id::of(v);
        if (bookmarkFlips_.contains(id)) v.isBookmark = bookmarkFlips_.value(id);
    }
    // The flips are applied before this call, so a filter that looks at the bookmark flag goes by
    // what the cards show and not by the older value in the store.
    return lr::chapterLectures(all, filter_, store_->downloadedVideoIds());
}

// Shows the new mark at once, then asks the server and puts the old mark back if the change was
// not kept. The lecture is taken by value because the coroutine needs it after the calling handler
// has returned.
QCoro::Task<void> VideoChapterDetailScreen::toggleBookmark(VideoTopicModel lecture) {
    QPointer<VideoChapterDetailScreen> self(this);
    VideoCategoryStore* s = store();
    const QString id = video_title_id::of(lecture);
    const QString contentId = lecture.sId.value_or(QString());
    // Without a content identifier there is nothing to send. A call still running for the same
    // lecture also ends the attempt, so that two opposite requests do not overlap.
    if (!s || contentId.isEmpty() || s->isBookmarkPending(contentId)) co_return;
    // An earlier flip wins over the flag in the lecture, and a missing flag counts as not
    // bookmarked. If the list says false but a flip says true, before is true and this tap removes
    // the bookmark.
    const bool before = bookmarkFlips_.value(id, lecture.isBookmark.value_or(false));
    bookmarkFlips_.insert(id, !before);
    // Redraws before the request is sent, so the mark changes without waiting for the answer.
    rebuild();
    auto call = before ? s->onRemoveBookmarkContentApiCall(contentId) : s->onCreateBookmarkContentApiCall(contentId);
    const bool kept = co_await std::move(call);
    if (!self) co_return;
    if (!kept) {
        // Overwrites the flip with the earlier state, so the redraw below shows the mark as it was
        // before the tap.
        bookmarkFlips_.insert(id, before);
        say(QStringLiteral("Couldn't update the bookmark. Try again."));
    }
    rebuild();
}

void VideoChapterDetailScreen::say(const QString& message, int ms) {
    // Wraps the toast's QVariant task in a void one and drops its result. The task is passed as a
    // parameter, which the coroutine frame keeps; a capture would live in the temporary lambda and
    // be gone once the coroutine resumed.
    startTask(QStringLiteral("legacy chapter message"), [](QCoro::Task<QVariant> toast) -> QCoro::Task<void> {
        co_await std::move(toast);
    }(Overlays::showToast(this, message, ms)));
}

// Returns the message it showed, or an empty string when the tap was ignored because the lecture
// is already downloading or on disk. The identifier is checked before the address, so a lecture
// lacking both reports the missing identifier.
QString VideoChapterDetailScreen::downloadVideo(const QString& url, const QString& quality, const VideoTopicModel& lecture) {
    VideoCategoryStore* s = store();
    const QString id = video_title_id::of(lecture);
    QString message;
    if (id.isEmpty()) {
        qCDebug(lcVideoCatalogue) << "[DL] aborted — no usable identifier on videoTopic (id/sId/topicId all empty)";
        message = QStringLiteral("Cannot download: missing video identifier.");
    } else if (url.isEmpty()) {
        qCDebug(lcVideoCatalogue).noquote() << "[DL] aborted — empty url for " + id;
        message = QStringLiteral("No download URL available.");
    } else if (s && s->isDownloading(id)) {
        // The message stays empty here and in the next branch, so a repeated tap is logged but
        // shows no toast.
        qCDebug(lcVideoCatalogue).noquote() << "[DL] " + id + " already downloading — ignoring tap";
    } else if (s && s->isVideoDownloadedCached(id)) {
        qCDebug(lcVideoCatalogue).noquote() << "[DL] " + id + " already downloaded — ignoring tap";
    } else {
        // The store is told before the job is handed to the service. Without a store the two
        // duplicate checks above are passed over and the job is still queued.
        if (s) s->startDownload(id);
        DownloadService::instance().enqueue(id, url, quality, lecture.title.value_or(QString()), lecture.topicId.value_or(QString()),
                                            lecture.categoryId.value_or(QString()), lecture.subcategoryId.value_or(QString()));
        // The wording matters to the code below: a message beginning with "Queued: " stays for
        // 2000 ms and others for 4000, so changing the prefix in one place alone changes how long
        // the toast stays.
        message = QStringLiteral("Queued: ") + lecture.title.value_or(QStringLiteral("video"));
    }
    // A refusal stays up longer than the short "Queued" note.
    if (!message.isEmpty()) say(message, message.startsWith(QLatin1String("Queued: ")) ? 2000 : 4000);
    return message;
}

// Returns how many lectures were queued, and 0 without a store, without lectures or with nothing
// left to fetch. It walks the store's whole list, so lectures hidden by the current filter are
// queued too.
int VideoChapterDetailScreen::downloadAllVideos() {
    VideoCategoryStore* s = store();
    if (!s || s->videotopic().isEmpty()) return 0;
    QList<QVariantMap> items;
    for (const VideoTopicModel& v : s->videotopic()) {
        const QString id = video_title_id::of(v);
        // A lecture already on disk needs no job, and one without an identifier could not be
        // tracked.
        if (id.isEmpty() || s->isVideoDownloadedCached(id)) continue;
        // Jobs that are waiting or running are passed over; a task in another state does not stop
        // the lecture from being queued again.
        if (const auto task = DownloadService::instance().getTask(id);
            task && (task->status == DownloadStatus::queued || task->status == DownloadStatus::downloading))
            continue;
        // bulkEntry() may return nothing, and that lecture is then left out. Of ten lectures with
        // three on disk, two in the queue and one without an entry, four are queued.
        if (const auto entry = lr::bulkEntry(v, id)) items.append(*entry);
    }
    if (items.isEmpty()) {
        say(QStringLiteral("All videos are already downloaded or queued"), 4000);
        return 0;
    }
    DownloadService::instance().enqueueMultiple(items);
    say(QStringLiteral("%1 videos queued for download").arg(items.size()));
    // The download manager is opened through an optional hook. Where none is set, the jobs are
    // queued all the same and the toast is the only sign.
    if (auto* hooks = AppScope::find<VideoCatalogueHooks>(this); hooks && hooks->showDownloadManager)
        startTask(QStringLiteral("legacy chapter download manager"), hooks->showDownloadManager(this));
    return int(items.size());
}

// "Download this video": one chip per rendition with its size above it, "Download", and
// "Delete" for a lecture already on disk.
QCoro::Task<void> VideoChapterDetailScreen::showQualityOptions(VideoTopicModel lecture) {
    QPointer<VideoChapterDetailScreen> self(this);
    // The sizes are a list of pairs, rendition label and size text, in the order of the chips; the
    // links are looked up by that label once the dialog has closed.
    const lr::DownloadChoices choices = lr::downloadChoices(lecture);
    const QString id = video_title_id::of(lecture);
    // Read once before the dialog opens and decides whether it offers "Delete".
    const bool downloaded = store() && store()->isVideoDownloadedCached(id);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("downloadDialog"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s12);
    column->addWidget(vp::text(QStringLiteral("Download this video"), &AppTokens::titleMd, content));
    // Shared between the chips' handlers and this coroutine, because it is read after the dialog
    // has closed and its widgets may be gone. It starts at 0 to agree with the first chip, which
    // is created selected.
    auto chosen = std::make_shared<int>(0);
    // The choices wrap onto further lines in a narrow dialog rather than running off its edge.
    auto* choicesBox = new ChapterDownloadChoicesBox(content);
    choicesBox->setObjectName(QStringLiteral("downloadChoices"));
    // Takes its gap from the box, so the layout and the box's size hint agree on how wide one line
    // of choices is.
    auto* chips = new ChipFlowLayout(choicesBox, ChapterDownloadChoicesBox::kGap);
    chips->setLineGap(Space::s12);
    QList<VideoFilterChip*> chipViews;
    for (int i = 0; i < choices.sizes.size(); ++i) {
        auto* cell = new QWidget(choicesBox);
        cell->setObjectName(QStringLiteral("downloadChoiceCell"));
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(Space::s4);
        stack->addWidget(vp::text(choices.sizes[i].second.trimmed(), vp::muted(&AppTokens::caption), cell, 1), 0, Qt::AlignHCenter);
        auto* chip = new VideoFilterChip(choices.sizes[i].first, QStringLiteral("hd"), &AppTokens::accent, i == 0, {}, cell);
        chipViews.append(chip);
        stack->addWidget(chip);
        chips->addWidget(cell);
    }
    column->addWidget(choicesBox);
    // Connected in a second pass because each handler captures a copy of chipViews. Connecting
    // while the chips are being created would leave the earlier handlers with an incomplete list,
    // and they could not deselect the later chips.
    for (int i = 0; i < chipViews.size(); ++i)
        QObject::connect(chipViews[i], &VideoFilterChip::clicked, content, [chosen, i, chipViews] {
            *chosen = i;
            // Sets the state of each chip, so exactly the clicked one ends up selected, even if it
            // was selected before.
            for (int j = 0; j < chipViews.size(); ++j) chipViews[j]->setSelected(j == i);
        });
    // The button merely closes the dialog with a word as its result; the download itself starts
    // below, after the wait.
    auto* download = new CustomButton({.onTap = [content] { Overlays::close(content, QStringLiteral("download")); }, .text = QStringLiteral("Download"),
                                       .height = 40, .backgroundColor = &AppTokens::accent, .textColor = &AppTokens::onAccent},
                                      content);
    download->setObjectName(QStringLiteral("downloadChoice"));
    column->addWidget(download);
    // Removing the copy on disk stands apart, across the whole dialog in the danger colour, so
    // it is not taken for a second way to download.
    if (downloaded) {
        auto* remove = new CustomButton({.onTap = [content] { Overlays::close(content, QStringLiteral("delete")); }, .text = QStringLiteral("Delete"),
                                         .height = 40, .backgroundColor = &AppTokens::danger, .textColor = &AppTokens::onAccent},
                                        content);
        remove->setObjectName(QStringLiteral("deleteChoice"));
        column->addWidget(remove);
    }
    auto shown = Overlays::showDialog(this, content);
    const QVariant result = co_await std::move(shown);
    const int index = *chosen;
    if (!self) co_return;
    // Closing the dialog in another way yields neither word, and nothing happens.
    if (result.toString() == QLatin1String("download")) {
        // value() gives an empty label instead of failing when there are no renditions. A label
        // without a link gives an empty address, which downloadVideo() refuses with its own
        // message.
        const QString label = choices.sizes.value(index).first;
        downloadVideo(choices.links.value(label), label, lecture);
    } else if (result.toString() == QLatin1String("delete")) {
        auto confirm = confirmDelete(id);
        co_await std::move(confirm);
    }
}

// Asks first and then removes the offline copy. The identifier is taken by value, since it is used
// again after the dialog has closed.
QCoro::Task<void> VideoChapterDetailScreen::confirmDelete(QString titleId) {
    QPointer<VideoChapterDetailScreen> self(this);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("deleteConfirmation"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s12);
    column->addWidget(vp::text(QStringLiteral("Delete Confirmation"), &AppTokens::titleMd, content));
    column->addWidget(vp::text(QStringLiteral("Are you sure you want to delete the offline downloaded video?"), &AppTokens::body, content));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new CustomButton({.onTap = [content] { Overlays::close(content); }, .text = QStringLiteral("Cancel"), .outlined = true,
                                         .height = 40, .textColor = &AppTokens::ink},
                                        content));
    // Closing with true is the one result that leads to deletion; the test after the wait treats
    // everything else as a refusal.
    auto* yes = new CustomButton({.onTap = [content] { Overlays::close(content, true); }, .text = QStringLiteral("Delete"), .height = 40,
                                  .backgroundColor = &AppTokens::danger, .textColor = &AppTokens::onAccent},
                                 content);
    yes->setObjectName(QStringLiteral("confirmDelete"));
    buttons->addWidget(yes);
    column->addLayout(buttons);
    auto shown = Overlays::showDialog(this, content);
    const QVariant result = co_await std::move(shown);
    // An empty identifier ends here as well, so no deletion is attempted without knowing which
    // lecture is meant.
    if (!self || !result.toBool() || titleId.isEmpty()) co_return;
    DbHelper().deleteVideoByTitleId(titleId);
    // Brings the store's cached state in line with the deletion, since the cards and the offline
    // count are drawn from that cache and not from the database.
    if (VideoCategoryStore* s = store()) s->markNotDownloaded(titleId);
    // Started but not awaited, so the page goes back at once instead of waiting for the toast to
    // finish.
    startTask(QStringLiteral("legacy chapter deleted toast"),
              BottomToast::showBottomToastOverlay(AppTokens::accent(this), this, QStringLiteral("Offline downloaded video has been deleted successfully!")));
    // Back to the list that led here, as after every change of what is on disk.
    if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->maybePop();
}

QWidget* VideoChapterDetailScreen::thumbnail(const VideoTopicModel& v, QWidget* parent) {
    auto* thumb = new RoundedBox(&AppTokens::accentSoft, kit_color::fixed(Qt::transparent), 8, parent);
    thumb->setObjectName(QStringLiteral("chapterThumb"));
    // The box has the same size with and without a picture, so the titles start at the same place
    // on each card. Its content is placed by hand at that size, as the box has no layout.
    thumb->setFixedSize(92, 64);
    if (const QString url = v.thumbnail.value_or(QString()); !url.isEmpty()) {
        auto* image = new MorventaImage({.url = url, .width = 92.0, .height = 64.0, .borderRadius = 8.0}, thumb);
        image->setGeometry(0, 0, 92, 64);
    } else {
        // Chosen when the address is missing or empty; a picture that has an address but fails to
        // load is left to MorventaImage.
        auto* fallback = new ChapterFallbackPicture(thumb);
        fallback->setGeometry(0, 0, 92, 64);
    }
    return thumb;
}

// Relies on rebuild() having found a store, since the pointer is used here without a test. The
// card is a snapshot of the lecture and its download state; a later change appears when the page
// is rebuilt.
QWidget* VideoChapterDetailScreen::card(const VideoTopicModel& v) {
    VideoCategoryStore* s = store();
    const QString id = video_title_id::of(v);
    const bool downloaded = s->isVideoDownloadedCached(id);
    const bool downloading = s->isDownloading(id);
    // The handlers below may run when the page is already gone, above all the one called on return
    // from the player, so they hold this guarded pointer and test it first.
    QPointer<VideoChapterDetailScreen> self(this);
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, page_);
    box->setObjectName(QStringLiteral("chapterCard"));
    // Sketch: [ thumbnail | title …………… ] [bookmark]
    //         [           | duration        ]
    //         [           | status          ]
    //                         [ring] [download]
    // The lecture row opens the player; the two controls are buttons of their own. The download
    // control keeps its own line at the right so that a three-column grid leaves the title and
    // status their width.
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    outer->setSpacing(Space::s6);
    auto* column = new QHBoxLayout;
    column->setSpacing(Space::s6);
    outer->addLayout(column);
    // The handler keeps its own copy of the lecture, because a reload can replace the store's
    // list. On return from the player the list is fetched again, so that progress made there can
    // show on the card.
    auto* open = new VideoTapRow(v.title.value_or(QString()), [self, v, id, downloaded] {
        if (!self) return;
        vp::openRoute(self, QStringLiteral("videoplaydetail"), lr::playerArguments(v, id, downloaded), [self] {
            if (self) startTask(QStringLiteral("legacy chapter reload after the player"), self->getVideoList());
        });
    }, box);
    open->setObjectName(QStringLiteral("chapterLecture"));
    auto* line = new QHBoxLayout(open);
    line->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    line->setSpacing(Space::s8);
    line->addWidget(thumbnail(v, open), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* title = vp::text(v.title.value_or(QString()), &AppTokens::titleSm, open, 3);
    title->setObjectName(QStringLiteral("chapterTitle"));
    texts->addWidget(title);
    texts->addWidget(vp::text(lr::formatTime(v.duration.value_or(0)), vp::muted(&AppTokens::caption), open, 1));
    // The default for a lecture that is neither completed nor paused. Completed is tested first,
    // so a finished lecture with a leftover paused time still reads as completed.
    QString status = QStringLiteral(" Not Started");
    QString statusIcon = QStringLiteral("assets/image/notstart_status_icon.svg");
    VideoTone tone = &AppTokens::muted;
    if (v.isCompleted.value_or(false))
        status = QStringLiteral(" Completed"), statusIcon = QStringLiteral("assets/image/completed_status_icon.svg"), tone = &AppTokens::success;
    else if (!v.pausedTime.value_or(QString()).isEmpty())
        status = lr::pausedLine(v), statusIcon = QStringLiteral("assets/image/inprogress_status_icon.svg"), tone = &AppTokens::warning;
    auto* statusLine = new QHBoxLayout;
    statusLine->setSpacing(Space::s4);
    auto* statusPicture = new SmartAssetImage({.assetPath = statusIcon, .width = 20, .height = 20, .fit = BoxFit::contain, .color = {}, .errorBuilder = {}}, open);
    statusPicture->setObjectName(QStringLiteral("chapterStatusIcon"));
    statusPicture->setFixedSize(20, 20);
    statusLine->addWidget(statusPicture);
    // The status strings begin with a space, which is trimmed here so that the layout's spacing
    // alone separates icon and text.
    auto* statusText = vp::text(status.trimmed(), vp::in(&AppTokens::caption, tone), open, 1);
    statusText->setObjectName(QStringLiteral("chapterStatus"));
    statusLine->addWidget(statusText, 1);
    texts->addLayout(statusLine);
    line->addLayout(texts, 1);
    // Clicks on the title, picture or status thus reach the lecture row. The bookmark and download
    // buttons are children of the card instead of this row, so they keep their own clicks.
    for (QWidget* w : open->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(open, 1);
    auto* controls = new QVBoxLayout;
    controls->setSpacing(Space::s6);
    // The lecture comes from shownLectures(), so this flag already includes a flip that is still
    // waiting for its answer.
    const bool marked = v.isBookmark.value_or(false);
    auto* bookmark = new AssetImageButton({.assetPath = marked ? QStringLiteral("assets/image/bookmarkfill_video_icon.svg")
                                                               : QStringLiteral("assets/image/bookmark_video_icon.svg"),
                                           .side = 25, .imageWidth = 25, .backdrop = {}, .tint = {}},
                                          [self, v] {
                                              if (self) startTask(QStringLiteral("legacy chapter bookmark"), self->toggleBookmark(v));
                                          },
                                          box);
    bookmark->setObjectName(QStringLiteral("bookmarkToggle"));
    bookmark->setAccessibleName(marked ? QStringLiteral("Remove bookmark") : QStringLiteral("Bookmark"));
    bookmark->setToolTip(bookmark->accessibleName());
    // Disabled while a bookmark call for this lecture is running; toggleBookmark() makes the same
    // test for itself.
    bookmark->setEnabled(!s->isBookmarkPending(v.sId.value_or(QString())));
    controls->addWidget(bookmark, 0, Qt::AlignRight | Qt::AlignTop);
    controls->addStretch();
    // Being on disk takes precedence over a running download. A progress of 45 gives "Downloading
    // 45%".
    const QString label = downloaded ? QStringLiteral("Downloaded")
                          : downloading ? QStringLiteral("Downloading %1%").arg(s->getDownloadProgress(id))
                                        : QStringLiteral("Download");
    // While a download runs the button gets an empty handler, so a click opens nothing. For a
    // lecture on disk it still opens the dialog, because that is where "Delete" is offered.
    auto* download = new CustomButton({.onTap = downloading ? std::function<void()>() : [self, v] {
                                           if (self) startTask(QStringLiteral("legacy chapter download choices"), self->showQualityOptions(v));
                                       },
                                       .text = label, .outlined = true, .height = 32,
                                       .icon = downloaded ? QStringLiteral("download_done") : QStringLiteral("download"),
                                       .textColor = downloaded ? &AppTokens::success : &AppTokens::accent},
                                      box);
    download->setObjectName(QStringLiteral("downloadControl"));
    auto* downloadLine = new QHBoxLayout;
    downloadLine->setSpacing(Space::s4);
    downloadLine->addStretch();
    // The label shows progress as a percentage while the ring is given a fraction, so 45 becomes
    // 0.45 here.
    if (downloading) {
        // The queue's progress as a 20 px ring beside the percentage.
        auto* ring = new VideoProgressRing({20, 2, &AppTokens::surface2, &AppTokens::accent, &AppTokens::accent, 9}, s->getDownloadProgress(id) / 100.0,
                                           QString(), {}, box);
        ring->setObjectName(QStringLiteral("downloadRing"));
        downloadLine->addWidget(ring, 0, Qt::AlignVCenter);
    }
    downloadLine->addWidget(download);
    column->addLayout(controls);
    outer->addLayout(downloadLine);
    return box;
}

// Redraws the actions and the content from the store's present state. The actions and chips are
// drawn first and appear in each state; the content is then the first that applies of skeleton,
// empty state, no connection, home spinner and grid. Without a store both areas stay empty.
void VideoChapterDetailScreen::rebuild() {
    clearLayout(column_);
    clearLayout(actions_);
    VideoCategoryStore* s = store();
    if (!s) return;
    const QList<VideoTopicModel>& all = s->videotopic();
    // Counted over the whole chapter rather than the filtered cards, so switching the filter
    // changes neither the badge nor the "All" button.
    int offline = 0;
    for (const VideoTopicModel& v : all) offline += s->isVideoDownloadedCached(video_title_id::of(v)) ? 1 : 0;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(Space::s16, 0, Space::s16, 0);
    row->addStretch();
    // With ten lectures and four on disk, both this button and a "4 offline" badge appear. With
    // all ten on disk the button goes, and with none the badge does.
    if (!all.isEmpty() && offline < all.size()) {
        auto* every = new CustomButton({.onTap = [this] { downloadAllVideos(); }, .text = QStringLiteral("All"), .outlined = true, .height = 32, .width = 96.0,
                                        .icon = QStringLiteral("download"), .textColor = &AppTokens::accent},
                                       actionsBox_);
        every->setObjectName(QStringLiteral("downloadAll"));
        row->addWidget(every);
    }
    if (offline > 0) {
        auto* badge = vp::tonePill(QStringLiteral("download_done"), QStringLiteral("%1 offline").arg(offline), &AppTokens::success, actionsBox_);
        badge->setObjectName(QStringLiteral("offlineBadge"));
        row->addWidget(badge);
    }
    auto* queue = new IconButton(QStringLiteral("queue"), &AppTokens::ink, QStringLiteral("Download manager"), actionsBox_);
    queue->setObjectName(QStringLiteral("downloadManagerButton"));
    // The hook is looked up on each click, not when the button is built; where none is set the
    // click does nothing.
    connect(queue, &IconButton::clicked, this, [this] {
        if (auto* hooks = AppScope::find<VideoCatalogueHooks>(this); hooks && hooks->showDownloadManager)
            startTask(QStringLiteral("legacy chapter download manager"), hooks->showDownloadManager(this));
    });
    row->addWidget(queue);
    actions_->addLayout(row);
    // Six chips are wider than a narrow window: the row scrolls sideways instead of squeezing them.
    auto* chips = new SidewaysRow(actionsBox_, QStringLiteral("chapterFilterChips"), QMargins(Space::s16, Space::s4, Space::s16, Space::s8), Space::s6);
    for (const QString& f : lr::chapterFilters()) {
        // The chips are built anew on each redraw, and the selected one is found by comparing with
        // filter_. That is why setFilter() needs no more than to store the text and rebuild.
        auto* chip = new VideoFilterChip(f, QStringLiteral("filter_list"), &AppTokens::accent, f == filter_, [this, f] { setFilter(f); }, chips);
        chip->setObjectName(QStringLiteral("chip_") + f);
        chips->row()->addWidget(chip);
    }
    // Called once the row holds all its chips, so that it can take them into account.
    chips->fit();
    actions_->addWidget(chips);
    // Has to come before the empty test: during a first load the list may still be empty, and the
    // page would report that there are no lectures.
    if (s->isLoading()) {
        column_->addWidget(new SkeletonList(5, 96, QMargins(Space::s8, Space::s16, Space::s8, Space::s16), page_));
        return;
    }
    // Goes by the whole list before filtering, and comes before the connection test, so an empty
    // chapter shows this text even without a connection.
    if (all.isEmpty()) {
        column_->addWidget(vp::emptyState(QStringLiteral("play_circle"), &AppTokens::muted, QStringLiteral("No lectures yet"),
                                          QStringLiteral("New lectures will appear here as soon as they’re published."), page_));
        return;
    }
    if (!s->isConnected()) {
        auto* offlinePage = new NoInternetWidget(ConnectivitySources::app(), page_);
        offlinePage->setMinimumHeight(420);
        column_->addWidget(offlinePage);
        return;
    }
    // The home store is optional; where there is none the grid is drawn straight away.
    if (auto* home = AppScope::find<HomeStore>(this); home && home->isLoading()) {
        auto* spinner = new KitSpinner(28, 2.5, &AppTokens::accent, page_);
        spinner->setObjectName(QStringLiteral("homeLoadingSpinner"));
        column_->addSpacing(Space::s24 * 2);
        column_->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Space::s8);
    grid->setVerticalSpacing(10);
    const QList<VideoTopicModel> shown = shownLectures();
    // Fills the grid row by row: the card at index 7 goes to row 7 / 3 = 2 and column 7 % 3 = 1.
    for (int i = 0; i < shown.size(); ++i) grid->addWidget(card(shown[i]), i / 3, i % 3);
    // All three columns get the same stretch even when some are empty, so a single card takes a
    // third of the width and does not spread over the page.
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    column_->addLayout(grid);
}

// Escape goes back one page if there is one and is consumed either way; other keys keep QWidget's
// handling.
void VideoChapterDetailScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}
