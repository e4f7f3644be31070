/*
 * Saves the playing position as a labelled moment and opens the list of saved ones. markMoment()
 * reads position and chapter from the store, shows the toast, then starts the save as a separate
 * task. The toast is a child of the host widget when one is given, while this object keeps its
 * timer and slide. showToast() fills, places and slides it in; the timer slides it out, and a
 * delayed step hides it. The store is asked for again at each use, as it can be missing.
 */
#include "app/modules/video_player/view/player_moments_controls.h"
#include "app/modules/video_player/store/video_player_rules.h"

#include <QEvent>
#include <QPropertyAnimation>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/video_player/store/video_player_store.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/rounded_box.h"

namespace {

// A free coroutine with its parameters taken by value: they live in its frame across the co_await,
// and it uses no member of the control that started it. An empty `create` ends it without a call.
QCoro::Task<void> playerMomentsSave(std::function<QCoro::Task<std::optional<Json>>(QString, std::optional<QString>, qint64)> create,
                                    QString contentId, std::optional<QString> label, qint64 seconds) {
    if (!create) co_return;
    try {
        auto saved = create(std::move(contentId), std::move(label), seconds);
        co_await std::move(saved);
    } catch (const std::exception&) {
        // A moment that did not reach the server is not worth interrupting the lecture for.
    }
}

}  // namespace

PlayerMomentsControls::PlayerMomentsControls(std::function<VideoPlayerStore*()> store, QWidget* toastHost,
                                             video_bookmarks::VideoBookmarkActions actions, QWidget* parent)
    : QWidget(parent), store_(store), toastHost_(toastHost), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("momentsControls"));
    // The app's own actions step in only when both functions are missing; a caller who gives one
    // of them keeps exactly that set.
    if (!actions_.create && !actions_.list) actions_ = kit_sheet_actions::videoBookmarks(AppScope::find<VideoEnrichmentService>(toastHost));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* star = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Mark moment"),
                                            QStringLiteral("star"), [this] { markMoment(); }, 40, this);
    star->setObjectName(QStringLiteral("markMomentButton"));
    star->setAccessibleName(QStringLiteral("Mark moment"));
    auto* list = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Moments"),
                                            QStringLiteral("bookmarks"), [this] { openMoments(); }, 40, this);
    list->setObjectName(QStringLiteral("momentsButton"));
    list->setAccessibleName(QStringLiteral("Moments"));
    row->addWidget(star);
    row->addWidget(list);

    // A dark card over the picture: the amber bookmark-added icon, "Saved at 05:07" and the chapter.
    toast_ = new RoundedBox([](const QObject*) { return kit_color::at(Qt::black, 0.87); }, [](const QObject*) { return kit_color::at(Qt::white, 0.15); },
                            12, toastHost ? toastHost : this);
    toast_->setObjectName(QStringLiteral("momentToast"));
    toast_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* line = new QHBoxLayout(toast_);
    line->setContentsMargins(14, 10, 14, 10);
    line->setSpacing(10);
    auto* icon = new KitIconView(QStringLiteral("bookmark_added"), 20, &AppTokens::warning, toast_);  // amber on the dark card
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout();
    lines->setSpacing(2);
    line->addLayout(lines, 1);
    toastTime_ = sheet_parts::text(QString(), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700).withColor(Qt::white); },
                                   toast_);
    toastChapter_ = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(kit_color::at(Qt::white, 0.7)); },
                                      toast_);
    toastChapter_->setMaxLines(2);
    lines->addWidget(toastTime_);
    lines->addWidget(toastChapter_);
    slide_ = new QPropertyAnimation(toast_, "pos", this);
    slide_->setDuration(kToastExitMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    toast_->hide();
    if (toastHost) toastHost->installEventFilter(this);

    toastTimer_.setSingleShot(true);
    connect(&toastTimer_, &QTimer::timeout, this, [this] {
        // The exit: the toast slides back up, then goes.
        slideToast(false);
        QPointer<QWidget> toast(toast_);
        QTimer::singleShot(kToastExitMs, this, [this, toast] {
            // A moment marked during the slide out restarts the timer, and this older exit must
            // not hide its toast. With marks at 0 and 3100 ms, the check at 3220 ms finds the
            // timer running until 6100 ms and leaves the card up. The QPointer is null if the host
            // has deleted the card meanwhile.
            if (!toast || toastTimer_.isActive()) return;
            toast->hide();
            toastTime_->setText(QString());
            toastChapter_->setText(QString());
        });
    });
}

