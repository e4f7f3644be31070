/*
 * Carries a download from the tap to the queue: it finds the lecture's state, asks in a sheet, and
 * hands the chosen source to the download service. The catalogue and player entry points fill the
 * same record and share one coroutine, while the bulk path confirms once and queues a whole list.
 * Sheets answer through the value they are closed with, which the awaiting coroutine reads.
 * Because widgets can vanish during such a wait, contexts are held in a QPointer and tested again
 * afterwards. The store is marked before the service receives the job.
 */
#include "app/modules/video_player/view/video_download_hooks.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/haptics.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/view/smart_review_player.h"
#include "app/modules/video_player/view/quality_row.h"
#include "app/modules/video_player/view/player_download_control.h"
#include "app/modules/video_player/view/video_download_action_chip.h"
#include "app/modules/video_player/view/video_player_services.h"
#include "app/services/downloads/download_service.h"
#include "app/shell/navigator.h"
#include "app/services/storage/db_helper.h"
#include "app/modules/video_player/view/download_manager_sheet.h"
#include "app/shell/overlays.h"
#include "app/modules/video_player/view/video_queued_snack_bar.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace video_download_hooks {

namespace vdr = video_download_rules;
namespace vvp = video_view_parts;

namespace {

// The sheets' top: the drag handle, then an icon on a soft circle of its colour beside the
// heading, with the line under the heading on one line.
QVBoxLayout* videoDownloadSheetColumn(QWidget* sheet, const QString& heading, const QString& line, const QString& icon = {},
                                      VideoTone tone = &AppTokens::accent, VideoTone soft = &AppTokens::accentSoft) {
    // The returned column already holds the handle and the heading; callers append their own rows
    // below. Its widgets are children of the sheet and go away with it.
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(Space::s24, 0, Space::s24, Space::s24);
    column->setSpacing(Space::s8);
    column->addWidget(new sheet_parts::GrabHandle(36, sheet), 0, Qt::AlignHCenter);
    auto* head = new QHBoxLayout();
    head->setSpacing(Space::s12);
    // Without an icon there is no circle at all, and the heading starts at the left margin.
    if (!icon.isEmpty()) {
        auto* circle = new RoundedBox(soft, {}, 22, sheet);
        circle->setObjectName(QStringLiteral("sheetIcon"));
        circle->setFixedSize(44, 44);
        auto* inner = new QHBoxLayout(circle);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(new KitIconView(icon, 22, tone, circle), 0, Qt::AlignCenter);
        head->addWidget(circle);
    }
    auto* texts = new QVBoxLayout();
    texts->setSpacing(Space::s2);
    texts->addWidget(vvp::text(heading, [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 800); }, sheet));
    if (!line.isEmpty()) {
        auto* under = vvp::text(line, vvp::muted(&AppTokens::caption), sheet, 1);
        under->setObjectName(QStringLiteral("sheetLine"));
        texts->addWidget(under);
    }
    head->addLayout(texts, 1);
    column->addLayout(head);
    return column;
}

CtaButton* videoDownloadButton(CtaButton::Kind kind, const QString& label, const QString& icon, std::function<void()> onTap,
                               QWidget* parent, const QString& name = {}, int height = 44) {
    auto* button = new CtaButton(kind, label, icon, std::move(onTap), height, parent);
    // Copies the label once. A button whose label changes later needs its accessible name set
    // again, as the quality sheet does.
    button->setAccessibleName(label);
    if (!name.isEmpty()) button->setObjectName(name);
    return button;
}

// A short message; it takes the place of a "queued" note still up.
void videoDownloadToast(QWidget* context, const QString& message) {
    // Callers pass a guarded pointer that may have been cleared during a wait; the message is then
    // dropped.
    if (!context) return;
    VideoQueuedSnackBar::hideCurrent(context);
    startTask(QStringLiteral("video download toast"), [](QCoro::Task<QVariant> shown) -> QCoro::Task<void> {
        co_await std::move(shown);
    }(Overlays::showToast(context, message, 3000)));
}

