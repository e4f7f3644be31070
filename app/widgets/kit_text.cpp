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

void KitText::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    updateGeometry();
    update();
}

void KitText::setStyleFor(StyleFor style) {
    style_ = std::move(style);
    updateGeometry();
    update();
}

void KitText::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void KitText::setMaxLines(int lines) {
    maxLines_ = std::max(0, lines);
    updateGeometry();
    update();
}

void KitText::setSingleLine() {
    singleLine_ = true;
    maxLines_ = 1;
    // Asks for its text's width but gives it up (with an ellipsis) when the row is narrower.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateGeometry();
}

KitText::Lines KitText::linesFor(double width) const {
    const TextStyle s = style_(this);
    const QFontMetricsF fm(s.font);
    Lines out;
    out.lineHeight = std::max(fm.height(), s.lineHeight());
    if (text_.isEmpty()) return out;
    const double w = std::max(1.0, width);
    if (singleLine_) {
        out.texts << fm.elidedText(text_, Qt::ElideRight, w);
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
    }
    return out;
}

QSize KitText::sizeHint() const {
    const TextStyle s = style_(this);
    const QFontMetricsF fm(s.font);
    double widest = 0;
    for (const QString& line : text_.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
    const int w = int(std::ceil(std::min(widest + 1, 560.0)));
    return QSize(singleLine_ ? int(std::ceil(widest + 1)) : w, heightForWidth(w));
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
    const Lines lines = linesFor(width);
    return int(std::ceil(std::max<qsizetype>(1, lines.texts.size()) * lines.lineHeight));
}

void KitText::paintEvent(QPaintEvent*) {
    const TextStyle s = style_(this);
    const Lines lines = linesFor(width());
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(s.font);
    p.setPen(s.color);
    const double total = lines.texts.size() * lines.lineHeight;
    double y = 0;
    if (alignment_ & Qt::AlignVCenter) y = (height() - total) / 2;
    else if (alignment_ & Qt::AlignBottom) y = height() - total;
    const Qt::Alignment horizontal = alignment_ & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines.texts) {
        p.drawText(QRectF(0, y, width(), lines.lineHeight), int(horizontal | Qt::AlignVCenter), line);
        y += lines.lineHeight;
    }
}

void KitText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The minimum follows the width, so the layouts above must ask again once it changes the
    // number of lines; otherwise a text kept to its first guess would be cut.
    laidOutWidth_ = width();
    const int height = heightForWidth(laidOutWidth_);
    if (height != laidOutHeight_) {
        laidOutHeight_ = height;
        updateGeometry();
    }
}

void KitText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
}