// Deletes the buttons at once, so it must not run inside one of their clicks; a second call finds
// none and does no harm. With a toast host the card is not a child of this control and can still
// show after hide().
void PlayerMomentsControls::dropButtons() {
    delete findChild<QWidget*>(QStringLiteral("markMomentButton"));
    delete findChild<QWidget*>(QStringLiteral("momentsButton"));
    hide();
}

// The player's own clock: "05:07" under an hour, "1:05:07" from one.
QString PlayerMomentsControls::timeLabel(qint64 seconds) { return video_player_rules::fmtPosition(seconds); }

void PlayerMomentsControls::markMoment() {
    Haptics::heavy();
    VideoPlayerStore* store = store_ ? store_() : nullptr;
    if (!store || !store->ready()) return;
    const qint64 position = store->positionSeconds();
    const auto chapters = store->chapters();
    const int index = store->currentChapterIndex();
    // An index outside the list, such as -1, counts as no chapter, like an empty title: the toast
    // then has one line and the save gets nullopt as its label.
    const QString chapter = index >= 0 && index < chapters.size() ? chapters[index].title : QString();
    showToast(timeLabel(position), chapter);
    const QString id = store->inputs().effectiveContentId();
    if (id.isEmpty()) return;
    startTask(QStringLiteral("video player saves a moment"),
              playerMomentsSave(actions_.create, id, chapter.isEmpty() ? std::nullopt : std::optional<QString>(chapter), position));
}

// The list is keyed by the title id (else the topic id), as the downloads are.
void PlayerMomentsControls::openMoments() {
    VideoPlayerStore* current = store_ ? store_() : nullptr;
    if (!current) return;
    const VideoPlayerInputs& in = current->inputs();
    const QString id = in.titleId.value_or(in.topicId.value_or(QString()));
    const QString address = in.hlsUrl.isEmpty() ? in.videoUrl : in.hlsUrl;
    // A row may be tapped after the store is gone; the QPointer is then null and the tap does
    // nothing.
    QPointer<VideoPlayerStore> store(current);
    startTask(QStringLiteral("video player moments sheet"),
              showVideoBookmarksSheet(id, address, this, [store](qint64 seconds) { if (store) store->seekTo(seconds); }, actions_));
}

QString PlayerMomentsControls::toastText() const {
    // The timer alone would not do: during the slide out it has stopped while the card is still
    // visible.
    if (!toast_->isVisible() && !toastTimer_.isActive()) return QString();
    const QString chapter = toastChapter_->text();
    return toastTime_->text() + (chapter.isEmpty() ? QString() : QStringLiteral("\n") + chapter);
}

void PlayerMomentsControls::showToast(const QString& time, const QString& chapter) {
    toastTime_->setText(QStringLiteral("Saved at ") + time);
    toastChapter_->setText(chapter);
    toastChapter_->setVisible(!chapter.isEmpty());
    // The texts and the chapter line's visibility come first because the height is computed from
    // them, and slideToast() needs that height for its starting point.
    placeToast();
    toast_->show();
    toast_->raise();
    slideToast(true);
    toastTimer_.start(kToastMs);
}

// Across the top of the picture, 16 px in from its edges.
void PlayerMomentsControls::placeToast() {
    QWidget* host = toast_->parentWidget();
    if (!host) return;
    const int width = std::max(0, host->width() - 32);
    toast_->setFixedWidth(width);
    // heightForWidth() gives -1 for a layout whose height does not depend on its width; the size
    // hint serves then.
    toast_->setFixedHeight(toast_->layout()->heightForWidth(width) > 0 ? toast_->layout()->heightForWidth(width)
                                                                       : toast_->layout()->sizeHint().height());
    // A running slide owns the position; moving the card here as well would make it jump.
    if (slide_->state() != QAbstractAnimation::Running) toast_->move(16, 16);
}

// In: from 1.2 of its own height above its place down to it; out: the way back.
void PlayerMomentsControls::slideToast(bool in) {
    // The two 16s cancel out in `above`: a card 50 px high gets y = -60, so its lower edge is 10
    // px above the host's top.
    const QPoint place(16, 16), above(16, 16 - int(toast_->height() * 1.2) - 16);
    slide_->stop();
    // Coming in starts from above each time; going out starts from where the card is, so an entry
    // cut short turns back without a jump.
    slide_->setStartValue(in ? above : toast_->pos());
    slide_->setEndValue(in ? place : above);
    slide_->start();
}

bool PlayerMomentsControls::eventFilter(QObject* watched, QEvent* event) {
    if (watched == toastHost_ && event->type() == QEvent::Resize && toast_->isVisible()) placeToast();
    return QWidget::eventFilter(watched, event);
}
