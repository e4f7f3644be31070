/*
 * Shows one lecture video as a page: a black header with Back and the topic name, the player, and
 * two tabs whose content sits in one replaceable scroll page. The constructor lays out the fixed
 * parts, and the first show subscribes to the store and requests the topic's chapters. Store
 * changes and tab changes both end in rebuild(), which discards the current page and makes a new
 * one from the store's data or from the video list. Full screen and resizing go through the sizing
 * methods, which work from the window's size. Tapping a chapter restarts the player at that
 * chapter's second, while tapping another video opens a new route.
 */
#include "app/modules/featured/view/featured_video_view.h"
#include "app/widgets/kit_image_painter.h"
#include "app/widgets/border_line.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/tappable.h"
#include <QPainter>
#include <cmath>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QTimer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/featured/store/featured_rules.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/report_tab_strip.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

Q_LOGGING_CATEGORY(lcFeaturedVideo, "pelskora.featured")

namespace featured_video_detail {

// A row of "More Videos": the video-category picture (80 by 40), the topic and a thin line
// under them. The whole row is the button.
class MoreVideoRow : public Tappable {
public:
    // The picture is loaded once here, so painting does not load it again. onTap must hold a
    // callable, because tap() invokes it without a check.
    MoreVideoRow(QString name, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), name_(std::move(name)), onTap_(std::move(onTap)),
          picture_(SmartAssetImage::shippedImage(QStringLiteral("assets/image/videocategoryIcon.svg"))) {
        // The name is painted rather than held in a child label, so assistive tools can learn it
        // only from here.
        setAccessibleName(name_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(60);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void tap() override { onTap_(); }
    // Sketch: [ picture 80x40 ] Topic name …………
    //         ─────────────────────────────────────
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered()) p.fillRect(rect(), AppTokens::surface2(this));
        // Centred in the fixed height: (60 - 40) / 2 puts the picture 10 below the top, and it
        // spans x from 4 to 84.
        const QRectF box(4, (height() - 40) / 2.0, 80, 40);
        // A picture that failed to load leaves a null image, and an icon is drawn in the same box
        // so the text keeps its place.
        if (picture_.isNull()) KitIcon::paint(p, box, QStringLiteral("video_library"), AppTokens::accent(this), 28);
        else KitImagePainter::paint(p, picture_, box, BoxFit::contain);
        const TextStyle t = sheet_parts::weighted(AppTokens::body(this), 600);
        p.setFont(t.font);
        p.setPen(t.color);
        // The text starts 12 after the picture and stops 4 short of the right edge. In a row 360
        // wide it starts at 96 and gets 360 - 84 - 16 = 260, and a longer name is cut with an
        // ellipsis.
        const QRectF text(box.right() + 12, 0, width() - box.right() - 16, height());
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(t.font).elidedText(name_, Qt::ElideRight, text.width()));
        p.setPen(QPen(AppTokens::border(this), 0.5));
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
        if (focusRingShown(this)) paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
    }

private:
    QString name_;
    std::function<void()> onTap_;
    QImage picture_;
};

// A chapter of the lecture: its number and title, and under it "video • " with its time in
// minutes and seconds, in the muted caption. The whole row is the button.
class ChapterRow : public Tappable {
public:
    // Takes both lines ready made; the caller numbers the chapter and formats its time. As in the
    // other row, onTap must be callable.
    ChapterRow(QString title, QString timeLine, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), title_(std::move(title)), timeLine_(std::move(timeLine)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("chapterRow"));
        setAccessibleName(title_);
        setAccessibleDescription(timeLine_);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(rowHeight());
    }

