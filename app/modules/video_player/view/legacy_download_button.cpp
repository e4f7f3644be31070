#include "app/modules/video_player/view/legacy_download_button.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/legacy_video_sizes.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/modules/video_player/view/legacy_quality_chip.h"
#include "app/modules/video_player/view/video_player_services.h"
#include "app/services/downloads/download_service.h"
#include "app/services/storage/db_helper.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/helpers/theme_manager.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/sheet_parts.h"

namespace {

namespace ldv = video_view_parts;
using sheet_parts::CtaButton;

CtaButton* legacyDownloadCta(CtaButton::Kind kind, const QString& label, std::function<void()> onTap, QWidget* parent, const QString& name) {
    auto* button = new CtaButton(kind, label, {}, std::move(onTap), 40, parent);
    button->setObjectName(name);
    button->setAccessibleName(label);
    return button;
}

// The dialog's actions are filled in fixed colours, the same in both themes: "Download" in
// #0048D0 and "Delete" in pure red (#FF0000).
QColor legacyDownloadBlue(const QObject*) { return ThemeManager::reportMQ(); }
QColor legacyDeleteRed(const QObject*) { return ThemeManager::redText(); }

// The room between the rendition chips, across and down.
constexpr double kLegacyChipSpacing = 16.5;

// The dialog's body: one chip per rendition with its size above it, wrapping; the chosen one
// (`selected`, kept by the entry between openings) filled, and a tap on another tells `onPick`.
// "Delete" is there only while the lecture plays from its offline copy (`onDelete` given); it asks
// on top of this dialog.
QWidget* legacyQualityDialog(const QList<legacy_download_options::Option>& options, int selected, std::function<void(int)> onPick,
                             std::function<void(QWidget* dialog)> onDelete) {
    auto* dialog = new QWidget();
    dialog->setObjectName(QStringLiteral("legacyDownloadDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s16);
    column->addWidget(ldv::text(QStringLiteral("Download this video"), &AppTokens::titleSm, dialog));
    // The wrap stands 15 in from the sides and 10 from its top and bottom.
    auto* inset = new QWidget(dialog);
    auto* insetColumn = new QVBoxLayout(inset);
    insetColumn->setContentsMargins(15, 10, 15, 10);
    auto* chips = new mcq_pallet::FlowBox(kLegacyChipSpacing, kLegacyChipSpacing, inset);
    chips->setObjectName(QStringLiteral("legacyQualityChips"));
    insetColumn->addWidget(chips);
    QList<LegacyQualityChip*> buttons;
    for (int i = 0; i < options.size(); ++i) {
        auto* cellBox = new QWidget(chips);
        auto* cell = new QVBoxLayout(cellBox);
        cell->setContentsMargins(0, 0, 0, 0);
        cell->setSpacing(Space::s4);
        cell->addWidget(ldv::text(options[i].size.trimmed(), ldv::muted(&AppTokens::caption), cellBox, 1), 0, Qt::AlignHCenter);
        auto* chip = new LegacyQualityChip(options[i].label, {}, cellBox);
        chip->setObjectName(QStringLiteral("legacyQuality_%1").arg(i));
        chip->setSelected(i == selected);
        buttons << chip;
        cell->addWidget(chip, 0, Qt::AlignHCenter);
        chips->add(cellBox);
    }
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setOnTap([buttons, onPick, i] {
            onPick(i);
            for (int k = 0; k < buttons.size(); ++k) buttons[k]->setSelected(k == i);
        });
    column->addWidget(inset);
    auto* row = new QHBoxLayout();
    row->setSpacing(Space::s8);
    row->addStretch(1);
    // "Download" first, then "Delete" for a copy already on the device.
    CtaButton* start = legacyDownloadCta(CtaButton::Kind::accent, QStringLiteral("Download"), [dialog] { Overlays::close(dialog, true); },
                                         dialog, QStringLiteral("legacyDownloadStart"));
    start->setFill(&legacyDownloadBlue);
    row->addWidget(start);
    if (onDelete) {
        CtaButton* remove = legacyDownloadCta(CtaButton::Kind::danger, QStringLiteral("Delete"), [dialog, onDelete] { onDelete(dialog); }, dialog,
                                              QStringLiteral("legacyDeleteOffer"));
        remove->setFill(&legacyDeleteRed);
        row->addWidget(remove);
    }
    column->addLayout(row);
    return dialog;
}

}  // namespace

LegacyDownloadButton::LegacyDownloadButton(VideoPlayerInputs inputs, QList<legacy_download_options::Option> options, Streams streams,
                                           QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), options_(std::move(options)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s4);
    // An icon followed by the label, or by the progress ring while the queue works on it; both
    // open the dialog.
    icon_ = new CtaButton(CtaButton::Kind::link, QString(), QStringLiteral("download_for_offline"), [this] { onTap(); }, 40, this);
    icon_->setObjectName(QStringLiteral("downloadIcon"));
    icon_->setIconSize(24);
    line->addWidget(icon_);
    button_ = new CtaButton(CtaButton::Kind::link, QStringLiteral("Download"), QString(), [this] { onTap(); }, 40, this);
    button_->setObjectName(QStringLiteral("downloadButton"));
    button_->setLabelWeight(600);
    line->addWidget(button_);
    // The player plays from the copy on the device whenever there is one, so a copy found now is
    // the one on show.
    offlineAvailable_ = video_player_services::downloadedFile(titleId()).has_value();
    // The first rendition is the one chosen until the student picks another.
    if (!options_.isEmpty()) pick(0);
    refresh();
    if (!streams.isEmpty()) startTask(QStringLiteral("legacy download sizes"), loadSizes(std::move(streams)));
}

// One request at a time, in the renditions' order; an answer after the entry is gone is dropped.
QCoro::Task<void> LegacyDownloadButton::loadSizes(Streams streams) {
    QPointer<LegacyDownloadButton> self(this);
    for (const auto& [rendition, address] : streams) {
        auto asked = legacy_video_sizes::fileSize(address);
        const std::optional<qint64> bytes = co_await std::move(asked);
        if (!self) co_return;
        if (bytes) legacy_download_options::applySize(options_, rendition, legacy_download_options::formatFileSize(*bytes));
    }
}

LegacyDownloadButton::~LegacyDownloadButton() {
    QObject::disconnect(updates_);
    QObject::disconnect(storeWatch_);
}

QString LegacyDownloadButton::titleId() const { return inputs_.titleId.value_or(QString()); }

void LegacyDownloadButton::refresh() {
    auto* store = AppScope::find<VideoCategoryStore>(this);
    // The store's progress moves the ring; it is found once the entry sits in the screen.
    if (store && !storeWatch_)
        storeWatch_ = connect(store, &VideoCategoryStore::changed, this, [this](VideoCategoryStore::Field field) {
            if (field == VideoCategoryStore::Field::downloads) refresh();
        });
    const bool running = store && store->isDownloading(titleId());
    const bool landed = downloaded();
    const QString label = landed ? QStringLiteral("Downloaded") : QStringLiteral("Download");
    // The check is green for any copy on the device; the label is green only for the copy the
    // lecture opened with (one that landed while it plays reads grey beside the green check).
    // Only the copy on show can be deleted from here, so only it names that in the entry.
    const QString accessible = offlineAvailable_ ? QStringLiteral("Delete the offline copy") : label;
    icon_->setIcon(landed ? QStringLiteral("check_circle") : QStringLiteral("download_for_offline"));
    icon_->setInk(landed ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::lectureAccent));
    icon_->setAccessibleName(accessible);
    button_->setLabel(label);
    button_->setInk(offlineAvailable_ ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::lectureGrey));
    button_->setAccessibleName(accessible);
    delete ring_;
    ring_ = nullptr;
    const bool showRing = running && !landed;
    button_->setVisible(!showRing);
    if (showRing) {
        const int percent = store->getDownloadProgress(titleId());
        ring_ = new VideoProgressRing({.size = 32, .stroke = 3, .track = &AppTokens::border, .fill = &AppTokens::lectureAccent,
                                       .textColor = &AppTokens::lectureAccent, .fontSize = 8},
                                      percent / 100.0, QStringLiteral("%1%").arg(percent), {}, this);
        ring_->setObjectName(QStringLiteral("downloadProgressRing"));
        layout()->addWidget(ring_);
    }
}

