/*
 * Shows how far a lecture's offline copy has come and starts the download actions on a tap.
 * Signals from the catalogue store and the download queue both end in refresh(), which settles on
 * one state and percentage and, if either changed, lets easeTo() animate the drawing towards it.
 * The logical values (state_, progress_) change at once, while the drawn ones (shownProgress_,
 * blend_) follow. Sizes, labels and accessible names use the logical values, and the ring and
 * colours use the drawn ones. The two looks share all of this and differ only in size, tooltip,
 * idle and downloading colours, and painting.
 */
#include "app/modules/video_player/view/player_download_control.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/view/video_download_hooks.h"
#include "app/services/downloads/download_service.h"
#include "app/widgets/button_box_height.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace {

constexpr int kChipHeight = 36;  // the scroll mode's other chips at the standard text size
constexpr int kChromeSide = 40;  // the top row's buttons
constexpr double kLead = 18;     // the chip's icon, or its ring while the copy comes
constexpr double kLeadGap = 8;

// Mixes linearly per channel, alpha included: t = 0 gives `from`, 1 gives `to`, and 0.5 the
// halfway colour.
QColor playerDownloadMix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

// Used for measuring and for drawing alike, so the chip's width and height match the text painted
// in it.
QFont playerDownloadLabelFont(const QObject* context) { return sheet_parts::weighted(AppTokens::body(context), 700).font; }

}  // namespace

