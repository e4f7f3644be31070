/*
 * Shows a rich-text explanation in a read-only text view, with pictures and dividers drawn as
 * inline text objects. The controller supplies the document; the constructor adopts it, registers
 * the two object handlers on its layout and runs restyle(), which turns the delta attributes
 * stored on blocks and fragments into fonts and colours. restyle() runs again at the first show
 * and when the format, palette or style changes. A web picture is requested when the layout or a
 * paint first needs it and takes no room until it arrives. A click on a picture opens it in a zoom
 * view.
 */
#include "app/widgets/explanation/common_explanation_widget.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/explanation/explanation_style.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"

namespace common_explanation_detail {

constexpr double kImageGap = 8;
constexpr double kImageRadius = 8;
constexpr int kMargin = 16;

// A missing or empty property, or JSON that is an array or a plain value, becomes an empty object,
// so callers can look up keys and merge without testing the type.
Json jsonOf(const QTextFormat& format, int property) {
    const QString text = format.property(property).toString();
    if (text.isEmpty()) return Json::object();
    Json parsed = json_kit::parse(text.toUtf8());
    return parsed.is_object() ? parsed : Json::object();
}

// The width a full-width embed may take inside the document.
double lineWidth(QTextDocument* doc) {
    // textWidth() is -1 while no wrap width is set; the laid-out size stands in then. With width
    // 600 and margin 4 an embed gets 592.
    const double width = doc->textWidth() > 0 ? doc->textWidth() : doc->size().width();
    return qMax(0.0, width - 2 * doc->documentMargin());
}

QColor toneColor(const QObject* context, explanation_style::Tone tone) {
    switch (tone) {
    case explanation_style::Tone::black:
        // Marked text stays legible on the yellow marker in the dark theme.
        return QColor(Qt::black);
    case explanation_style::Tone::paleInk:
    case explanation_style::Tone::ink:
        return AppTokens::ink(context);
    }
    return AppTokens::ink(context);
}

// A picture shown alone: fitted to the dialog, Ctrl + wheel (or + and -) zooms, the scroll
// bars and the wheel move it.
class ImageZoomView : public QScrollArea {
public:
    explicit ImageZoomView(const QImage& image, QWidget* parent = nullptr) : QScrollArea(parent), image_(image) {
        setAccessibleName(QStringLiteral("Explanation image"));
        setObjectName(QStringLiteral("explanationImageZoom"));
        // The dialog is this panel on the page colour, with no card of the host's around it.
        setProperty(kit_host::kOwnPanelDialogProperty, true);
        viewport()->setAutoFillBackground(false);
        setFocusPolicy(Qt::StrongFocus);
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::NoFrame);
        label_ = new QLabel;
        label_->setAlignment(Qt::AlignCenter);
        setWidget(label_);
        // setWidget() turns the label's background fill on, so this has to come after it, or the
        // label would cover the page colour painted in viewportEvent().
        label_->setAutoFillBackground(false);
        setMinimumSize(320, 240);
        resize(qMin(image.width(), 900) + 4, qMin(image.height(), 700) + 4);
        setZoom(1.0);
    }

protected:
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QPainter p(viewport());
            p.fillRect(viewport()->rect(), AppTokens::scaffold(this));
        }
        return QScrollArea::viewportEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        if (event->modifiers() & Qt::ControlModifier) {
            // 0.8 is the inverse of 1.25, so one step out undoes one step in, except where
            // setZoom() meets its limits.
            setZoom(zoom_ * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
            event->accept();
            return;
        }
        QScrollArea::wheelEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal) return setZoom(zoom_ * 1.25);
        if (event->key() == Qt::Key_Minus) return setZoom(zoom_ * 0.8);
        QScrollArea::keyPressEvent(event);
    }

private:
    // Scales from the stored original, not from the shown pixmap, so repeated steps add no blur. A
    // 400 by 300 picture at 1.25 becomes 500 by 375; the label is resized to match, which gives
    // the scroll area its new range.
    void setZoom(double zoom) {
        zoom_ = qBound(0.25, zoom, 6.0);
        const QSize size = (QSizeF(image_.size()) * zoom_).toSize();
        label_->setPixmap(QPixmap::fromImage(image_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        label_->resize(size);
    }

    QImage image_;
    QLabel* label_;
    double zoom_ = 1.0;
};

}  // namespace common_explanation_detail