void LegacyDownloadButton::onTap() {
    auto* store = AppScope::find<VideoCategoryStore>(this);
    if (store && store->isDownloading(titleId())) return;
    askQuality();
}

void LegacyDownloadButton::askQuality() {
    QPointer<LegacyDownloadButton> self(this);
    startTask(QStringLiteral("legacy download dialog"), [](QPointer<LegacyDownloadButton> button, QWidget* dialog) -> QCoro::Task<void> {
        auto shown = Overlays::showDialog(button, dialog);
        const QVariant chosen = co_await std::move(shown);
        if (!button || !chosen.toBool()) co_return;
        button->download(button->downloadLink_, button->downloadQuality_);
    }(self, legacyQualityDialog(options_, selectedIndex_, [self](int i) {
        if (self) self->pick(i);
    // A copy that landed while this screen is open is not the one playing: deleting it is left to
    // the next opening, which plays from it.
    }, offlineAvailable_ ? std::function<void(QWidget*)>([self](QWidget* dialog) {
        if (self) self->askDelete(dialog);
    }) : std::function<void(QWidget*)>())));
}

// A chip chosen in the dialog: its label is the quality asked for, its address the one to fetch
// (the last one stays when the chip has none).
void LegacyDownloadButton::pick(int index) {
    selectedIndex_ = index;
    const legacy_download_options::Option option = options_.value(index);
    downloadQuality_ = option.label;
    if (!option.link.isEmpty()) downloadLink_ = option.link;
}

