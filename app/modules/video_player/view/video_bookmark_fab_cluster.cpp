/*
 * Stacks two floating buttons and pins them to the bottom-right corner of the parent widget. The
 * upper one opens the bookmarks sheet, whose seek requests go back to the owner's callback; the
 * lower one gets the position getter directly. Both work through the same set of bookmark actions,
 * which is settled before either button can use it. The cluster places itself by moving, once at
 * construction and again whenever its event filter sees the parent resize or ask for layout.
 */
#include "app/modules/video_player/view/video_bookmark_fab_cluster.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tappable.h"

namespace {

// The small round floating button over the bookmark button: the outlined bookmarks icon in white
// on black at 87 %, its tooltip "Show bookmarks".
class BookmarksListButton : public Tappable {
public:
    // The widget is 8 larger each way, so 48 by 48, to leave the shadow inside its own area.
    static constexpr int kSide = 40;

    BookmarksListButton(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("showBookmarksButton"));
        setToolTip(QStringLiteral("Show bookmarks"));
        setAccessibleName(QStringLiteral("Show bookmarks"));
        setCursor(Qt::PointingHandCursor);
        // Room for the shadow under the circle.
        setFixedSize(kSide + 8, kSide + 8);
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The returned circle, not the widget's rectangle, is the base for the ring and the icon,
        // so both stay centred on the disc when the shadow room is uneven.
        const QRectF circle = VideoBookmarkFab::paintFloatingSurface(p, this, kit_color::at(QColor(Qt::black), 0.87));
        paintInnerFocusRing(p, circle, circle.height() / 2, 3);
        KitIcon::paint(p, circle, QStringLiteral("bookmarks"), Qt::white, 18);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

VideoBookmarkFabCluster::VideoBookmarkFabCluster(QString contentId, QString videoUrl, std::function<double()> position,
                                                 std::function<void(qint64)> onSeek, video_bookmarks::VideoBookmarkActions actions,
                                                 QWidget* parent)
    : QWidget(parent), contentId_(std::move(contentId)), videoUrl_(std::move(videoUrl)), onSeek_(std::move(onSeek)),
      actions_(std::move(actions)) {
    setObjectName(QStringLiteral("videoBookmarkFabCluster"));
    // The app's own actions step in only when both create and list are empty; a set with just one
    // of them is used as given. This has to come before the bookmark button is made, since that
    // button is handed actions_.
    if (!actions_.create && !actions_.list) actions_ = kit_sheet_actions::videoBookmarks(AppScope::find<VideoEnrichmentService>(parent));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // 8 between the buttons' circles, less the shadow room each keeps under itself.
    column->setSpacing(8 - 6);
    list_ = new BookmarksListButton([this] { openBookmarks(); }, this);
    fab_ = new VideoBookmarkFab(contentId_, std::move(position), actions_, this);
    column->addWidget(list_, 0, Qt::AlignRight);
    column->addWidget(fab_, 0, Qt::AlignRight);
    column->setSizeConstraint(QLayout::SetFixedSize);
    // A child gets no event when its parent is resized, so the cluster listens to the parent
    // itself.
    if (parent) parent->installEventFilter(this);
    // The tutor's Ask button and the page scrolls keep clear of the column.
    FloatingClearance::track(this, FloatingClearance::Room::below);
    place();
}

void VideoBookmarkFabCluster::openBookmarks() {
    // The sheet can still be open after the cluster is gone; a seek from it then does nothing.
    QPointer<VideoBookmarkFabCluster> self(this);
    auto seek = [self](qint64 seconds) {
        if (self && self->onSeek_) self->onSeek_(seconds);
    };
    startTask(QStringLiteral("video bookmarks sheet"), showVideoBookmarksSheet(contentId_, videoUrl_, this, seek, actions_));
}

bool VideoBookmarkFabCluster::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed: the base class's result is returned, so the parent still handles
    // it.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) place();
    return QWidget::eventFilter(watched, event);
}

// The size is settled first because the position is worked out from it. In a host 400 wide and 800
// high the right edge lands at 400 - 16 + 4 = 388 and the bottom edge at 800 - 16 + 6 = 790,
// whatever the cluster's own size. Raising it keeps it above siblings added later.
void VideoBookmarkFabCluster::place() {
    QWidget* host = parentWidget();
    if (!host) return;
    adjustSize();
    move(host->width() - width() - kMargin + 4, host->height() - height() - kMargin + 6);
    raise();
}
