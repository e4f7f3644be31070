/*
 * Shows the download service's tasks in sections by state, with controls to cancel, retry, wipe
 * everything and restrict downloads to Wi-Fi. The sheet keeps no task list of its own: service
 * signals, a one-second timer and its own buttons all lead to one rebuild, which drops the rows
 * and makes them again from the service. The storage figures are the exception, being read
 * asynchronously, cached in the sheet and refreshed on first show, after a completed download and
 * after a wipe. Work that outlasts a tap runs in coroutines that hold guarded pointers, because
 * the sheet may close while they wait.
 */
#include "app/modules/video_player/view/download_manager_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/wording.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/services/downloads/download_service.h"
#include "app/shell/overlays.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/sheet_parts.h"

namespace {

namespace dmv = video_view_parts;
using sheet_parts::CtaButton;
constexpr qint64 kDownloadSheetMegabyte = 1024 * 1024;
constexpr double kDownloadSheetOpenShare = 0.6;
constexpr double kDownloadSheetLowestShare = 0.3;
constexpr double kDownloadSheetHighestShare = 0.9;
constexpr double kDownloadSheetCornerRadius = 28;
constexpr double kDownloadSheetBackdrop = 0.55;
constexpr int kQueuePlaceSide = 24;

// The spoken name falls back to the label. Icon-only buttons pass an empty label, so they need the
// accessible text or a screen reader would have nothing to read.
CtaButton* downloadManagerButton(CtaButton::Kind kind, const QString& label, const QString& icon, std::function<void()> onTap,
                                 QWidget* parent, const QString& name, const QString& accessible = {}) {
    auto* button = new CtaButton(kind, label, icon, std::move(onTap), 32, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible.isEmpty() ? label : accessible);
    return button;
}

// A bar of `percent` in the accent colour on the border colour, with rounded ends.
QWidget* downloadManagerBar(int percent, QWidget* parent) {
    auto* track = dmv::tintedBox(&AppTokens::border, 0.6, 0.0, 3, parent);
    track->setFixedHeight(6);
    auto* line = new QHBoxLayout(track);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // The percentage becomes a pair of stretch factors in one row: 37 gives the fill 37 parts and
    // the empty rest 63. Values outside 0 to 100 are clamped, so neither factor can be negative.
    // At 0 the fill is left out, and at 100 the rest is, because a zero factor would not by itself
    // make an item vanish.
    const int done = qBound(0, percent, 100);
    if (done > 0) line->addWidget(dmv::tintedBox(&AppTokens::accent, 1.0, 0.0, 3, track), done);
    if (done < 100) line->addStretch(100 - done);
    return track;
}

// A tinted row panel: `tone` at a low fill with a faint edge.
QWidget* downloadManagerPanel(VideoTone tone, QWidget* parent, const QString& name, double fill = 0.06, double radius = 10) {
    auto* panel = dmv::tintedBox(tone, fill, 0.15, radius, parent);
    panel->setObjectName(name);
    return panel;
}

}  // namespace