void LegacyDownloadButton::download(const QString& link, const QString& quality) {
    const QString id = titleId();
    if (link.isEmpty()) {
        qCDebug(lcVideoPlayer).noquote() << "[DL] aborted: empty url";
        return;
    }
    DownloadService& service = DownloadService::instance();
    if (service.isInQueue(id)) {
        qCDebug(lcVideoPlayer).noquote() << "[DL] already in queue: " + id;
        return;
    }
    if (auto* store = AppScope::find<VideoCategoryStore>(this)) store->startDownload(id);
    // One subscription per screen: a new download replaces the last one's.
    QObject::disconnect(updates_);
    updates_ = connect(&service, &DownloadService::updates, this, [this](const DownloadTask& task) { follow(task); });
    service.enqueue(id, link, quality, inputs_.title, inputs_.topicId.value_or(QString()), inputs_.categoryId.value_or(QString()),
                    inputs_.subcategoryId.value_or(QString()));
    refresh();
}

void LegacyDownloadButton::follow(const DownloadTask& task) {
    if (task.titleId != titleId()) return;
    auto* store = AppScope::find<VideoCategoryStore>(this);
    switch (task.status) {
    case DownloadStatus::queued:
    case DownloadStatus::downloading:
        if (store) store->setDownloadProgressThrottled(task.titleId, task.progressPercent());
        return;
    case DownloadStatus::completed:
        if (store) {
            store->setDownloadProgress(task.titleId, 100);
            store->completeDownload(task.titleId);
            store->markDownloaded(task.titleId);
        }
        downloadedNow_ = true;
        break;
    case DownloadStatus::failed:
    case DownloadStatus::paused:
    case DownloadStatus::cancelled:
        if (store) store->cancelDownload(task.titleId);
        break;
    }
    QObject::disconnect(updates_);
    refresh();
}

void LegacyDownloadButton::askDelete(QWidget* downloadDialog) {
    auto* dialog = new QWidget();
    dialog->setObjectName(QStringLiteral("legacyDeleteDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s16);
    column->addWidget(ldv::text(QStringLiteral("Delete Confirmation"), &AppTokens::titleSm, dialog));
    column->addWidget(ldv::text(QStringLiteral("Are you sure you want to delete the offline downloaded video?"), &AppTokens::body, dialog, 3));
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(legacyDownloadCta(CtaButton::Kind::link, QStringLiteral("Cancel"), [dialog] { Overlays::close(dialog, false); }, dialog,
                                     QStringLiteral("legacyDeleteCancel")));
    CtaButton* confirm = legacyDownloadCta(CtaButton::Kind::danger, QStringLiteral("Delete"), [dialog] { Overlays::close(dialog, true); }, dialog,
                                           QStringLiteral("legacyDeleteConfirm"));
    confirm->setFill(&legacyDeleteRed);
    row->addWidget(confirm);
    column->addLayout(row);
    QPointer<LegacyDownloadButton> self(this);
    QPointer<QWidget> below(downloadDialog);
    startTask(QStringLiteral("legacy delete offline copy"), [](QPointer<LegacyDownloadButton> button, QWidget* content,
                                                               QPointer<QWidget> under) -> QCoro::Task<void> {
        auto shown = Overlays::showDialog(button, content);
        const QVariant yes = co_await std::move(shown);
        if (!button || !yes.toBool()) co_return;
        // The confirmation, the download dialog and the player all close.
        if (under) Overlays::close(under);
        const QString id = button->titleId();
        // The file goes only from inside the documents folder; a row pointing elsewhere is forgotten.
        try {
            if (video_player_services::downloadedFile(id)) DbHelper().deleteVideoByTitleId(id);
            else DbHelper().forgetVideoByTitleId(id);
        } catch (const std::exception&) {
            // The row goes regardless on the next start; the player still closes.
        }
        if (auto* store = AppScope::find<VideoCategoryStore>(button)) store->markNotDownloaded(id);
        QPointer<QWidget> window = button->window();
        Navigator* nav = Navigator::of(button);
        if (nav) nav->maybePop();
        if (window)
            startTask(QStringLiteral("legacy delete toast"),
                      BottomToast::showBottomToastOverlay(ThemeManager::primaryColor(), window,
                                                          QStringLiteral("Offline downloaded video has been deleted successfully!")));
    }(self, dialog, below));
}