protected:
    void tap() override { onTap_(); }
    void changeEvent(QEvent* event) override {
        Tappable::changeEvent(event);
        // The height is fixed from font metrics, so a new font needs a new height or the second
        // line would be clipped.
        if (event->type() == QEvent::FontChange) setFixedHeight(rowHeight());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered()) p.fillRect(rect(), AppTokens::surface2(this));
        const TextStyle head = titleStyle();
        const TextStyle sub = AppTokens::caption(this).withColor(AppTokens::muted(this));
        const double w = width() - 2 * kInset;
        const double headH = QFontMetricsF(head.font).height();
        p.setFont(head.font);
        p.setPen(head.color);
        p.drawText(QRectF(kInset, kInset, w, headH), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(head.font).elidedText(title_, Qt::ElideRight, w));
        p.setFont(sub.font);
        p.setPen(sub.color);
        // The second line sits 2 below the first. These offsets must match the sum in rowHeight(),
        // so change both together.
        p.drawText(QRectF(kInset, kInset + headH + 2, w, QFontMetricsF(sub.font).height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(sub.font).elidedText(timeLine_, Qt::ElideRight, w));
        if (focusRingShown(this)) paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
    }

private:
    static constexpr int kInset = 6;
    TextStyle titleStyle() const { return sheet_parts::weighted(AppTokens::body(this), 500); }
    int rowHeight() const {
        // Top and bottom insets, the 2 between the lines, and both line heights. With fonts 20 and
        // 16.5 high that is 12 + 2 + 20 + 16.5 = 50.5, rounded up to 51 so that no fraction of a
        // line is lost.
        return int(std::ceil(2 * kInset + 2 + QFontMetricsF(titleStyle().font).height() + QFontMetricsF(AppTokens::caption(this).font).height()));
    }

    QString title_;
    QString timeLine_;
    std::function<void()> onTap_;
};

}  // namespace featured_video_detail

// Both video and list are moved into members first, so the body reads video_ and never the emptied
// parameter. Without a video the page still builds, with an empty title and an empty video id. No
// tab page exists yet; the first show makes it.
FeaturedVideoView::FeaturedVideoView(std::optional<featured_list_model::Videos> video, QList<featured_list_model::Videos> list,
                                     PlayerFactory player, QWidget* parent)
    : QWidget(parent), video_(std::move(video)), list_(std::move(list)) {
    setObjectName(QStringLiteral("FeaturedVideoView"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* header = new QWidget(this);
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, Qt::black);
    header->setPalette(pal);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), kit_color::fixed(Qt::white), QStringLiteral("Back"), header);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::pressed, this, &FeaturedVideoView::leave);
    row->addWidget(back);
    auto* title = new KitText(video_ ? video_->topicName.value_or(QString()) : QString(),
                              [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700).withColor(Qt::white); }, header);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setMaxLines(2);
    row->addWidget(title, 1);
    col->addWidget(header);
    // The page's own control switches full screen; the player reports it here. Its ready
    // handle carries no commands, so it is not kept.
    WindowVimeoPlayer::Callbacks callbacks;
    // setFullScreen() uses player_ and tabs_, which are both assigned further down, so a player
    // may report full screen only after this constructor has set them.
    callbacks.onFullscreenChanged = [this](bool fullScreen) { setFullScreen(fullScreen); };
    const QString videoId = video_ ? video_->videoUrl.value_or(QString()) : QString();
    // An empty factory selects the real player. A supplied one must return a non-null widget,
    // since it is used at once, and it receives this page as the parent.
    player_ = player ? player(videoId, std::move(callbacks), this) : new WindowVimeoPlayer(videoId, std::move(callbacks), {}, {}, this);
    player_->setObjectName(QStringLiteral("featuredPlayer"));
    player_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The web view is transparent: the player's frame is black, as the header above it.
    player_->setAutoFillBackground(true);
    QPalette framePalette = player_->palette();
    framePalette.setColor(QPalette::Window, Qt::black);
    player_->setPalette(framePalette);
    col->addWidget(player_);
    tabs_ = new ReportTabStrip({QStringLiteral("Chapters"), QStringLiteral("More Videos")}, this);
    connect(tabs_, &ReportTabStrip::currentChanged, this, [this] { rebuild(); });
    col->addWidget(tabs_);
    // The tab's page, then the room it leaves: the chapters list keeps to its share of the
    // window and the rest of the page stays empty below it.
    body_ = new QVBoxLayout;
    body_->setSpacing(0);
    // This spacer stays last in body_, because rebuild() inserts each page at index 0. It takes
    // the room left once the page reaches its maximum height.
    body_->addStretch(0);
    col->addLayout(body_, 1);
}