// Builds the fixed frame once: handle, header with the Wi-Fi switch, and a scroll area whose
// layout is the only part that rebuild() refills. The service is held by reference and must
// outlive the sheet.
DownloadManagerSheet::DownloadManagerSheet(DownloadService& service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("downloadManagerSheet"));
    // It opens at 60 % of the window and its top edge drags it between 30 % and 90 %, over a
    // darker backdrop than the kit's sheets, with more rounded top corners.
    kit_host::setDraggableSheetHeight(this, kDownloadSheetOpenShare, kDownloadSheetLowestShare, kDownloadSheetHighestShare);
    setProperty(kit_host::kSheetCornerRadiusProperty, kDownloadSheetCornerRadius);
    setProperty(kit_host::kBackdropOpacityProperty, kDownloadSheetBackdrop);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Space::s24, 0, Space::s24, Space::s16);
    outer->setSpacing(0);
    outer->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    outer->addSpacing(Space::s16);
    auto* header = new QHBoxLayout();
    header->setSpacing(Space::s6);
    auto* heading = dmv::text(QStringLiteral("Downloads"), &AppTokens::titleLg, this);
    heading->setObjectName(QStringLiteral("downloadsHeading"));
    header->addWidget(heading, 1);
    auto* wifiIcon = new KitIconView(QStringLiteral("wifi"), 18, &AppTokens::muted, this);
    header->addWidget(wifiIcon);
    auto* wifiLabel = dmv::text(QStringLiteral("WiFi only"), dmv::muted(&AppTokens::caption), this);
    header->addWidget(wifiLabel);
    // Icon and label take the accent colour while the setting is on.
    auto tintWifi = [wifiIcon, wifiLabel](bool on) {
        wifiIcon->setColor(on ? &AppTokens::accent : &AppTokens::muted);
        wifiLabel->setStyleFor(on ? dmv::in(&AppTokens::caption, &AppTokens::accent) : dmv::muted(&AppTokens::caption));
    };
    // The starting colour is set by hand, because the toggled signal that normally drives it is
    // not connected yet.
    tintWifi(service_.wifiOnly());
    wifi_ = new KitSwitch(this);
    wifi_->setObjectName(QStringLiteral("wifiOnlySwitch"));
    wifi_->setAccessibleName(QStringLiteral("Download on Wi-Fi only"));
    // The stored value is put in before the signal is connected; the other way round, merely
    // opening the sheet with the setting on would write it back to the service.
    wifi_->setChecked(service_.wifiOnly());
    connect(wifi_, &QAbstractButton::toggled, this, [this, tintWifi](bool on) {
        tintWifi(on);
        QPointer<DownloadManagerSheet> self(this);
        // This coroutine lambda captures nothing and takes its values as parameters. Parameters
        // are copied into the coroutine's frame, while captures would live in the temporary lambda
        // object and be gone once the first suspension returned.
        startTask(QStringLiteral("download manager wifi only"), [](QPointer<DownloadManagerSheet> sheet, bool value) -> QCoro::Task<void> {
            DownloadService* service = sheet ? &sheet->service_ : nullptr;
            if (!service) co_return;
            auto set = service->setWifiOnly(value);
            co_await std::move(set);
            // The pointer is tested again because the sheet may have closed while the setting was
            // being saved.
            if (sheet) sheet->rebuild();
        }(self, on));
    });
    header->addWidget(wifi_);
    outer->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    // The layout is installed on the scrolled widget, so list_->parentWidget() returns that
    // widget; the row builders use it as the parent of what they create.
    list_ = new QVBoxLayout(body);
    list_->setContentsMargins(0, Space::s8, 0, Space::s24);
    list_->setSpacing(Space::s6);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
    // The timer is only prepared here and starts with the first show. As a child of the sheet it
    // is destroyed with it, which ends the ticking.
    ticker_ = new QTimer(this);
    ticker_->setInterval(1000);
    connect(ticker_, &QTimer::timeout, this, &DownloadManagerSheet::rebuild);
    connect(&service_, &DownloadService::updates, this, &DownloadManagerSheet::rebuild);
    connect(&service_, &DownloadService::queueChanges, this, &DownloadManagerSheet::rebuild);
    // A finished download changes the space used as well as the lists, so this signal also reads
    // the storage figures again. The immediate rebuild moves the row without waiting for that
    // read.
    connect(&service_, &DownloadService::completed, this, [this] {
        rebuild();
        startLoadingStorageInfo();
    });
    // This first fill happens before any storage figures exist, so it shows the tasks without the
    // storage panel.
    rebuild();
}

void DownloadManagerSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later show events must not start another storage read; the timer is already running by then.
    if (started_) return;
    started_ = true;
    ticker_->start();
    startLoadingStorageInfo();
}

// Reads the figures, then swaps them into storage_ and rebuilds so that the panel shows them. If
// the sheet is gone when the answer arrives, the answer is dropped before any member is touched.
// The old figures stay on view until then.
QCoro::Task<void> DownloadManagerSheet::loadStorageInfo() {
    QPointer<DownloadManagerSheet> self(this);
    auto info = service_.getStorageInfo();
    QVariantMap figures = co_await std::move(info);
    if (!self) co_return;
    storage_ = std::move(figures);
    rebuild();
}

// Starts the read without waiting for it, for callers that are not coroutines. The wipe awaits
// loadStorageInfo() directly instead, because its next step depends on the new figures.
void DownloadManagerSheet::startLoadingStorageInfo() { startTask(QStringLiteral("download manager storage"), loadStorageInfo()); }

