/*
 * Shows a question image, replaces it by its extracted table when one is found, and opens the
 * picture in a full-screen viewer. QuestionImageOrTable draws the picture first, then looks in the
 * table cache and, failing that, runs an asynchronous lookup whose answer ends in settle. The
 * inline picture and the viewer each load their own image when shown. Answers may arrive after a
 * widget is gone, so the callbacks hold guarded pointers and check them before touching members.
 */
#include "app/modules/shared_attempt/view/question_image_or_table.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/services/enrichment/extracted_table_service.h"
#include "app/modules/shared_attempt/store/zoom_transform.h"
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"
#include "app/services/storage/secure_token_store.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/appended_table_view.h"

namespace {
namespace question_image_detail {

// The viewer is a photo viewer: its page is black and its controls white, in both themes.
const QColor kViewerInk(Qt::white);
const QColor kViewerPage(Qt::black);

// Takes its arguments by value, so the coroutine keeps its own copies while it is suspended. The
// view and the service can both be destroyed during a wait, hence the guarded pointers and the
// checks after each co_await. If the view is gone it ends without calling settle.
QCoro::Task<void> lookUp(QPointer<QuestionImageOrTable> view, QPointer<ExtractedTableService> tables, QString url,
                         std::function<void(std::optional<QString>)> settle) {
    if (!tables) co_return settle(std::nullopt);
    auto read = SecureTokenStore::instance().readToken();
    // Without a stored token the request still goes out, with an empty string in its place.
    const QString token = (co_await std::move(read)).value_or(QString());
    if (!view || !tables) co_return;
    auto asked = tables->fetchMany({url}, token);
    const QHash<QString, ExtractedTableEntry> found = co_await std::move(asked);
    if (!view) co_return;
    // A URL missing from the answer gives no value, while an entry without a table gives an empty
    // string. Both leave the picture in place, since showsTable wants non-empty text.
    settle(found.contains(url) ? std::optional<QString>(found.value(url).markdown) : std::nullopt);
}

}  // namespace question_image_detail
}  // namespace

using namespace question_image_detail;

// ---- image or table ----

QuestionImageOrTable::QuestionImageOrTable(QString url, ExtractedTableService* tables, ContentEnv env, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), tables_(tables), env_(env) {
    setObjectName(QStringLiteral("QuestionImageOrTable"));
    QSizePolicy own(QSizePolicy::Preferred, QSizePolicy::Preferred);
    own.setHeightForWidth(true);
    setSizePolicy(own);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    draw();  // the picture while the table is looked up
    resolve();
}

// Trimmed here, so a table of nothing but white space counts as none.
QString QuestionImageOrTable::tableMarkdown() const { return markdown_.value_or(QString()).trimmed(); }

void QuestionImageOrTable::resolve() {
    // The cache first, with no request; the server only when it has no usable table.
    if (tables_) {
        // A cached entry with empty Markdown does not settle the matter; it falls through to the
        // lookup. A usable one settles inside the constructor, before a caller can connect to
        // resolvedChanged, so callers should also ask isResolved().
        if (const std::optional<ExtractedTableEntry> kept = tables_->peek(url_); kept && !kept->markdown.isEmpty()) {
            settle(kept->markdown);
            return;
        }
    }
    // The answer is accepted only if this widget still exists and still stands for the URL that
    // was asked about.
    QPointer<QuestionImageOrTable> self(this);
    const QString url = url_;
    startTask(QStringLiteral("question image table"), lookUp(this, tables_, url_, [self, url](std::optional<QString> markdown) {
        if (self && self->url_ == url) self->settle(std::move(markdown));
    }));
}

void QuestionImageOrTable::settle(std::optional<QString> markdown) {
    markdown_ = std::move(markdown);
    // Set before draw, because showsTable reads both the text and this flag. The signal comes
    // last, so listeners find the new child in place.
    resolved_ = true;
    draw();
    emit resolvedChanged();
}