// titleId_ is read from the member inputs_, not from the parameter, which has been moved from by
// then. This relies on inputs_ being declared before titleId_ in the class.
PlayerDownloadControl::PlayerDownloadControl(VideoPlayerInputs inputs, QWidget* parent)
    : Tappable(parent), inputs_(std::move(inputs)), titleId_(inputs_.lectureKey()) {
    setObjectName(QStringLiteral("downloadButton"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without a lecture key there is nothing to follow: neither store nor queue is connected and
    // the control stays idle. With a key but no store found, the queue alone decides the state.
    store_ = titleId_.isEmpty() ? nullptr : AppScope::find<VideoCategoryStore>(parent);
    if (store_)
        connect(store_, &VideoCategoryStore::changed, this, [this](VideoCategoryStore::Field field) {
            if (field == VideoCategoryStore::Field::downloads) refresh();
        });
    if (!titleId_.isEmpty()) {
        DownloadService& queue = DownloadService::instance();
        // The signals report only later changes, so a task already in the queue is fetched here
        // first.
        task_ = queue.getTask(titleId_);
        connect(&queue, &DownloadService::updates, this, &PlayerDownloadControl::follow);
        connect(&queue, &DownloadService::completed, this, &PlayerDownloadControl::follow);
        connect(&queue, &DownloadService::failed, this, &PlayerDownloadControl::follow);
    }
    morph_.setDuration(kMorphMs);
    morph_.setStartValue(0.0);
    morph_.setEndValue(1.0);
    // The control is not visible yet, so this first refresh sets its look without easing.
    refresh();
    // refresh() returns early when the result is idle at 0, the initial values, and would then
    // leave the name unset.
    setAccessibleName(label());
}

void PlayerDownloadControl::setLook(Look look) {
    if (look == look_) return;
    look_ = look;
    // The chip writes its label out, so only the chrome look, a bare icon or ring, needs it as a
    // tooltip.
    setToolTip(look_ == Look::chrome ? label() : QString());
    updateGeometry();
    update();
}

QString PlayerDownloadControl::label() const {
    switch (state_) {
    case State::downloaded: return QStringLiteral("Downloaded");
    case State::downloading: return QStringLiteral("Downloading ") + QString::number(progress_) + QStringLiteral("%");
    case State::idle: break;
    }
    return QStringLiteral("Download");
}

QColor PlayerDownloadControl::toneOf(State state) const {
    // Only the downloaded colour is the same in both looks. The other states are white over the
    // picture, where the chip uses theme colours.
    switch (state) {
    case State::downloaded: return AppTokens::success(this);
    case State::downloading: return look_ == Look::chrome ? QColor(Qt::white) : AppTokens::warning(this);
    case State::idle: break;
    }
    return look_ == Look::chrome ? QColor(Qt::white) : AppTokens::accent(this);
}

QColor PlayerDownloadControl::tone() const { return playerDownloadMix(toneOf(fromState_), toneOf(state_), blend_); }

void PlayerDownloadControl::follow(const DownloadTask& task) {
    // The queue reports the tasks of other lectures through the same signals, so those are dropped
    // here.
    if (task.titleId != titleId_) return;
    task_ = task;
    refresh();
}

void PlayerDownloadControl::refresh() {
    // No task at all counts as cancelled, which leads to idle unless the store knows better.
    const DownloadStatus status = task_ ? task_->status : DownloadStatus::cancelled;
    // A paused transfer is still a copy on its way, though the catalogue store drops it.
    const bool queued = status == DownloadStatus::queued || status == DownloadStatus::downloading || status == DownloadStatus::paused;
    State next = State::idle;
    int progress = 0;
    // The store knows the copies on the device (a removed one too); without it, the queue's word.
    const bool onDevice = store_ ? store_->isVideoDownloadedCached(titleId_) : status == DownloadStatus::completed;
    // The order decides: a copy on the device wins over a running transfer, and the store's
    // percentage wins over the queue's. The queue is asked last, which is what keeps a paused
    // transfer shown as downloading.
    if (onDevice) {
        next = State::downloaded;
    } else if (store_ && store_->isDownloading(titleId_)) {
        next = State::downloading;
        progress = store_->getDownloadProgress(titleId_);
    } else if (queued) {
        // task_ is certain to be set here: without a task the status is cancelled and `queued` is
        // false.
        next = State::downloading;
        progress = task_->progressPercent();
    }
    progress = std::clamp(progress, 0, 100);
    // Repeated reports with the same outcome stop here, so they do not restart a running
    // animation.
    if (next == state_ && progress == progress_) return;
    // The old state must be saved before it is overwritten. When only the percentage moves, both
    // become equal, which tells easeTo() not to blend colours.
    fromState_ = state_;
    state_ = next;
    // Must come before the label is read, since easeTo() stores progress_ and label() prints it.
    easeTo(progress);
    setAccessibleName(label());
    if (look_ == Look::chrome) setToolTip(label());
    updateGeometry();
}

// The first look is set at once; later ones ease from what is drawn now.
void PlayerDownloadControl::easeTo(int progress) {
    morph_.stop();
    // Drops the handler of the previous run, which holds an outdated starting value. Left
    // connected, it would write shownProgress_ alongside the new one at each step.
    morph_.disconnect(this);
    const double fromProgress = shownProgress_;
    progress_ = progress;
    // Nobody sees a hidden control move, so it jumps to the final values and is right when next
    // shown.
    if (!isVisible()) {
        shownProgress_ = progress_;
        blend_ = 1.0;
        update();
        return;
    }
    blend_ = fromState_ == state_ ? 1.0 : 0.0;
    const bool recolour = fromState_ != state_;
    connect(&morph_, &QVariantAnimation::valueChanged, this, [this, fromProgress, recolour](const QVariant& v) {
        const double t = v.toDouble();
        // Going from 40 to 60, the ring stands at 50 when t is 0.5. If 80 arrives at that moment,
        // the next run starts from 50, so the ring does not jump.
        shownProgress_ = fromProgress + (progress_ - fromProgress) * t;
        if (recolour) blend_ = t;
        update();
    });
    morph_.start();
}

QSize PlayerDownloadControl::sizeHint() const {
    if (look_ == Look::chrome) return {kChromeSide, kChromeSide};
    // Rounded up so that a fraction of a pixel cannot cost the label its last letter. An 80 px
    // label gives 80 + 26 + 40 = 146 px.
    const int text = int(std::ceil(QFontMetricsF(playerDownloadLabelFont(this)).horizontalAdvance(label())));
    return {text + int(kLead + kLeadGap) + 40, chipHeight()};
}

// The kit's chips beside it grow with the text size; kept at its drawn height it stood shorter
// and higher than they on their row.
int PlayerDownloadControl::chipHeight() const {
    return int(std::ceil(button_box_height::of(playerDownloadLabelFont(this), kChipHeight, 700)));
}

bool PlayerDownloadControl::event(QEvent* event) {
    // These events can change the font the label is measured with, so the layout is told to ask
    // for the size again.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
    return Tappable::event(event);
}

void PlayerDownloadControl::tap() {
    Haptics::selection();
    // The lambda captures nothing and takes the task as a parameter, because a coroutine keeps its
    // parameters alive across the wait but not the captures of a temporary lambda. The bool result
    // is dropped; progress shows up through the signals instead.
    startTask(QStringLiteral("video player download"), [](QCoro::Task<bool> t) -> QCoro::Task<void> {
        co_await std::move(t);
    }(video_download_hooks::enqueueVideoDownloadRaw(this, inputs_)));
}

void PlayerDownloadControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (look_ == Look::chrome) paintChrome(p);
    else paintChip(p);
}

// The track all round at 30 % of the colour, the fill clockwise from twelve o'clock.
void PlayerDownloadControl::paintRing(QPainter& p, const QRectF& ring, const QColor& colour, double stroke) const {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kit_color::at(colour, 0.3), stroke));
    p.drawEllipse(ring);
    p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock, hence the start
    // at 90 * 16 and the minus sign. At 42% the span is -2419, about 151 degrees clockwise.
    p.drawArc(ring, 90 * 16, -int(std::lround(360.0 * 16.0 * std::clamp(shownProgress_, 0.0, 100.0) / 100.0)));
}