using namespace common_explanation_detail;

// ---- divider ---------------------------------------------------------------------------------

DividerEmbedBuilder::DividerEmbedBuilder(QWidget* view) : QObject(view), view_(view) {}

QSizeF DividerEmbedBuilder::intrinsicSize(QTextDocument* doc, int, const QTextFormat&) { return QSizeF(lineWidth(doc), 2); }

void DividerEmbedBuilder::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) {
    painter->fillRect(QRectF(rect.left(), rect.top(), rect.width(), 2), AppTokens::border(view_.data()));
}

// ---- image -----------------------------------------------------------------------------------

ImageEmbedBuilder::ImageEmbedBuilder(QWidget* view) : QObject(view), view_(view) {}

QString ImageEmbedBuilder::sourceOf(const QTextFormat& format) {
    const Json embed = jsonOf(format, ExplanationController::kEmbedProperty);
    const Json& value = embed.contains("image") ? embed["image"] : Json();
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Bad characters abort the decoding instead of being skipped, so damaged data gives a null image
// rather than a partial one; the trim keeps surrounding white space from counting as such an
// error.
QImage ImageEmbedBuilder::decodeBase64(const QString& value) {
    const QByteArray::FromBase64Result bytes =
        QByteArray::fromBase64Encoding(value.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || bytes.decoded.isEmpty()) return {};
    return QImage::fromData(bytes.decoded);
}

// Runs during layout and painting, so it does not wait for the network: it answers from images_,
// by decoding inline data, or with a null image while a web picture is loading. Failed results are
// stored too, so bad data is not decoded again on the next paint.
QImage ImageEmbedBuilder::imageFor(const QString& source) {
    if (source.isEmpty()) return {};
    if (images_.contains(source)) return images_.value(source);
    if (!source.startsWith(QLatin1String("http"))) {
        images_.insert(source, decodeBase64(source));
        return images_.value(source);
    }
    // The layout asks repeatedly; asked_ keeps that from starting the same download again.
    if (asked_.contains(source)) return {};
    asked_.insert(source);
    ImageLoader* loader = ImageLoader::of(view_.data());
    if (!loader) return {};
    loader->loadFor(this, QUrl(source), QSize(), [this, source](const QImage& image) {
        // Stored before the signal: its handler has the document laid out again, which calls
        // imageFor() for this source.
        images_.insert(source, image);
        emit imageArrived();
    });
    return {};
}

QSizeF ImageEmbedBuilder::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) {
    const QImage image = imageFor(sourceOf(format));
    if (image.isNull()) return QSizeF(0, 0);
    // Shrinks to the line but never enlarges: 1000 by 500 in a line of 600 gives 600 by 300, and
    // 316 high with both gaps.
    const double width = qMin(double(image.width()), lineWidth(doc));
    const double height = image.height() * width / image.width();
    return QSizeF(width, height + 2 * kImageGap);
}

// ┌──────────── 8 px gap ───────────┐
// │ picture, corners of radius 8    │
// └──────────── 8 px gap ───────────┘
void ImageEmbedBuilder::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) {
    const QImage image = imageFor(sourceOf(format));
    if (image.isNull()) return;
    const QRectF box = rect.adjusted(0, kImageGap, 0, -kImageGap);
    QPainterPath clip;
    clip.addRoundedRect(box, kImageRadius, kImageRadius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter goes on to draw the rest of the document; without the restore() below, this clip
    // would cut that off.
    painter->setClipPath(clip);
    painter->drawImage(box, image);
    painter->restore();
}

// ---- view ------------------------------------------------------------------------------------

CommonExplanationWidget::CommonExplanationWidget(int fontScalePercent, ExplanationController* controller, QWidget* parent)
    : QTextEdit(parent), fontScalePercent_(fontScalePercent), controller_(controller), images_(new ImageEmbedBuilder(this)) {
    setAccessibleName(QStringLiteral("Explanation"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse);
    setFrameShape(QFrame::NoFrame);
    setPlaceholderText(QStringLiteral("Start writing your notes..."));
    setViewportMargins(kMargin, kMargin, kMargin, kMargin);
    // Set before the handlers are registered, since they belong to the layout of the document in
    // use. The controller is used here without a test, so it must not be null.
    setDocument(controller->document());
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    layout->registerHandler(ExplanationController::kImageObject, images_);
    layout->registerHandler(ExplanationController::kDividerObject, new DividerEmbedBuilder(this));
    connect(images_, &ImageEmbedBuilder::imageArrived, this, [this] {
        // An arrived picture changes from size 0 to its real one, so the whole document is marked
        // for a new layout; a repaint alone would leave it no room.
        document()->markContentsDirty(0, document()->characterCount());
    });
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        if (controller_) controller_->setSelection(textCursor());
    });
    connect(controller, &ExplanationController::formatChanged, this, &CommonExplanationWidget::restyle);
    restyle();
}