void QuestionImageOrTable::draw() {
    const bool table = showsTable();
    // Nothing is rebuilt when the kind of view stays the same. A lookup that finds no table
    // therefore keeps the picture widget, along with its loaded or still loading image.
    if (shown_ && table == bool(qobject_cast<AppendedTableView*>(shown_))) return;
    if (shown_) shown_->deleteLater();
    if (table) shown_ = new AppendedTableView(tableMarkdown(), env_, this);
    else shown_ = new ZoomableNetworkImage(url_, env_, this);
    // The cast relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(shown_, 0, Qt::AlignTop);
}

// ---- zoomable picture ----

ZoomableNetworkImage::ZoomableNetworkImage(QString url, ContentEnv env, QWidget* parent)
    : Tappable(parent), url_(std::move(url)), env_(env) {
    setObjectName(QStringLiteral("ZoomableNetworkImage"));
    setAccessibleName(QStringLiteral("Question image, open full screen"));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ZoomableNetworkImage::showEvent(QShowEvent* event) {
    Tappable::showEvent(event);
    // Loading waits for the first show, so a picture never shown costs no request. The flag also
    // means that later shows do not ask again, not even after a failure.
    if (requested_) return;
    requested_ = true;
    if (!env_.images) {
        // With no loader there will be no answer, so the broken-image state is set at once.
        failed_ = true;
        updateGeometry();
        return;
    }
    QPointer<ZoomableNetworkImage> self(this);
    env_.images->loadFor(this, QUrl(url_), QSize(1200, 0), [self](const QImage& image) {
        if (!self) return;
        self->image_ = image;
        self->failed_ = image.isNull();
        self->updateGeometry();
        // A surrounding QuestionImageOrTable takes its height from this widget, so its own layout
        // has to be told as well when the real proportions become known.
        if (QWidget* holder = self->parentWidget()) holder->updateGeometry();
        self->update();
    });
}

int ZoomableNetworkImage::heightForWidth(int width) const {
    // The placeholder height holds while loading and after a failure. Once loaded, an 800 by 600
    // picture at a width of 400 gets 300.
    if (image_.isNull() || image_.width() <= 0) return 100;
    return int(std::round(double(width) * image_.height() / image_.width()));
}

void ZoomableNetworkImage::tap() { ZoomViewerScaffold::open(this, url_, env_); }

void ZoomableNetworkImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaled to the width, from the top: the box may be taller than the picture needs.
    const QRectF box(0, 0, width(), std::min(height(), heightForWidth(width())));
    // The clip gives the placeholder and the picture the same rounded corners; save and restore
    // below keep it from cutting the badge and the focus ring.
    QPainterPath clip;
    clip.addRoundedRect(box, 12, 12);
    if (image_.isNull()) {
        p.fillPath(clip, AppTokens::surface2(this));
        KitIcon::paint(p, box, failed_ ? QStringLiteral("broken_image") : QStringLiteral("image"), AppTokens::muted(this), 28);
    } else {
        p.save();
        p.setClipPath(clip);
        p.drawImage(box, image_);
        p.restore();
    }
    // The zoom badge, 6 from the top right corner.
    const QRectF badge(width() - 6 - 22, 6, 22, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawEllipse(badge);
    KitIcon::paint(p, badge, QStringLiteral("zoom_in"), kViewerInk, 12);
    paintFocusRing(p, box, 12);
}

// ---- full-screen viewer ----

ZoomViewerScaffold::ZoomViewerScaffold(QString url, ContentEnv env, QWidget* parent) : QWidget(parent), url_(std::move(url)), env_(env) {
    setObjectName(QStringLiteral("ZoomViewerScaffold"));
    setFocusPolicy(Qt::StrongFocus);
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("ZoomViewerBar"));
    bar_->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    // Ignores the theme object it is given, so the controls stay white on the black page in a dark
    // and a light theme.
    auto white = [](const QObject*) { return kViewerInk; };
    auto* back = new AttemptIconButton(QStringLiteral("arrow_back"), QStringLiteral("Close"), white, [this] { close(); }, false, bar_);
    back->setObjectName(QStringLiteral("ZoomViewerBack"));
    row->addWidget(back);
    row->addWidget(new KitText(QStringLiteral("Image"), [](const QObject* c) { return AppTokens::base(c, 700, 17, kViewerInk); }, bar_), 1);
    auto* reset = new AttemptIconButton(QStringLiteral("center_focus_strong"), QStringLiteral("Reset zoom"), white, [this] { resetZoom(); }, false, bar_);
    reset->setObjectName(QStringLiteral("ZoomViewerReset"));
    row->addWidget(reset);
    auto* shut = new AttemptIconButton(QStringLiteral("close"), QStringLiteral("Close"), white, [this] { close(); }, false, bar_);
    shut->setObjectName(QStringLiteral("ZoomViewerClose"));
    row->addWidget(shut);
}