void DownloadManagerSheet::rebuild() {
    // The lists are short (one task per lecture), so each rebuild starts from the service.
    clearLayout(list_, DroppedWidgets::hideThenDeleteLater);
    const QList<DownloadTask> tasks = service_.allTasks();
    const std::optional<QString> activeId = service_.activeTitleId();
    QList<DownloadTask> active, queued, failed, done;
    for (const DownloadTask& t : tasks) {
        // A downloading task counts as active only if the service also names it as the active one;
        // with no active id the comparison is false. A downloading task that fails this test
        // matches none of the later branches and gets no row.
        if (t.status == DownloadStatus::downloading && activeId == t.titleId) active << t;
        else if (t.status == DownloadStatus::queued) queued << t;
        else if (t.status == DownloadStatus::failed) failed << t;
        else if (t.status == DownloadStatus::completed) done << t;
    }
    // An empty map means that no figures have arrived yet, so the panel is left out rather than
    // shown with zeros.
    if (!storage_.isEmpty()) list_->addWidget(storagePanel(!done.isEmpty()));
    if (!active.isEmpty()) {
        addSectionTitle(QStringLiteral("Downloading"));
        list_->addWidget(activeTile(active.first()));
    }
    if (!queued.isEmpty()) {
        addSectionTitle(QStringLiteral("In Queue (%1)").arg(queued.size()));
        // Places count along the service's queue, from 1.
        const QList<DownloadTask> order = service_.queuedTasks();
        for (const DownloadTask& t : queued) {
            int place = 0;
            for (int i = 0; i < order.size(); ++i)
                if (order[i].titleId == t.titleId) place = i + 1;
            list_->addWidget(queuedTile(t, place));
        }
    }
    if (!failed.isEmpty()) {
        addSectionTitle(QStringLiteral("Failed"));
        for (const DownloadTask& t : failed) list_->addWidget(failedTile(t));
    }
    if (!done.isEmpty()) {
        addSectionTitle(QStringLiteral("Completed (%1)").arg(done.size()));
        for (const DownloadTask& t : done) list_->addWidget(completedTile(t));
    }
    // The test is on the service's whole list, not on the sections, so a task that falls into no
    // section still keeps this message away.
    if (tasks.isEmpty()) {
        auto* empty = dmv::emptyState(QStringLiteral("download_done"), &AppTokens::muted, QStringLiteral("No downloads yet"),
                                      QStringLiteral("Downloaded videos will appear here. Tap the cloud icon on any lecture to start."),
                                      list_->parentWidget());
        empty->setObjectName(QStringLiteral("downloadsEmpty"));
        list_->addWidget(empty);
    }
    // The stretch gathers the spare height below the rows. It has to come last, so it is added
    // again after each refill.
    list_->addStretch(1);
}

// The overline in mid grey, its letters spaced a little tighter than the kit's.
void DownloadManagerSheet::addSectionTitle(const QString& text) {
    const KitText::StyleFor style = [](const QObject* c) {
        TextStyle s = AppTokens::overline(c).withColor(AppTokens::muted(c));
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        return s;
    };
    auto* title = dmv::text(text, style, list_->parentWidget());
    title->setObjectName(QStringLiteral("downloadSection"));
    title->setAccessibleName(text);
    list_->addWidget(title);
}

// Both figures come from the cached map, where a missing key reads as 0 or as empty text. The
// panel therefore depends on the last finished read and can lag behind the task lists for a
// moment.
QWidget* DownloadManagerSheet::storagePanel(bool anyCompleted) {
    QWidget* body = list_->parentWidget();
    auto* panel = downloadManagerPanel(&AppTokens::muted, body, QStringLiteral("storagePanel"), 0.08);
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    line->addWidget(new KitIconView(QStringLiteral("storage"), 18, &AppTokens::muted, panel));
    const int count = storage_.value(QStringLiteral("fileCount")).toInt();
    // The summary rounds to whole megabytes, so a few small files would read "0 MB used": below
    // a megabyte the exact size is shown instead.
    const qint64 bytes = storage_.value(QStringLiteral("totalBytes")).toLongLong();
    // For example, 512000 bytes is under 1048576 and is worded from the exact count, while 5242880
    // uses the service's own summary. A total of 0 also uses the summary.
    const QString used = bytes > 0 && bytes < kDownloadSheetMegabyte ? Wording::size(bytes) : storage_.value(QStringLiteral("formatted")).toString();
    auto* figures = dmv::text(QStringLiteral("%1 videos • %2 used").arg(count).arg(used),
                              &AppTokens::body, panel, 1);
    figures->setObjectName(QStringLiteral("storageText"));
    line->addWidget(figures, 1);
    // Either sign is enough to offer the wipe: a completed task in the list, or a file counted in
    // storage. The two come from different reads and need not agree.
    if (anyCompleted || count >= 1)
        line->addWidget(downloadManagerButton(CtaButton::Kind::dangerLink, QStringLiteral("Clear all"), {}, [this] { askDeleteAll(); }, panel,
                                              QStringLiteral("clearAllButton"), QStringLiteral("Delete every offline video")));
    return panel;
}

