#include "app/widgets/smart_content/rich_text_view.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/smart_content/text_document_builder.h"
#include "app/widgets/kit_menu.h"

namespace tdb = text_document_builder;

namespace {
namespace rich_text_view_detail {

// Screen readers hear a text view as its text. Reading it only when asked matters: setting an
// accessible name on every view would make Qt build an accessibility object for each stem and
// option as it is created, even with no screen reader running.
class RichTextAccessible : public QAccessibleWidget {
public:
    explicit RichTextAccessible(RichTextView* view) : QAccessibleWidget(view, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty()) return QAccessibleWidget::text(t);
        return static_cast<const RichTextView*>(widget())->plainText().left(500);
    }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* view = qobject_cast<RichTextView*>(object)) return new RichTextAccessible(view);
    return nullptr;
}

}  // namespace rich_text_view_detail
}  // namespace

RichTextView::RichTextView(QWidget* parent) : QWidget(parent) {
    static const bool accessibleInstalled = (QAccessible::installFactory(rich_text_view_detail::accessibleFor), true);
    Q_UNUSED(accessibleInstalled);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
}

RichTextView::~RichTextView() = default;

void RichTextView::setDocument(QTextDocument* document) {
    document_.reset(document);
    cursor_ = document ? QTextCursor(document) : QTextCursor();
    laidOutWidth_ = -1;
    unwrapped_ = false;
    updateGeometry();
    update();
}

void RichTextView::setSelectable(bool selectable) {
    selectable_ = selectable;
    setCursor(selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
    if (!selectable) clearSelection();
}

void RichTextView::layoutTo(int width) const {
    if (!document_ || width == laidOutWidth_) return;
    // A short text whose unwrapped layout (made for the size hint) already fits keeps it: at any
    // wider width it would break the same lines. Only left-aligned, left-to-right text without
    // frames qualifies, since centring, right-to-left lines and frame backgrounds follow the width.
    if (unwrapped_ && unwrappedFits(width)) {
        laidOutWidth_ = width;
        return;
    }
    document_->setTextWidth(std::max(1, width));
    unwrapped_ = false;
    laidOutWidth_ = width;
}

bool RichTextView::unwrappedFits(int width) const {
    if (document_->idealWidth() > width || !document_->rootFrame()->childFrames().isEmpty()) return false;
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (align != Qt::AlignLeft && align != Qt::AlignLeading && align != 0) return false;
        if (block.textDirection() != Qt::LeftToRight) return false;  // right-to-left lines start at the right edge
    }
    return true;
}

int RichTextView::heightForWidth(int width) const {
    if (!document_) return 0;
    layoutTo(width);
    return int(std::ceil(document_->size().height()));
}

QSize RichTextView::sizeHint() const {
    if (!document_) return {0, 0};
    // The hint reuses the layout the document already has: the last width it was laid out to,
    // or, before any, its unwrapped layout. Laying it out again only for a hint (at the width a
    // child has before it is first placed) would double the cost of every new view.
    if (laidOutWidth_ > 0) return {laidOutWidth_, int(std::ceil(document_->size().height()))};
    // A text plainly wider than the hint would be laid out unwrapped here only to be laid out
    // again at the width it is given; its hint is counted from its characters instead.
    if (document_->textWidth() < 0 && plainlyWiderThan(kHintWidth)) return {kHintWidth, countedHeight(kHintWidth)};
    unwrapped_ = document_->textWidth() < 0;
    const int ideal = int(std::ceil(document_->idealWidth()));
    if (ideal <= kHintWidth) return {ideal, int(std::ceil(document_->size().height()))};
    if (!unwrapped_ || !document_->rootFrame()->childFrames().isEmpty()) return {kHintWidth, heightForWidth(kHintWidth)};
    return {kHintWidth, wrappedHeightEstimate(kHintWidth)};
}

// A long text is not laid out again only for its hint (the view gets its real width, and its
// exact height for it, straight after): each unwrapped block's height is counted once for every
// line its width needs at `width`.
int RichTextView::wrappedHeightEstimate(int width) const {
    QAbstractTextDocumentLayout* layout = document_->documentLayout();
    double height = 0;
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        const double natural = block.layout() ? block.layout()->maximumWidth() : 0;
        height += layout->blockBoundingRect(block).height() * std::max(1.0, std::ceil(natural / width));
    }
    return int(std::ceil(height));
}