// "“<title>” queued for offline" (or "<n> videos queued for offline"), until the student
// dismisses it or opens the download manager from it.
void videoQueuedToast(QWidget* context, const QString& text, bool plural = false) {
    if (!context) return;
    // Guards the window and not the context, because the note stays up until dismissed and can
    // outlive the chip or row that queued the video.
    QPointer<QWidget> guard(context->window());
    // A single title is put in quotation marks, while a plural text is used as it comes: "3 videos
    // queued for offline".
    const QString message = (plural ? text : QStringLiteral("\u201C") + text + QStringLiteral("\u201D")) + QStringLiteral(" queued for offline");
    VideoQueuedSnackBar::show(context, message, [guard] {
        if (guard) startTask(QStringLiteral("video download manager from the note"), showDownloadManager(guard));
    });
}

QCoro::Task<bool> videoDownloadConfirm(QWidget* context, QWidget* sheet) {
    QPointer<QWidget> guard(context);
    auto shown = Overlays::showSheet(context, sheet);
    const QVariant result = co_await std::move(shown);
    // Yes needs both a context that is still alive and a value that reads as true; an invalid
    // QVariant reads as false, so it counts as a no.
    co_return guard && result.toBool();
}

QWidget* videoDownloadDeleteSheet(const QString& title) {
    auto* sheet = new QWidget();
    sheet->setObjectName(QStringLiteral("deleteDownloadSheet"));
    auto* column = videoDownloadSheetColumn(sheet, QStringLiteral("Remove offline copy?"), title, QStringLiteral("delete_outline"),
                                            &AppTokens::danger, &AppTokens::dangerSoft);
    column->addWidget(vvp::text(QStringLiteral("You'll need an internet connection to watch this video again. Your bookmarks and "
                                               "progress are kept."),
                                &AppTokens::body, sheet, 3));
    auto* row = new QHBoxLayout();
    row->setSpacing(Space::s12);
    // Two equal buttons, 46 high.
    row->addWidget(videoDownloadButton(CtaButton::Kind::outline, QStringLiteral("Keep"), {}, [sheet] { Overlays::close(sheet, false); }, sheet,
                                       QStringLiteral("keepButton"), 46), 1);
    row->addWidget(videoDownloadButton(CtaButton::Kind::danger, QStringLiteral("Remove"), {}, [sheet] {
        Haptics::heavy();
        Overlays::close(sheet, true);
    }, sheet, QStringLiteral("removeButton"), 46), 1);
    column->addLayout(row);
    return sheet;
}

// Returns true only after the removal went through. The id and title are taken by value, so they
// live in the coroutine's frame while the sheet is open.
QCoro::Task<bool> videoDownloadRemove(QWidget* context, QString titleId, QString title) {
    QPointer<QWidget> guard(context);
    Haptics::selection();
    auto asked = videoDownloadConfirm(context, videoDownloadDeleteSheet(title));
    if (!co_await std::move(asked) || !guard) co_return false;
    // A std::exception from the file lookup or the database ends in the failure message, and the
    // store is not told that the copy is gone. When the id has no row at all, the delete branch is
    // taken.
    try {
        // The file goes only when it lies inside the program's documents folder; a row that
        // points elsewhere is forgotten and its file left alone.
        if (video_player_services::downloadedFile(titleId) || !DbHelper().getVideoByTitleId(titleId)) DbHelper().deleteVideoByTitleId(titleId);
        else DbHelper().forgetVideoByTitleId(titleId);
    } catch (const std::exception&) {
        videoDownloadToast(guard, QStringLiteral("Couldn't remove file."));
        co_return false;
    }
    // Comes after the database call, so the catalogue does not drop its mark for a removal that
    // failed.
    if (auto* store = AppScope::find<VideoCategoryStore>(guard)) store->markNotDownloaded(titleId);
    videoDownloadToast(guard, QStringLiteral("Removed from downloads."));
    co_return true;
}

}  // namespace