// [ lead  label ] on the state colour at 10 %, outlined at 45 %, the lead and label in it.
void PlayerDownloadControl::paintChip(QPainter& p) {
    const QColor c = tone();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(c, 0.45), 1));
    p.setBrush(kit_color::at(c, hovered() || isDown() ? 0.18 : 0.10));
    const double radius = box.height() / 2;  // fully rounded, as the chips beside it
    p.drawRoundedRect(box, radius, radius);
    const QFont font = playerDownloadLabelFont(this);
    const QString text = label();
    // Width left for the label after 12 px of padding at each end, the lead and its gap. At the
    // hinted 146 px this is 95, so an 80 px label is drawn whole; only a squeezed chip shortens
    // it.
    const double room = std::max(0.0, box.width() - 24 - kLead - kLeadGap);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, room);
    const double textW = std::min(room, QFontMetricsF(font).horizontalAdvance(shown));
    // Centres lead, gap and label as one group: with the centre at 73 and an 80 px label, x = 73 -
    // 106 / 2 = 20.
    const double x = box.center().x() - (kLead + kLeadGap + textW) / 2;
    const QRectF lead(x, box.center().y() - kLead / 2, kLead, kLead);
    if (state_ == State::downloading) paintRing(p, lead.adjusted(2, 2, -2, -2), c, 2);
    else KitIcon::paint(p, lead, state_ == State::downloaded ? QStringLiteral("download_done") : QStringLiteral("download_for_offline"), c, kLead);
    p.setFont(font);
    p.setPen(c);
    p.drawText(QRectF(x + kLead + kLeadGap, box.top(), textW + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    paintFocusRing(p, box, radius);
}

// Over the picture, as the chrome's other buttons: a round white veil while hovered or pressed.
void PlayerDownloadControl::paintChrome(QPainter& p) {
    const QRectF box = rect();
    if (hovered() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(Qt::white, isDown() ? 0.28 : 0.2));
        p.drawEllipse(box.adjusted(1, 1, -1, -1));
    }
    const QColor c = tone();
    if (state_ == State::downloading) {
        const double side = kChromeRing;
        const QRectF ring(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        // The 1 px inset is half the stroke, so the ring's outer edge measures exactly
        // kChromeRing.
        paintRing(p, ring.adjusted(1, 1, -1, -1), c, 2);
        p.setFont(AppTokens::base(this, 700, 8).font);
        p.setPen(c);
        // The number shows the new percentage at once while the ring around it is still easing
        // there.
        p.drawText(ring, Qt::AlignCenter, QString::number(progress_));
    } else {
        KitIcon::paint(p, box, state_ == State::downloaded ? QStringLiteral("download_done") : QStringLiteral("download_for_offline"), c, 24);
    }
    paintFocusRing(p, box.adjusted(2, 2, -2, -2), box.width() / 2);
}