// Even the narrowest Latin text runs wider than this share of its font size a character, so a
// text past the width on this count is surely wider; tables and frames are measured properly.
namespace {
constexpr double kNarrowCharShare = 0.4;
}

// The line spacing of a document's default font. Asking a font's metrics afresh can cost as
// much as laying out a short text (the font is matched again), and documents share a few fonts.
// Fonts added to the application may match a family differently: then all are measured again.
double RichTextView::lineSpacingOf(const QFont& font) {
    static QHash<QString, double> spacings;
    static const bool watching = [] {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { spacings.clear(); });
        return true;
    }();
    Q_UNUSED(watching);
    const QString key = font.key();
    auto it = spacings.constFind(key);
    if (it == spacings.constEnd()) it = spacings.insert(key, QFontMetricsF(font).lineSpacing());
    return *it;
}

double RichTextView::narrowCharWidth() const {
    const QFont font = document_->defaultFont();
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * logicalDpiY() / 72.0;
    return kNarrowCharShare * size;
}

bool RichTextView::plainlyWiderThan(int width) const {
    if (!document_->rootFrame()->childFrames().isEmpty()) return false;
    return (document_->characterCount() - document_->blockCount()) * narrowCharWidth() > 1.5 * width;
}

// Each block is given as many lines as its characters need at `width` (at an average width of
// a character); the exact height for the real width replaces this as soon as it is placed.
int RichTextView::countedHeight(int width) const {
    const double charWidth = narrowCharWidth() * 1.3;
    const double lineHeight = lineSpacingOf(document_->defaultFont());
    double lines = 0;
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next())
        lines += std::max(1.0, std::ceil(block.length() * charWidth / width));
    return int(std::ceil(lines * lineHeight));
}

QSize RichTextView::minimumSizeHint() const { return {0, 0}; }

void RichTextView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTo(width());
}

// The decorations QTextDocument has no form for: the rounded background of a code frame, the
// bar beside a quote and the line under a rule.
void RichTextView::paintDecorations(QPainter& p) const {
    QAbstractTextDocumentLayout* layout = document_->documentLayout();
    for (QTextFrame* frame : document_->rootFrame()->childFrames()) {
        if (!frame->frameFormat().hasProperty(tdb::kCodeFrameProperty)) continue;
        const QTextFrameFormat format = frame->frameFormat();
        const double radius = format.property(tdb::kCodeFrameProperty).toDouble();
        const QRectF box = layout->frameBoundingRect(frame).adjusted(0, 8, 0, -8);
        const bool edged = format.hasProperty(tdb::kCodeEdgeProperty);
        p.setPen(edged ? QPen(format.property(tdb::kCodeEdgeProperty).value<QColor>(), 1) : QPen(Qt::NoPen));
        p.setBrush(format.hasProperty(tdb::kCodeFillProperty) ? format.property(tdb::kCodeFillProperty).value<QColor>()
                                                              : AppTokens::surface2(this));
        // A 1-px line is drawn on the half pixel so that it stays one pixel wide.
        p.drawRoundedRect(edged ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, radius, radius);
    }
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const QRectF r = layout->blockBoundingRect(block);
        if (format.hasProperty(tdb::kQuoteBarProperty)) {
            const double w = format.property(tdb::kQuoteBarProperty).toDouble();
            // The block's rect holds its lines only (its margins lie outside it): the bar runs
            // along all of them, a little past the first and the last.
            const QRectF bar(r.left(), r.top() - 2, w, r.height() + 4);
            if (format.hasProperty(tdb::kQuoteFillProperty))
                p.fillRect(QRectF(bar.left(), bar.top(), r.width(), bar.height()), format.property(tdb::kQuoteFillProperty).value<QColor>());
            p.fillRect(bar, format.hasProperty(tdb::kQuoteBarColorProperty) ? format.property(tdb::kQuoteBarColorProperty).value<QColor>()
                                                                              : AppTokens::border(this));
        }
        if (format.hasProperty(tdb::kRuleProperty)) {
            const double y = r.top() + r.height() / 2;
            p.fillRect(QRectF(r.left(), y, r.width(), 1), AppTokens::border(this));
        }
    }
}