// Closes with the index of the chosen option, not the option itself, so the caller must keep the
// same list in the same order. enqueueSingle turns an empty list away before it builds this sheet.
QWidget* qualitySheet(const QList<vdr::QualityOption>& options, const QString& title) {
    auto* sheet = new QWidget();
    sheet->setObjectName(QStringLiteral("qualitySheet"));
    auto* column = videoDownloadSheetColumn(sheet, QStringLiteral("Download for offline"), title, QStringLiteral("download_for_offline"));
    // The Wi-Fi panel: its switch starts from the queue's setting and changes it at once.
    auto* panel = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, sheet);
    panel->setObjectName(QStringLiteral("wifiOnlyPanel"));
    auto* panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    panelRow->setSpacing(Space::s12);
    panelRow->addWidget(new KitIconView(QStringLiteral("wifi"), 20, &AppTokens::accent, panel));
    panelRow->addWidget(vvp::text(QStringLiteral("Download on Wi-Fi only"), &AppTokens::body, panel), 1);
    auto* wifi = new KitSwitch(panel);
    wifi->setObjectName(QStringLiteral("wifiOnlySwitch"));
    wifi->setAccessibleName(QStringLiteral("Download on Wi-Fi only"));
    // Set before the signal is connected, so showing the stored setting neither ticks nor writes
    // it back.
    wifi->setChecked(DownloadService::instance().wifiOnly());
    QObject::connect(wifi, &QAbstractButton::toggled, sheet, [](bool on) {
        Haptics::selection();
        // This is the queue's own setting and does not wait for the start button: it stays changed
        // even when the student then picks "Not now".
        startTask(QStringLiteral("video download wifi only"), DownloadService::instance().setWifiOnly(on));
    });
    panelRow->addWidget(wifi);
    column->addWidget(panel);
    column->addWidget(vvp::text(QStringLiteral("Quality"), vvp::muted(&AppTokens::caption), sheet));
    // Shared, because the start button, the rows and the refresh closure all use the same index
    // after this function has returned.
    auto selected = std::make_shared<int>(vdr::initialPick(options));
    // Made before the rows because the refresh closure needs it, but added to the column after
    // them, so it stands below. Its label is empty until the first refresh. The index is read when
    // the button is pressed, so the latest pick counts.
    auto* start = videoDownloadButton(CtaButton::Kind::accent, {}, QStringLiteral("download"), [sheet, selected] {
        Haptics::medium();
        Overlays::close(sheet, *selected);
    }, sheet, QStringLiteral("startDownloadButton"), 48);
    QList<QualityRow*> rows;
    // The rows' closures need the refresh function before the list of rows is complete. They hold
    // this shared slot, and it is filled once the loop has ended.
    auto refresh = std::make_shared<std::function<void()>>();
    for (int i = 0; i < options.size(); ++i) {
        auto* row = new QualityRow(options[i], i == *selected, [selected, refresh, i] {
            Haptics::selection();
            *selected = i;
            (*refresh)();
        }, sheet);
        row->setObjectName(QStringLiteral("quality_%1").arg(i));
        rows.append(row);
        column->addWidget(row);
    }
    *refresh = [rows, selected, start, options] {
        // Sets each row anew from the one index, so exactly the chosen row is marked and the
        // earlier one is cleared.
        for (int i = 0; i < rows.size(); ++i) rows[i]->setSelected(i == *selected);
        const auto& o = options.value(*selected);
        // A size of "120 MB" gives "Download · ~120 MB". An option without a size gets the plain
        // label, as does an index outside the list, for which value() returns an empty option.
        start->setLabel(o.size.isEmpty() ? QStringLiteral("Start download") : QStringLiteral("Download · ~") + o.size);
        start->setAccessibleName(start->label());
    };
    (*refresh)();
    column->addWidget(start);
    // Passes no index, unlike the start button.
    column->addWidget(videoDownloadButton(CtaButton::Kind::link, QStringLiteral("Not now"), {}, [sheet] { Overlays::close(sheet); }, sheet));
    return sheet;
}