VideoCategoryStore* FeaturedVideoView::store() const { return AppScope::find<VideoCategoryStore>(this); }

// The direct rebuild() refreshes the page even when the requested tab is already the current one.
void FeaturedVideoView::selectTab(int index) {
    tabs_->setCurrent(index);
    rebuild();
}

void FeaturedVideoView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page can be shown many times, for instance after being hidden. The flag keeps the
    // subscription and the request to the first time.
    if (started_) return;
    started_ = true;
    if (VideoCategoryStore* s = store()) {
        // Connected before the request starts, so a change announced while the call is still
        // starting is not missed. Other fields of the store do not touch this page and are
        // ignored.
        connect(s, &VideoCategoryStore::changed, this, [this](VideoCategoryStore::Field f) {
            if (f == VideoCategoryStore::Field::allvideotopicdetail) rebuild();
        });
        startTask(QStringLiteral("featured video chapters"),
                  s->onAllVideoTopicDetailApiCall(video_ ? video_->topicId.value_or(QString()) : QString()));
    }
    // Fills the page at once, without waiting for the answer, and also when there is no store.
    rebuild();
}

void FeaturedVideoView::setFullScreen(bool fullScreen) {
    qCDebug(lcFeaturedVideo).noquote() << QStringLiteral("FUll screen : ") + (fullScreen ? QStringLiteral("true") : QStringLiteral("false"));
    // Stored before sizePlayer(), which reads it, and kept for later rebuilds and resizes.
    fullScreen_ = fullScreen;
    tabs_->setVisible(!fullScreen);
    // There is no page before the first show, hence the check.
    if (page_) page_->setVisible(!fullScreen);
    sizePlayer();
}

void FeaturedVideoView::sizePlayer() {
    const QWidget* w = window();
    const QSize size = w ? w->size() : this->size();
    // The player never gets less than 120: a computed 90 becomes 120, while 300 stays 300.
    player_->setFixedHeight(std::max(120, FeaturedRules::playerHeight(size.width(), size.height(), fullScreen_)));
}

// The chapters list is 0.43 of the window's height, never more than the room under the tabs
// (the layout shrinks it there): rows below the window's edge could not be scrolled into view.
void FeaturedVideoView::sizeChapters() {
    // A resize can arrive before the first show has built a page.
    if (!page_) return;
    const QWidget* w = window();
    // Only the chapters list is capped. The sorry text and More Videos get Qt's largest size,
    // which means no limit.
    page_->setMaximumHeight(chaptersList_ ? FeaturedRules::chaptersHeight(w ? w->height() : height()) : QWIDGETSIZE_MAX);
}

void FeaturedVideoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizePlayer();
    sizeChapters();
}

void FeaturedVideoView::keyPressEvent(QKeyEvent* event) {
    // Escape leaves full screen first, then the page.
    if (event->key() == Qt::Key_Escape && fullScreen_) return setFullScreen(false);
    if (event->key() == Qt::Key_Escape) return leave();
    // Other keys go to the base class, which ignores them so that the parent can handle them.
    QWidget::keyPressEvent(event);
}

void FeaturedVideoView::leave() {
    // A second press before the pop has run must not pop another page.
    if (leaving_) return;
    leaving_ = true;
    // The pop waits for the event loop, so the button or key handler that led here finishes before
    // the page can be destroyed. With this as context, the call is dropped if the page goes first.
    QTimer::singleShot(0, this, [this] {
        if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
    });
}

// The hosted player takes no commands: its page starts again at the chapter's second.
void FeaturedVideoView::playFrom(qint64 seconds) { player_->playFrom(seconds); }