void RichTextView::paintEvent(QPaintEvent* event) {
    if (!document_) return;
    layoutTo(width());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintDecorations(p);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = event->rect();
    context.palette = palette();
    context.palette.setColor(QPalette::Text, AppTokens::ink(this));
    if (cursor_.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = cursor_;
        QColor highlight = AppTokens::accent(this);
        highlight.setAlphaF(0.28);
        selection.format.setBackground(highlight);
        context.selections.append(selection);
    }
    document_->documentLayout()->draw(&p, context);
}

int RichTextView::hitTest(const QPointF& point) const {
    if (!document_) return -1;
    layoutTo(width());
    return document_->documentLayout()->hitTest(point, Qt::FuzzyHit);
}

QString RichTextView::anchorAt(const QPointF& point) const {
    if (!document_) return {};
    layoutTo(width());
    return document_->documentLayout()->anchorAt(point);
}

void RichTextView::mousePressEvent(QMouseEvent* event) {
    // Without a document (a view that only hosts others) a click belongs to the parent.
    if (event->button() != Qt::LeftButton || !document_) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressedAnchor_ = anchorAt(event->position());
    pressPos_ = event->position();
    if (!selectable_) return;
    const int pos = hitTest(event->position());
    if (pos < 0) return;
    if (event->modifiers() & Qt::ShiftModifier) {
        cursor_.setPosition(pos, QTextCursor::KeepAnchor);
    } else {
        cursor_.setPosition(pos);
    }
    dragging_ = true;
    update();
}

void RichTextView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        const int pos = hitTest(event->position());
        if (pos >= 0) {
            cursor_.setPosition(pos, QTextCursor::KeepAnchor);
            update();
        }
        return;
    }
    const bool overLink = !anchorAt(event->position()).isEmpty();
    setCursor(overLink ? Qt::PointingHandCursor : selectable_ ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void RichTextView::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    if (!document_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const bool moved = (event->position() - pressPos_).manhattanLength() > QApplication::startDragDistance();
    if (!pressedAnchor_.isEmpty() && !moved && anchorAt(event->position()) == pressedAnchor_) {
        clearSelection();
        emit linkActivated(pressedAnchor_);
    }
    pressedAnchor_.clear();
    if (cursor_.hasSelection()) emit selectionFinished();
}

void RichTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!selectable_ || event->button() != Qt::LeftButton) return;
    const int pos = hitTest(event->position());
    if (pos < 0) return;
    cursor_.setPosition(pos);
    cursor_.select(QTextCursor::WordUnderCursor);
    update();
    if (cursor_.hasSelection()) emit selectionFinished();
}

void RichTextView::keyPressEvent(QKeyEvent* event) {
    if (selectable_ && event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (selectable_ && event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RichTextView::contextMenuEvent(QContextMenuEvent* event) {
    if (!selectable_) {
        QWidget::contextMenuEvent(event);
        return;
    }
    // The menu is not the view's child: a live text (a reply that grows, a theme change) may
    // rebuild and delete the view while the menu runs, and a child menu would go with it, under
    // its own exec. Its actions end with the view.
    KitMenu menu(this, false);
    QAction* copy = menu.addAction(tr("Copy"), this, [this] { copySelection(); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(cursor_.hasSelection());
    QAction* all = menu.addAction(tr("Select All"), this, [this] { selectAll(); });
    all->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

void RichTextView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

QString RichTextView::selectedText() const {
    if (!document_ || !cursor_.hasSelection()) return {};
    return tdb::textBetween(document_.get(), cursor_.selectionStart(), cursor_.selectionEnd());
}

QString RichTextView::plainText() const {
    if (!document_) return {};
    return tdb::textBetween(document_.get(), 0, document_->characterCount() - 1);
}

void RichTextView::selectAll() {
    if (!document_ || !selectable_) return;
    cursor_.select(QTextCursor::Document);
    update();
    if (cursor_.hasSelection()) emit selectionFinished();
}

void RichTextView::clearSelection() {
    if (!cursor_.hasSelection()) return;
    cursor_.clearSelection();
    update();
}

void RichTextView::select(int from, int to) {
    if (!document_ || !selectable_) return;
    cursor_.setPosition(from);
    cursor_.setPosition(to, QTextCursor::KeepAnchor);
    update();
    if (cursor_.hasSelection()) emit selectionFinished();
}

int RichTextView::selectionStart() const { return cursor_.hasSelection() ? cursor_.selectionStart() : -1; }

bool RichTextView::copySelection() const {
    const QString text = selectedText();
    if (text.isEmpty()) return false;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    return true;
}