namespace {

// One lecture once its key, names and offered renditions are known. The queue and the sheets
// fall back to the topic for an untitled lecture; the queued note quotes its own title only.
struct SingleDownload {
    // Three titles because an untitled lecture reads differently in each place: title goes to the
    // quality sheet and the queue, removeTitle to the removal sheet, queuedTitle to the note.
    QString titleId, title, removeTitle, queuedTitle, topicId, categoryId, subcategoryId;
    // The index returned by the quality sheet points into this list, so it must not be reordered
    // while the sheet is open.
    QList<vdr::QualityOption> options;
};

// The copy on the device is offered for removal, one on its way opens the manager, else the
// quality sheet asks and the chosen rendition is queued.
QCoro::Task<bool> enqueueSingle(QWidget* context, SingleDownload d) {
    // The order of the checks matters: a copy on the device or a running download is dealt with
    // before the sources are looked at, so a lecture whose sources have gone can still be removed.
    // The result is true after a removal as well as after queueing, so it means that something
    // changed, not that a download began.
    QPointer<QWidget> guard(context);
    if (d.titleId.isEmpty()) {
        videoDownloadToast(context, QStringLiteral("Cannot identify this video to download."));
        co_return false;
    }
    // Without a store the two state checks are skipped and the flow goes straight on to the
    // sources.
    auto* store = AppScope::find<VideoCategoryStore>(context);
    if (store && store->isVideoDownloadedCached(d.titleId)) {
        auto removed = videoDownloadRemove(context, d.titleId, d.removeTitle);
        co_return co_await std::move(removed);
    }
    if (store && store->isDownloading(d.titleId)) {
        auto manager = showDownloadManager(context);
        co_await std::move(manager);
        // Opening the manager queues nothing, hence false.
        co_return false;
    }
    if (d.options.isEmpty()) {
        videoDownloadToast(context, QStringLiteral("This video has no offline-friendly source. Stream it online."));
        co_return false;
    }
    Haptics::selection();
    auto shown = Overlays::showSheet(context, qualitySheet(d.options, d.title));
    const QVariant chosen = co_await std::move(shown);
    // Tests for a value and not for a true one, because the first quality has index 0 and toBool()
    // would turn that choice into a cancel.
    if (!guard || !chosen.isValid() || chosen.isNull()) co_return false;
    const auto option = d.options.value(chosen.toInt());
    // Looked up again, since the pointer found before the sheet opened may no longer be good after
    // the wait.
    if (auto* live = AppScope::find<VideoCategoryStore>(guard)) live->startDownload(d.titleId);
    DownloadService::instance().enqueue(d.titleId, option.url, option.quality, d.title, d.topicId, d.categoryId, d.subcategoryId);
    videoQueuedToast(guard, d.queuedTitle);
    co_return true;
}

}  // namespace

QCoro::Task<bool> enqueueVideoDownload(QWidget* context, VideoTopicModel lecture, QString categoryId, QString subcategoryId) {
    SingleDownload d;
    d.titleId = vdr::resolveTitleId(lecture);
    // The topic stands in only when the title is missing; a title that is present but empty stays
    // empty.
    d.title = lecture.title.value_or(lecture.topic.value_or(QString()));
    d.queuedTitle = lecture.title.value_or(QString());
    // Keeps the removal sheet from showing no name when neither a title nor a topic has any text.
    d.removeTitle = d.title.isEmpty() ? QStringLiteral("this video") : d.title;
    d.topicId = lecture.topicId.value_or(QString());
    // The caller's category wins, and the lecture's own is used only when the caller's is empty.
    // The subcategory follows the same rule.
    d.categoryId = categoryId.isEmpty() ? lecture.categoryId.value_or(QString()) : categoryId;
    d.subcategoryId = subcategoryId.isEmpty() ? lecture.subcategoryId.value_or(QString()) : subcategoryId;
    d.options = vdr::resolveQualities(lecture);
    auto run = enqueueSingle(context, std::move(d));
    co_return co_await std::move(run);
}