QTextCharFormat CommonExplanationWidget::formatAt(int position) const {
    QTextCursor cursor(document());
    // charFormat() describes the character before the cursor's position, so the cursor ends one
    // past the wanted character.
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

// Each stretch takes the style of its own and its block's delta attributes; the stored
// attributes are left as they are, so the document still reads back as it was loaded.
void CommonExplanationWidget::restyle() {
    // setPalette() below sends a PaletteChange, which brings changeEvent() back here; restyling_
    // stops that loop.
    if (restyling_ || !controller_) return;
    restyling_ = true;
    const bool dark = AppTokens::isDark(this);
    // The view takes the colour of the card it sits on; its text and placeholder follow the theme.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, AppTokens::ink(this));
    palette.setColor(QPalette::PlaceholderText, AppTokens::muted(this));
    palette.setColor(QPalette::Highlight, AppTokens::accentSoft(this));
    palette.setColor(QPalette::HighlightedText, AppTokens::ink(this));
    setPalette(palette);
    QFont base = AppTokens::base(this, 400, 16 * fontScalePercent_ / 100.0).font;
    document()->setDefaultFont(base);
    QTextCursor cursor(document());
    // The edit block joins the many format changes into one, so the layout is not redone for each
    // fragment.
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const Json blockAttributes = jsonOf(block.blockFormat(), ExplanationController::kAttributesProperty);
        if (blockAttributes.contains("blockquote")) {
            QTextBlockFormat format = block.blockFormat();
            format.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QTextCharFormat format = fragment.charFormat();
            Json attributes = blockAttributes;
            // The fragment's own attributes overwrite the block's where both set the same one.
            attributes.update(jsonOf(format, ExplanationController::kAttributesProperty));
            const explanation_style::Style style = explanation_style::styleFor(attributes, dark, fontScalePercent_);
            // A rule that leaves the size alone keeps the base size of the text around it.
            const double px = style.pixelSize.value_or(16 * fontScalePercent_ / 100.0);
            format.setProperty(QTextFormat::FontPixelSize, int(std::lround(px)));
            format.setFontFamilies(base.families());
            format.setForeground(toneColor(this, style.tone));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // setCharFormat() replaces the whole format. `format` began as a copy of the
            // fragment's, so the object type and embed data of pictures survive.
            cursor.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
    restyling_ = false;
}

void CommonExplanationWidget::showEvent(QShowEvent* event) {
    QTextEdit::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // Only the controller handed in first becomes read-only; the highlighter still formats it.
    if (controller_) controller_->setReadOnly(true);
    restyle();
}

void CommonExplanationWidget::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) restyle();
}

void CommonExplanationWidget::mouseReleaseEvent(QMouseEvent* event) {
    // The base class settles the selection first; a drag that ends on a picture selects and does
    // not open it.
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !textCursor().hasSelection()) openImageAt(event->position().toPoint());
}

void CommonExplanationWidget::openImageAt(const QPoint& viewportPos) {
    // hitTest() wants document coordinates: a click at y 40 with the view scrolled by 300 is at
    // 340. ExactHit gives -1 where nothing lies under the point, so blank space opens nothing.
    const int position = document()->documentLayout()->hitTest(viewportPos + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()),
                                                               Qt::ExactHit);
    if (position < 0) return;
    const QTextCharFormat format = formatAt(position);
    if (format.objectType() != ExplanationController::kImageObject) return;
    const QImage image = images_->imageFor(ImageEmbedBuilder::sourceOf(format));
    if (image.isNull()) return;
    kit_host::openDialog(this, new ImageZoomView(image));
}