// Builds the confirmation as a widget without a parent and hands it to the overlays at the end.
// Cancel only closes it; Delete All runs the wipe and then closes it.
void DownloadManagerSheet::askDeleteAll() {
    auto* dialog = new QWidget();
    dialog->setObjectName(QStringLiteral("deleteAllDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s16);
    column->addWidget(dmv::text(QStringLiteral("Delete All Downloads?"), &AppTokens::titleSm, dialog));
    // The amount is the cached one from the last read, with "0 MB" standing in when there is no
    // text.
    const QString freed = storage_.value(QStringLiteral("formatted")).toString();
    column->addWidget(dmv::text(QStringLiteral("This will remove all offline videos and free up ") + (freed.isEmpty() ? QStringLiteral("0 MB") : freed) +
                                    QStringLiteral(" of storage."),
                                &AppTokens::body, dialog, 3));
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(downloadManagerButton(CtaButton::Kind::outline, QStringLiteral("Cancel"), {}, [dialog] { Overlays::close(dialog, false); },
                                         dialog, QStringLiteral("cancelDeleteAllButton")));
    // The dialog stays open over the wipe and closes once the storage figures read it.
    QPointer<DownloadManagerSheet> self(this);
    QPointer<QWidget> open(dialog);
    row->addWidget(downloadManagerButton(CtaButton::Kind::danger, QStringLiteral("Delete All"), {}, [self, open] {
        startTask(QStringLiteral("download manager delete all"), [](QPointer<DownloadManagerSheet> sheet, QPointer<QWidget> asked) -> QCoro::Task<void> {
            if (!sheet) co_return;
            // The order matters: the files go first, then the figures are read, then the dialog
            // closes. Reading earlier would cache the space used before the wipe and show it
            // behind the closing dialog.
            auto wipe = sheet->service_.deleteAllDownloads();
            co_await std::move(wipe);
            if (sheet) {
                auto figures = sheet->loadStorageInfo();
                co_await std::move(figures);
            }
            if (asked) Overlays::close(asked, true);
            if (sheet) sheet->rebuild();
        }(self, open));
    }, dialog, QStringLiteral("confirmDeleteAllButton")));
    column->addLayout(row);
    startTask(QStringLiteral("download manager delete all dialog"), [](QPointer<DownloadManagerSheet> sheet, QWidget* content) -> QCoro::Task<void> {
        // Until it is shown, the dialog has no parent to delete it, so this early exit has to do
        // so itself.
        if (!sheet) {
            delete content;
            co_return;
        }
        auto shown = Overlays::showDialog(sheet, content);
        co_await std::move(shown);
    }(self, dialog));
}

// Shows the one running download with its bar, percentage and sizes. A task without a title is
// shown by its id, as in the other tiles.
QWidget* DownloadManagerSheet::activeTile(const DownloadTask& task) {
    QWidget* body = list_->parentWidget();
    auto* panel = downloadManagerPanel(&AppTokens::accent, body, QStringLiteral("activeTile"), 0.04, 12);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    auto* top = new QHBoxLayout();
    top->addWidget(dmv::text(task.title.isEmpty() ? task.titleId : task.title, &AppTokens::titleSm, panel, 2), 1);
    // The id is copied for the handler because task refers to a list local to rebuild(), which no
    // longer exists when the button is tapped.
    const QString id = task.titleId;
    // Unlike the queued tile, this handler does not rebuild; the row follows the next service
    // signal or timer tick.
    top->addWidget(downloadManagerButton(CtaButton::Kind::ghost, {}, QStringLiteral("close"), [this, id] { service_.cancel(id); }, panel,
                                         QStringLiteral("cancel_") + id, QStringLiteral("Cancel the download of ") + task.title));
    column->addLayout(top);
    column->addWidget(downloadManagerBar(task.progressPercent(), panel));
    auto* bottom = new QHBoxLayout();
    // The number is filled in first, so 42 turns "%1%" into "42%". The two sizes then go in with a
    // single call, which replaces both markers in one pass and does not search the inserted text
    // for further markers.
    auto* sizes = dmv::text(QStringLiteral("%1% • %2 / %3").arg(task.progressPercent()).arg(task.downloadedSizeFormatted(), task.fileSizeFormatted()),
                            dmv::muted(&AppTokens::caption), panel, 1);
    sizes->setObjectName(QStringLiteral("taskState_") + id);
    bottom->addWidget(sizes, 1);
    bottom->addWidget(dmv::text(task.quality, dmv::in(&AppTokens::caption, &AppTokens::accent), panel, 1));
    column->addLayout(bottom);
    return panel;
}

// The place is worked out by rebuild() and only displayed here, so it is right just until the
// queue next changes; the rebuild that follows makes a new tile.
QWidget* DownloadManagerSheet::queuedTile(const DownloadTask& task, int place) {
    QWidget* body = list_->parentWidget();
    auto* panel = downloadManagerPanel(&AppTokens::muted, body, QStringLiteral("queuedTile"), 0.08);
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(Space::s12, Space::s6, Space::s6, Space::s6);
    // A 24 × 24 square badge with the place, however many digits it has.
    auto* badge = dmv::tintedBox(&AppTokens::muted, 0.16, 0.0, 6, panel);
    badge->setObjectName(QStringLiteral("queuePlace"));
    badge->setAccessibleName(QString::number(place));
    badge->setFixedSize(kQueuePlaceSide, kQueuePlaceSide);
    auto* placeLine = new QHBoxLayout(badge);
    placeLine->setContentsMargins(0, 0, 0, 0);
    placeLine->addWidget(dmv::text(QString::number(place), dmv::muted(&AppTokens::caption), badge, 1), 0, Qt::AlignCenter);
    line->addWidget(badge);
    auto* title = dmv::text(task.title.isEmpty() ? task.titleId : task.title, &AppTokens::body, panel, 2);
    title->setObjectName(QStringLiteral("taskState_") + task.titleId);
    line->addWidget(title, 1);
    const QString id = task.titleId;
    line->addWidget(downloadManagerButton(CtaButton::Kind::ghost, {}, QStringLiteral("close"), [this, id] {
        service_.cancel(id);
        // Rebuilding at once renumbers the remaining places without waiting for a signal or the
        // next tick.
        rebuild();
    }, panel, QStringLiteral("cancel_") + id, QStringLiteral("Remove from the queue: ") + task.title));
    return panel;
}

QWidget* DownloadManagerSheet::failedTile(const DownloadTask& task) {
    QWidget* body = list_->parentWidget();
    auto* panel = downloadManagerPanel(&AppTokens::danger, body, QStringLiteral("failedTile"));
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(Space::s12, Space::s8, Space::s8, Space::s8);
    line->addWidget(new KitIconView(QStringLiteral("error"), 18, &AppTokens::danger, panel), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->addWidget(dmv::text(task.title.isEmpty() ? task.titleId : task.title, &AppTokens::body, panel, 2));
    // A missing error and an empty one both give the general text. The dereference is reached only
    // when the error exists and is not empty.
    auto* why = dmv::text(task.error.value_or(QString()).isEmpty() ? QStringLiteral("Download failed") : *task.error,
                          dmv::in(&AppTokens::caption, &AppTokens::danger), panel, 3);
    why->setObjectName(QStringLiteral("taskState_") + task.titleId);
    texts->addWidget(why);
    line->addLayout(texts, 1);
    // The whole task is copied because a retry needs most of its fields, not just the id. They are
    // passed back unchanged, so the new attempt keeps the same address, quality and topic.
    const DownloadTask again = task;
    line->addWidget(downloadManagerButton(CtaButton::Kind::primary, QStringLiteral("Retry"), {}, [this, again] {
        service_.enqueue(again.titleId, again.url, again.quality, again.title, again.topicId, again.categoryId, again.subCategoryId);
        rebuild();
    }, panel, QStringLiteral("retry_") + task.titleId, QStringLiteral("Retry the download of ") + task.title));
    return panel;
}

// A finished row has no button of its own; in this sheet, offline videos are removed only all
// together, through the storage panel.
QWidget* DownloadManagerSheet::completedTile(const DownloadTask& task) {
    QWidget* body = list_->parentWidget();
    auto* panel = downloadManagerPanel(&AppTokens::success, body, QStringLiteral("completedTile"));
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    line->addWidget(new KitIconView(QStringLiteral("check_circle"), 18, &AppTokens::success, panel));
    auto* title = dmv::text(task.title.isEmpty() ? task.titleId : task.title, &AppTokens::body, panel, 2);
    title->setObjectName(QStringLiteral("taskState_") + task.titleId);
    line->addWidget(title, 1);
    line->addWidget(dmv::text(task.fileSizeFormatted(), dmv::muted(&AppTokens::caption), panel, 1));
    return panel;
}
