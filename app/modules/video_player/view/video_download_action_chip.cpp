/*
 * Shows one lecture's offline state as a small tappable shape and starts the matching download
 * action. The catalogue store is the source of truth: its change signal leads to a refresh, which
 * copies state and percentage into the chip, renames it for accessibility and starts a morph. The
 * morph eases the widget's size and the drawn progress together, and painting reads only those
 * stored values. A tap changes nothing here by itself; the new look arrives through the store.
 */
#include "app/modules/video_player/view/video_download_action_chip.h"

#include <QPainter>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/video_download_rules.h"
#include "app/modules/video_player/view/video_download_hooks.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace {
constexpr int kChipSide = 36;  // the round tap area, radius 18
}

VideoDownloadActionChip::VideoDownloadActionChip(VideoTopicModel lecture, QString categoryId, QString subcategoryId, QWidget* parent)
    : Tappable(parent), lecture_(std::move(lecture)), categoryId_(std::move(categoryId)), subcategoryId_(std::move(subcategoryId)) {
    setObjectName(QStringLiteral("downloadChip"));
    setCursor(Qt::PointingHandCursor);
    titleId_ = video_download_rules::resolveTitleId(lecture_);
    // An empty id skips the lookup, so the one test on store_ below covers both a lecture without
    // an id and a scope without a store.
    store_ = titleId_.isEmpty() ? nullptr : AppScope::find<VideoCategoryStore>(parent);
    if (!store_) {
        hide();
        setFixedSize(0, 0);
        return;
    }
    connect(store_, &VideoCategoryStore::changed, this, [this](VideoCategoryStore::Field field) {
        // Changes to the store's other fields cannot alter this chip and are ignored.
        if (field == VideoCategoryStore::Field::downloads) refresh();
    });
    refresh();
}

void VideoDownloadActionChip::refresh() {
    if (!store_) return;
    // A copy already on the device wins over a running download of the same id.
    const State next = store_->isVideoDownloadedCached(titleId_) ? State::downloaded
                       : store_->isDownloading(titleId_)         ? State::downloading
                                                                 : State::idle;
    const int progress = store_->getDownloadProgress(titleId_);
    // A new chip already holds idle and 0, the values of a lecture never downloaded. The empty
    // accessible name marks that first pass, so the chip still gets its name and its size.
    if (next == state_ && progress == progress_ && !accessibleName().isEmpty()) return;
    state_ = next;
    progress_ = progress;
    const QString title = lecture_.title.value_or(QString());
    setAccessibleName(state_ == State::downloaded    ? QStringLiteral("Remove the offline copy of ") + title
                      : state_ == State::downloading ? QStringLiteral("Downloading ") + title + QStringLiteral(", ") + percentText()
                                                     : QStringLiteral("Download ") + title);
    // sizeHint() reads state_, so the new state must be stored before this call.
    morphTo(sizeHint());
}

// The first look is set at once; later ones ease from what is drawn now.
void VideoDownloadActionChip::morphTo(QSize size) {
    // Stopping first leaves the size and shownProgress_ at the last drawn frame, and the next run
    // starts from there without a jump.
    morph_.stop();
    // A hidden chip also takes its look at once, since nobody would see it ease.
    if (!shaped_ || !isVisible()) {
        shaped_ = true;
        shownProgress_ = progress_;
        setFixedSize(size);
        updateGeometry();
        update();
        return;
    }
    const double fromProgress = shownProgress_;
    const double toProgress = progress_;
    const QSize fromSize = this->size();
    // Drops the closure of the previous run; otherwise the old and the new one would both write
    // the size and the progress on each frame.
    morph_.disconnect(this);
    morph_.setDuration(160);
    morph_.setStartValue(0.0);
    morph_.setEndValue(1.0);
    connect(&morph_, &QVariantAnimation::valueChanged, this, [this, fromProgress, toProgress, fromSize, size](const QVariant& v) {
        const double t = v.toDouble();
        // Going from 40 to 60 percent, the ring shows 50 at t = 0.5. The size is interpolated in
        // the same way, so an idle circle widens into the pill while its height falls from 36 to
        // 28.
        shownProgress_ = fromProgress + (toProgress - fromProgress) * t;
        setFixedSize(QSize(int(std::lround(fromSize.width() + (size.width() - fromSize.width()) * t)),
                           int(std::lround(fromSize.height() + (size.height() - fromSize.height()) * t))));
        updateGeometry();
        update();
    });
    morph_.start();
}

// Uses the real percentage rather than the eased one, so the number changes at once while the ring
// catches up.
QString VideoDownloadActionChip::percentText() const { return QString::number(progress_) + QStringLiteral("%"); }

QColor VideoDownloadActionChip::tone() const {
    switch (state_) {
    case State::downloaded: return AppTokens::success(this);
    case State::downloading: return AppTokens::warning(this);
    case State::idle: break;
    }
    return AppTokens::accent(this);
}

QSize VideoDownloadActionChip::sizeHint() const {
    if (state_ != State::downloading) return {kChipSide, kChipSide};
    // Measured for "100%", the widest text, so the pill keeps its width as the digits grow. The
    // sum follows the painted order: left inset 8, ring 12, gap 6, text, right inset 10. A text 30
    // wide gives a pill of 66.
    const QFont font = sheet_parts::weighted(AppTokens::caption(this), 700).font;
    return {8 + 12 + 6 + QFontMetrics(font).horizontalAdvance(QStringLiteral("100%")) + 10, 28};
}

void VideoDownloadActionChip::tap() {
    QPointer<VideoDownloadActionChip> self(this);
    if (state_ == State::downloading) {
        startTask(QStringLiteral("video download manager"), video_download_hooks::showDownloadManager(this));
        return;
    }
    // Awaits the bool task and drops its result. The task is passed as a parameter and not
    // captured, because parameters live in the coroutine's frame while the lambda object itself is
    // gone after this statement.
    startTask(QStringLiteral("video download chip"), [](QCoro::Task<bool> t) -> QCoro::Task<void> {
        co_await std::move(t);
    }(video_download_hooks::enqueueVideoDownload(this, lecture_, categoryId_, subcategoryId_)));
}

// Idle and downloaded: a circle with the icon. Downloading: a pill with a 12 px ring (stroke 2,
// its track the colour at 20 %) and the percentage.
void VideoDownloadActionChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = tone();
    // The half-pixel inset centres the 1 px outline on pixel middles, so it stays sharp and is not
    // cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    p.setPen(QPen(kit_color::at(c, 0.45), 1));
    p.setBrush(kit_color::at(c, hovered() ? 0.18 : 0.10));
    p.drawRoundedRect(box, radius, radius);
    if (state_ != State::downloading) {
        KitIcon::paint(p, box, state_ == State::downloaded ? QStringLiteral("download_done") : QStringLiteral("download_for_offline"), c, 18);
    } else {
        const QRectF ring(8, (height() - 12) / 2.0, 12, 12);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kit_color::at(c, 0.2), 2));
        p.drawEllipse(ring);
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc therefore starts at 90 * 16, the top, and a negative span runs clockwise: 25
        // percent gives -1440, a quarter turn. The clamp keeps an out-of-range percentage from
        // drawing backwards or more than once round.
        p.drawArc(ring, 90 * 16, -int(360 * 16 * std::clamp(shownProgress_, 0.0, 100.0) / 100.0));
        p.setFont(sheet_parts::weighted(AppTokens::caption(this), 700).font);
        p.drawText(QRectF(ring.right() + 6, 0, width() - ring.right() - 6, height()), Qt::AlignVCenter | Qt::AlignLeft, percentText());
    }
    paintFocusRing(p, box, radius);
}