// The player's way into the same flow: the key, names and ids come from its inputs instead of a
// catalogue lecture, and the one title serves all three uses.
QCoro::Task<bool> enqueueVideoDownloadRaw(QWidget* context, VideoPlayerInputs inputs) {
    SingleDownload d;
    d.titleId = inputs.lectureKey();
    d.title = d.removeTitle = d.queuedTitle = inputs.title;
    d.topicId = inputs.topicId.value_or(QString());
    d.categoryId = inputs.categoryId.value_or(QString());
    d.subcategoryId = inputs.subcategoryId.value_or(QString());
    // The HLS address is preferred, with the plain video address as the fallback; playerQualities
    // gets it beside the two lists.
    const QString stream = inputs.hlsUrl.isEmpty() ? inputs.videoUrl : inputs.hlsUrl;
    d.options = vdr::playerQualities(inputs.downloadList, inputs.qualityList, stream);
    auto run = enqueueSingle(context, std::move(d));
    co_return co_await std::move(run);
}

// Returns how many lectures were queued, with 0 for an empty list, no usable source, a refusal or
// nothing new.
QCoro::Task<int> enqueueMultipleVideos(QWidget* context, QList<VideoTopicModel> lectures) {
    QPointer<QWidget> guard(context);
    if (lectures.isEmpty()) co_return 0;
    int usable = 0;
    // Counts lectures with a source, including those already on the device, so the sheet's number
    // can be higher than the result. Of five lectures, one without a source and one already
    // downloaded, the button says "Queue 4" and the note then says "3 videos".
    for (const auto& l : lectures) usable += vdr::resolveQualities(l).isEmpty() ? 0 : 1;
    if (usable == 0) {
        videoDownloadToast(context, QStringLiteral("None of the selected videos have an offline-friendly source."));
        co_return 0;
    }
    auto* confirm = new QWidget();
    confirm->setObjectName(QStringLiteral("bulkConfirmSheet"));
    auto* column = videoDownloadSheetColumn(confirm, vdr::bulkTitle(usable), {}, QStringLiteral("download"));
    column->addWidget(vvp::text(QStringLiteral("Each video will use the recommended quality (540p when available). Downloads run one at a "
                                               "time and resume if your connection drops. Anything already on the device will be skipped."),
                                vvp::muted(&AppTokens::body), confirm, 4));
    // "Cancel" takes one part of the width, "Queue n" two.
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(Space::s12);
    // The bulk confirmation's two buttons stand 46 high, a touch taller than the sheets' others.
    auto* cancel = videoDownloadButton(CtaButton::Kind::outline, QStringLiteral("Cancel"), {}, [confirm] { Overlays::close(confirm, false); },
                                       confirm, QStringLiteral("cancelBulkButton"), 46);
    auto* queue = videoDownloadButton(CtaButton::Kind::accent, QStringLiteral("Queue ") + QString::number(usable), QStringLiteral("download"),
                                      [confirm] {
                                          Haptics::medium();
                                          Overlays::close(confirm, true);
                                      }, confirm, QStringLiteral("confirmBulkButton"), 46);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(queue, 2);
    column->addLayout(buttons);
    auto asked = videoDownloadConfirm(context, confirm);
    if (!co_await std::move(asked) || !guard) co_return 0;
    // Found after the confirmation, and nothing below waits, so the pointer is used within one
    // uninterrupted run.
    auto* store = AppScope::find<VideoCategoryStore>(guard);
    QList<QVariantMap> maps;
    for (const auto& l : lectures) {
        const QString id = vdr::resolveTitleId(l);
        if (id.isEmpty()) continue;
        // The texts "null" and "undefined" count as no real id for the downloaded check, so such a
        // lecture is not skipped as already on the device. The running-download check still
        // applies to it.
        const bool valid = id != QLatin1String("null") && id != QLatin1String("undefined");
        if (store && ((valid && store->isVideoDownloadedCached(id)) || store->isDownloading(id))) continue;
        const auto options = vdr::resolveQualities(l);
        if (options.isEmpty()) continue;
        // The list is known to hold at least one option here, so the picked index has something to
        // point at.
        const auto& option = options[vdr::bulkPick(options)];
        if (store) store->startDownload(id);
        QVariantMap map{{QStringLiteral("titleId"), id},
                        {QStringLiteral("url"), option.url},
                        {QStringLiteral("quality"), option.quality},
                        {QStringLiteral("title"), l.title.value_or(l.topic.value_or(QString()))}};
        // Missing and empty ids are both left out of the map instead of being stored as empty
        // text. A non-empty value_or result also proves that the optional is set, so reading it
        // with * is valid. The key for the subcategory is spelled with a capital C.
        if (!l.topicId.value_or(QString()).isEmpty()) map.insert(QStringLiteral("topicId"), *l.topicId);
        if (!l.categoryId.value_or(QString()).isEmpty()) map.insert(QStringLiteral("categoryId"), *l.categoryId);
        if (!l.subcategoryId.value_or(QString()).isEmpty()) map.insert(QStringLiteral("subCategoryId"), *l.subcategoryId);
        maps.append(map);
    }
    // Reached when each lecture was skipped in the loop, so the service is not called with an
    // empty list.
    if (maps.isEmpty()) {
        videoDownloadToast(guard, QStringLiteral("Nothing new to queue — already downloaded."));
        co_return 0;
    }
    // The whole batch goes over in one call after the loop, and the note counts the maps, not the
    // lectures selected.
    DownloadService::instance().enqueueMultiple(maps);
    videoQueuedToast(guard, QStringLiteral("%1 videos").arg(maps.size()), true);
    co_return int(maps.size());
}

