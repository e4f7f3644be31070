#include "app/widgets/kit_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

KitText::KitText(QString text, StyleFor style, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), style_(std::move(style)) {
    // The height follows the width exactly: a text never stretches to fill spare room.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KitText::forgetLines() {
    for (KeptLines& slot : kept_) slot = KeptLines{};
    keptWidest_ = -1;
}

// Every change that moves a line break: the lines are made again, the layouts ask again.
void KitText::textChanged() {
    forgetLines();
    updateGeometry();
    update();
}

void KitText::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    textChanged();
}

void KitText::setStyleFor(StyleFor style) {
    style_ = std::move(style);
    // A new style may keep the font (the lines stand) or not; the font check below tells.
    update();
    updateGeometry();
}

void KitText::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void KitText::setMaxLines(int lines) {
    const int next = std::max(0, lines);
    if (next == maxLines_) return;
    maxLines_ = next;
    textChanged();
}

void KitText::setSingleLine() {
    singleLine_ = true;
    maxLines_ = 1;
    // Asks for its text's width but gives it up (with an ellipsis) when the row is narrower.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    textChanged();
}

// The style is read at every measure (it follows the theme and the text scale of wherever the
// text sits, which no event announces); the kept lines stand only while its font does.
void KitText::checkFont(const TextStyle& s) const {
    if (keptHeightFactor_ == s.height && keptFont_ == s.font) return;
    const_cast<KitText*>(this)->forgetLines();
    keptFont_ = s.font;
    keptHeightFactor_ = s.height;
    keptLineHeight_ = std::max(QFontMetricsF(s.font).height(), s.lineHeight());
}

const KitText::Lines& KitText::linesFor(const TextStyle& style, int width) const {
    checkFont(style);
    for (const KeptLines& slot : kept_) {
        if (slot.width == width) return slot.lines;
    }
    KeptLines& slot = kept_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % int(kept_.size());
    slot.lines = breakLines(TextStyle{keptFont_, {}, keptHeightFactor_, {}}, keptLineHeight_, width);
    slot.width = width;
    return slot.lines;
}

KitText::Lines KitText::breakLines(const TextStyle& s, double lineHeight, int width) const {
    ++shapings_;
    const QFontMetricsF fm(s.font);
    Lines out;
    out.lineHeight = lineHeight;
    if (text_.isEmpty()) return out;
    const double w = std::max(1.0, double(width));
    if (singleLine_) {
        out.texts << fm.elidedText(text_, Qt::ElideRight, w);
        out.elided = out.texts.constFirst() != text_;
        return out;
    }
    for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, s.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(w);
            out.texts << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty()) out.texts << QString();
    }
    if (maxLines_ > 0 && out.texts.size() > maxLines_) {
        QString rest = out.texts.mid(maxLines_ - 1).join(QLatin1Char(' '));
        out.texts = out.texts.mid(0, maxLines_ - 1);
        out.texts << fm.elidedText(rest, Qt::ElideRight, w);
        out.elided = out.texts.constLast() != rest;
    }
    return out;
}

QSize KitText::sizeHint() const {
    checkFont(style_(this));
    if (keptWidest_ < 0) {
        const QFontMetricsF fm(keptFont_);
        double widest = 0;
        for (const QString& line : text_.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
        keptWidest_ = widest;
    }
    const int w = int(std::ceil(std::min(keptWidest_ + 1, 560.0)));
    return QSize(singleLine_ ? int(std::ceil(keptWidest_ + 1)) : w, heightForWidth(w));
}

QSize KitText::minimumSizeHint() const {
    // Like a word-wrapped label, the least height is for the width the text has: the one a
    // layout gave it, or before any, the text on as few lines as it takes (one per paragraph).
    // Never the tower it makes at the narrowest width, which layouts that only add minimums (a
    // resizable scroll area's content) would turn into a short page scrolling over empty space.
    const int w = std::min(sizeHint().width(), 40);
    return QSize(w, heightForWidth(laidOutWidth_ > 0 ? laidOutWidth_ : QWIDGETSIZE_MAX));
}

int KitText::heightForWidth(int width) const {
    // A layout offers its own width, but the text never lays out wider than its cap: a capped
    // text wraps to more lines than the offered width would make.
    const Lines& lines = linesFor(style_(this), std::min(width, maximumWidth()));
    return int(std::ceil(std::max<qsizetype>(1, lines.texts.size()) * lines.lineHeight));
}

bool KitText::elidedAt(int width) const { return linesFor(style_(this), width).elided; }

void KitText::paintEvent(QPaintEvent*) {
    const TextStyle s = style_(this);
    const Lines& lines = linesFor(s, width());
    if (lines.glyphs.size() != std::size_t(lines.texts.size())) {
        lines.glyphs.clear();
        for (const QString& line : lines.texts) {
            QStaticText glyphs(line);
            glyphs.setTextFormat(Qt::PlainText);
            glyphs.prepare(QTransform(), keptFont_);
            lines.glyphs.push_back(glyphs);
        }
    }
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(keptFont_);
    p.setPen(s.color);
    const double total = lines.texts.size() * lines.lineHeight;
    double y = 0;
    if (alignment_ & Qt::AlignVCenter) y = (height() - total) / 2;
    else if (alignment_ & Qt::AlignBottom) y = height() - total;
    // Each line sits centred in its line height, as a line of text drawn into that box would.
    const double inLine = (lines.lineHeight - QFontMetricsF(keptFont_).height()) / 2;
    for (const QStaticText& line : lines.glyphs) {
        const double spare = width() - line.size().width();
        double x = 0;
        if (alignment_ & Qt::AlignRight) x = spare;
        else if (alignment_ & Qt::AlignHCenter) x = spare / 2;
        p.drawStaticText(QPointF(x, y + inLine), line);
        y += lines.lineHeight;
    }
}

void KitText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The minimum follows the width, so the layouts above must ask again once it changes the
    // number of lines; otherwise a text kept to its first guess would be cut. They ask again too
    // whenever the box is shorter than the lines: a layout may have placed it with a maximum
    // kept from before its width was known (the unwrapped one line), and the request made when
    // the lines changed can be lost while the page was hidden.
    laidOutWidth_ = width();
    const int height = heightForWidth(laidOutWidth_);
    if (height != laidOutHeight_ || height > this->height()) {
        laidOutHeight_ = height;
        updateGeometry();
    }
}

// The same font may measure differently with other font files loaded or on another screen,
// which the font check cannot see: the lines are made again.
void KitText::fontMayHaveChanged() {
    forgetLines();
    keptHeightFactor_ = -1;
    updateGeometry();
}

void KitText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::ApplicationFontChange || type == QEvent::StyleChange) fontMayHaveChanged();
}

bool KitText::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) fontMayHaveChanged();
    return QWidget::event(event);
}