void FeaturedVideoView::rebuild() {
    if (page_) {
        // Deletion happens later, so the old page is hidden now; otherwise it would share the
        // layout with its successor until then.
        page_->hide();
        page_->deleteLater();
    }
    rows_.clear();
    // Reset on each rebuild, since sizeChapters() and the object name below depend on it.
    chaptersList_ = false;
    const PageScroll page = PageScroll::make(nullptr, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s8);
    if (tabs_->current() == 0) {
        const VideoCategoryStore* s = store();
        // One branch is a temporary, so the whole expression is one too, and the reference keeps
        // it alive to the end of this block. The loops below therefore read a copy, not the
        // store's own value.
        const auto& model = s ? s->allvideotopicdetail() : std::optional<GetAllVideoTopicDetailModel>();
        // A message takes precedence over sections, and its own text is not shown.
        if (model && model->message) {
            const QString text = QStringLiteral("We're sorry, there's no content available right now. Please check back later or explore other sections for more educational resources.");
            rows_ << text;
            auto* sorry = new KitText(text, [](const QObject* o) { return sheet_parts::weighted(AppTokens::bodyLg(o), 700); }, page.body);
            sorry->setAlignment(Qt::AlignCenter);
            page.column->addWidget(sorry);
        } else {
            // Also reached before an answer has arrived, which gives an empty chapters list rather
            // than the sorry text.
            chaptersList_ = true;
        }
        if (chaptersList_ && model && model->section) {
            for (const auto& section : *model->section) {
                page.column->addWidget(new KitText(section.sectionName.value_or(QString()),
                                                   [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 600); }, page.body));
                page.column->addWidget(new KitText(section.description.value_or(QString()),
                                                   [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, page.body));
                page.column->addWidget(new BorderLine(page.body));
                // Declared inside the section loop, so numbering starts again at 1 in each
                // section.
                int n = 0;
                for (const auto& chapter : section.chapter.value_or(QList<get_all_video_topic_detail_model::Chapter>{})) {
                    const QString time = chapter.time.value_or(QString());
                    // Title and time are filled in by one two-argument arg() call, so a title
                    // containing "%3" is not itself replaced. Chapter 1 titled Intro gives "1.
                    // Intro" before the line break and the time line after it, and the row below
                    // splits the text there.
                    const QString line = QStringLiteral("%1. %2\nvideo • %3")
                                             .arg(++n)
                                             .arg(chapter.title.value_or(QString()), FeaturedRules::minutesAndSeconds(time).value_or(QString()));
                    rows_ << line;
                    // The chapter is captured by value because the loop's list is gone by the time
                    // of a tap.
                    auto* row = new featured_video_detail::ChapterRow(line.section('\n', 0, 0), line.section('\n', 1), [this, chapter] {
                        // A chapter without a time does nothing when tapped. One whose time cannot
                        // be parsed is only logged, and the player carries on.
                        if (!chapter.time) return;
                        const std::optional<qint64> at = FeaturedRules::timeToSeconds(*chapter.time);
                        if (!at) qCDebug(lcFeaturedVideo) << "Invalid time string";
                        else playFrom(*at);
                    }, page.body);
                    page.column->addWidget(row);
                }
            }
        }
    } else {
        for (const auto& v : FeaturedRules::moreVideos(video_, list_)) {
            const QString name = v.topicName.value_or(QString());
            rows_ << name;
            // The tapped video is copied, while list_ is read at the time of the tap and passed on
            // whole, so the next page can make its own selection from it.
            auto* b = new featured_video_detail::MoreVideoRow(name, [this, v] {
                kit_host::openRoute(this, QStringLiteral("featuredvideo"),
                                    QVariantMap{{"featuredVideo", QVariant::fromValue(v)}, {"featuredVideoList", QVariant::fromValue(list_)}});
            }, page.body);
            b->setObjectName(QStringLiteral("moreVideoRow"));
            page.column->addWidget(b);
        }
    }
    // Keeps the rows together at the top when they do not fill the page.
    page.column->addStretch(1);
    page_ = page.area;
    // The page was made without a parent, and setParent() leaves a widget hidden, so it is shown
    // explicitly at the end.
    page_->setParent(this);
    page_->setObjectName(chaptersList_ ? QStringLiteral("chaptersList") : QStringLiteral("tabPage"));
    body_->insertWidget(0, page_, 1);
    // The height limit belongs to the widget, so each new page needs it set again.
    sizeChapters();
    // The store can answer during full screen, and the new page must then stay hidden until
    // setFullScreen(false) shows it.
    page_->setVisible(!fullScreen_);
}