QWidget* downloadManagerSheet() { return new DownloadManagerSheet(DownloadService::instance()); }

// Finishes when the sheet's task does, so a caller can await the manager; enqueueSingle does this
// before it returns.
QCoro::Task<void> showDownloadManager(QWidget* context) {
    auto shown = Overlays::showSheet(context, downloadManagerSheet());
    co_await std::move(shown);
}

QWidget* playerDownloadButton(const VideoPlayerInputs& inputs, QWidget* parent) { return new PlayerDownloadControl(inputs, parent); }

// Connects the catalogue's hook points to the functions here. The object is newly allocated and no
// pointer to it is kept, so the caller decides how long it lives.
VideoCatalogueHooks* filledHooks() {
    auto* hooks = new VideoCatalogueHooks();
    hooks->downloadChip = [](const VideoTopicModel& lecture, const QString& categoryId, const QString& subcategoryId, QWidget* parent) -> QWidget* {
        return new VideoDownloadActionChip(lecture, categoryId, subcategoryId, parent);
    };
    hooks->showDownloadManager = [](QWidget* context) { return showDownloadManager(context); };
    // This lambda is itself a coroutine. It captures nothing and takes the set by value, so what
    // it needs after a wait lies in the coroutine's frame and not in the lambda object.
    hooks->openSmartReview = [](QWidget* context, VideoReviewDueSet set, int clipSeconds) -> QCoro::Task<void> {
        Navigator* nav = context ? Navigator::of(context) : nullptr;
        // A null context, or one without a navigator, ends the call without opening a page.
        if (!nav) co_return;
        // The page is built inside the closure, not here, so the closure carries its own copies of
        // the set and the clip length.
        auto route = std::make_shared<PageRoute>(RouteTransition::platform, RouteSettings{QStringLiteral("smartreview"), {}}, [set, clipSeconds] {
            return new SmartReviewPlayer(set, clipSeconds, video_player_services::backendFactory());
        });
        auto pushed = nav->push(route);
        co_await std::move(pushed);
    };
    hooks->enqueueMultipleVideos = [](QWidget* context, QList<VideoTopicModel> lectures) {
        return enqueueMultipleVideos(context, std::move(lectures));
    };
    return hooks;
}

}  // namespace video_download_hooks