void ZoomViewerScaffold::open(QWidget* context, const QString& url, ContentEnv env) {
    // The viewer is made without a parent and handed to kit_host as a page; close() leaves through
    // the same helper instead of hiding the widget itself.
    kit_host::openPage(context, new ZoomViewerScaffold(url, env), QStringLiteral("questionImageViewer"));
}

void ZoomViewerScaffold::close() { kit_host::maybePop(this); }

void ZoomViewerScaffold::resetZoom() {
    // The identity transform shows the picture at its fitted size, because the fitting is done in
    // fittedRect and not in transform_.
    transform_ = QTransform();
    update();
}

void ZoomViewerScaffold::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Takes the keyboard focus, so that Escape reaches keyPressEvent without a click first.
    setFocus(Qt::OtherFocusReason);
    // Once an image has arrived or the load has failed, showing the page again asks for nothing.
    if (!loading_ || !image_.isNull() || failed_) return;
    if (!env_.images) {
        loading_ = false;
        failed_ = true;
        return;
    }
    QPointer<ZoomViewerScaffold> self(this);
    env_.images->loadFor(this, QUrl(url_), QSize(), [self](const QImage& image) {
        if (!self) return;
        self->image_ = image;
        self->loading_ = false;
        self->failed_ = image.isNull();
        self->update();
    });
}

void ZoomViewerScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    bar_->setGeometry(0, 0, width(), 56);
}

// The largest centred rectangle with the picture's proportions. A 1000 by 500 picture on a page of
// 800 by 600 becomes 800 by 400 at (0, 100). It is worked out from the current size, so a resize
// refits the picture while the zoom and pan stay.
QRectF ZoomViewerScaffold::fittedRect() const {
    if (image_.isNull()) return {};
    const QSizeF fitted = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void ZoomViewerScaffold::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kViewerPage);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image_.isNull()) {
        p.save();
        // Zoom and pan apply to the picture alone; restore brings back plain coordinates before
        // the strip behind the bar is filled.
        p.setTransform(transform_);
        p.drawImage(fittedRect(), image_);
        p.restore();
    } else if (failed_) {
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("broken_image"), kViewerInk, 48);
    } else {
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("hourglass_empty"), kViewerInk, 32);
    }
    // The bar floats over the picture.
    p.fillRect(QRect(0, 0, width(), 56), QColor(0, 0, 0, 140));
}

void ZoomViewerScaffold::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch reports 120. One notch up scales by 1.2, two down by about 0.69, and a
    // purely sideways scroll gives a factor of 1. The pointer's position is passed along as the
    // point to zoom about.
    const double steps = event->angleDelta().y() / 120.0;
    transform_ = zoom_transform::zoomBy(transform_, std::pow(1.2, steps), event->position());
    update();
}

void ZoomViewerScaffold::mousePressEvent(QMouseEvent* event) { lastPress_ = event->position(); }

void ZoomViewerScaffold::mouseMoveEvent(QMouseEvent* event) {
    // lastPress_ is not cleared on release, so the button test is what stops the picture from
    // following a hovering mouse.
    if (!lastPress_ || !(event->buttons() & Qt::LeftButton)) return;
    transform_ = zoom_transform::panBy(transform_, event->position() - *lastPress_);
    // Moved along with each event, so each pan adds just the latest step. A press at x = 10
    // followed by moves to 15 and 18 pans by 5, then 3; without this line the second step would be
    // 8.
    lastPress_ = event->position();
    update();
}

void ZoomViewerScaffold::mouseDoubleClickEvent(QMouseEvent* event) {
    transform_ = zoom_transform::doubleTap(transform_, event->position());
    update();
}

void ZoomViewerScaffold::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return close();
    QWidget::keyPressEvent(event);
}
