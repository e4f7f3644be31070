#include "app/widgets/smart_content/text_document_builder.h"
#include "app/widgets/kit_color.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QHash>
#include <QTextDocument>
#include <QTextFrame>

namespace text_document_builder {
namespace {

// Draws trap-word badges in the text line: the word in red on a pale red rounded box.
class BadgePainter : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    BadgePainter(ContentTheme theme, QObject* parent) : QObject(parent), theme_(std::move(theme)) {}

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        const QFontMetricsF m(font());
        const QString word = format.property(kBadgeTextProperty).toString();
        const double w = m.horizontalAdvance(word) + 2 * theme_.badge.padX + 4;  // 2 outside on each side
        return {w, fontSize() * 1.2 + 2 * theme_.badge.padY};
    }

    void drawObject(QPainter* p, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override {
        const QColor text = QColor::fromRgba(theme_.dark ? 0xFFFF6961 : 0xFFE8453C);
        const QColor fill = QColor::fromRgba(theme_.dark ? 0xFF3A1515 : 0xFFFFF0EF);
        QColor edge = text;
        edge.setAlpha(theme_.badge.borderAlpha);
        const QRectF box = rect.adjusted(2, 0, -2, 0);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(edge, 0.5));
        p->setBrush(fill);
        p->drawRoundedRect(box.adjusted(0.25, 0.25, -0.25, -0.25), 4, 4);
        p->setFont(font());
        p->setPen(text);
        p->drawText(box, Qt::AlignCenter, format.property(kBadgeTextProperty).toString());
        p->restore();
    }

private:
    double fontSize() const { return theme_.badge.fontSize > 0 ? theme_.badge.fontSize : std::max(6.0, theme_.fontSize - 2); }
    QFont font() const {
        QFont f(theme_.family);
        f.setPixelSize(int(std::lround(fontSize())));
        f.setWeight(QFont::ExtraBold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
        return f;
    }
    ContentTheme theme_;
};

// What a block kind looks like in one markup.
struct BlockLook {
    QColor color;
    double size = 14;
    int weight = 400;
    double lineHeight = 1.5;
    double top = 0;
    double bottom = 0;
    double left = 0;
    bool monospace = false;
    bool italic = false;
};

QColor tdbSchemeColor(const std::array<QRgb, 2>& pair, bool dark);

BlockLook lookFor(const TextBlock& block, const ContentTheme& t) {
    const double f = t.fontSize;
    const bool md = t.path == ContentTheme::Path::markdown;
    BlockLook look{t.primary, f, 400, md ? 1.55 : t.lineHeight, 0, 0, 0, false};
    switch (block.kind) {
    case TextBlock::Kind::paragraph:
        if (t.path == ContentTheme::Path::html) {
            look.lineHeight = 1.55;
            look.bottom = 8;
        } else if (md) {
            look.top = look.bottom = 8;
        }
        break;
    case TextBlock::Kind::heading: {
        const int l = std::clamp(block.level, 1, 6);
        static constexpr double kDelta[] = {4, 3, 2, 1, 0, 0};
        static constexpr int kWeight[] = {800, 800, 700, 700, 700, 700};
        static constexpr double kTop[] = {12, 12, 10, 8, 8, 8};
        static constexpr double kBottom[] = {6, 6, 4, 4, 4, 4};
        // Markdown sets its own look for levels 1 to 4 only; 5 and 6 keep the renderer's
        // default heading (bold ink at the body size, the default line height of 1.5), as in HTML.
        static constexpr double kMdLine[] = {1.3, 1.3, 1.35, 1.4, 1.5, 1.5};
        look.color = t.ink;
        look.size = f + kDelta[l - 1];
        look.weight = kWeight[l - 1];
        look.top = md ? 8 : kTop[l - 1];
        look.bottom = md ? 8 : kBottom[l - 1];
        look.lineHeight = md ? kMdLine[l - 1] : 1.5;
        if (l <= 4 && t.prose.headingSizes[l - 1] > 0) {
            look.size = t.prose.headingSizes[l - 1];
            if (t.prose.headingWeights[l - 1] > 0) look.weight = t.prose.headingWeights[l - 1];
            if (t.prose.headingLineHeight > 0) look.lineHeight = t.prose.headingLineHeight;
            if (t.prose.headingLineHeights[l - 1] > 0) look.lineHeight = t.prose.headingLineHeights[l - 1];
        }
        break;
    }
    case TextBlock::Kind::listItem:
        if (!md) look.color = t.ink2;  // list text is ink2 in HTML whatever the body colour
        look.lineHeight = 1.55;
        look.bottom = 4;
        look.left = (t.prose.listIndent > 0 ? t.prose.listIndent : md ? 32 : 24) * std::max(1, block.level);
        break;
    case TextBlock::Kind::quote:
        look.color = t.muted;
        look.top = look.bottom = 8;
        look.left = md ? 20 : 15;  // the bar and the inset beside it
        if (t.prose.quoteBarWidth > 0) {
            look.color = kit_color::at(t.primary, 0.78);
            look.italic = true;
        }
        if (const QColor ink = tdbSchemeColor(t.prose.quoteInk, t.dark); ink.isValid()) {
            look.color = ink;
            look.italic = false;
        }
        if (t.prose.quoteLineHeight > 0) look.lineHeight = t.prose.quoteLineHeight;
        break;
    case TextBlock::Kind::code:
        look.color = t.ink;
        look.size = f - 1;
        look.monospace = true;
        look.lineHeight = 1.4;
        break;
    case TextBlock::Kind::rule:
        look.top = look.bottom = md ? 8 : 12;
        break;
    }
    const bool prose = block.kind == TextBlock::Kind::paragraph || block.kind == TextBlock::Kind::listItem;
    if (prose && t.prose.lineHeight > 0) look.lineHeight = t.prose.lineHeight;
    if (prose && t.prose.bodyWeight > 0) look.weight = t.prose.bodyWeight;
    return look;
}

// A caller's colour for the theme's scheme, or an invalid colour where the caller gave none.
QColor tdbSchemeColor(const std::array<QRgb, 2>& pair, bool dark) {
    const QRgb rgba = pair[dark ? 1 : 0];
    return rgba ? QColor::fromRgba(rgba) : QColor();
}

int pixelsOf(double size) { return std::max(1, int(std::lround(size))); }

// The documents' default fonts, one per face and size. A QFont finds its font engine once and
// keeps it, so documents that share a default font (and runs that only use it) are laid out
// without looking the engine up again for every new document.
const QFont& baseFont(const QString& family, int pixels) {
    static QHash<QPair<QString, int>, QFont> fonts;
    auto it = fonts.find({family, pixels});
    if (it == fonts.end()) {
        QFont font(family);
        font.setPixelSize(pixels);
        it = fonts.insert({family, pixels}, font);
    }
    return *it;
}

QTextCharFormat charFormatFor(const InlineRun& run, const BlockLook& look, const ContentTheme& t) {
    const RunStyle& s = run.style;
    QTextCharFormat f;
    // Only what differs from the document's default font is set: a run in the default font
    // then uses the document's own font object instead of a copy that looks its engine up anew.
    QFont font;
    if (look.monospace || s.code) font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    double size = look.size + s.sizeDelta;
    const bool ownCode = s.code && !look.monospace && t.prose.codeSize > 0;
    if (ownCode) size = t.prose.codeSize;
    else if (s.code && !look.monospace) size -= 1;
    if (pixelsOf(size) != pixelsOf(t.fontSize)) font.setPixelSize(pixelsOf(size));
    const bool ownStrong = s.strong && t.prose.strongWeight > 0;
    const int weight = std::clamp(ownStrong ? t.prose.strongWeight : s.weight.value_or(look.weight), 100, 900);
    if (weight != QFont::Normal) font.setWeight(QFont::Weight(weight));
    if (s.italic || look.italic) font.setItalic(true);
    f.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    QColor color = look.color;
    if (s.tone == RunStyle::Tone::ink) color = t.ink;
    if (s.tone == RunStyle::Tone::muted) color = t.muted;
    if (s.code || ownStrong) color = t.ink;
    if (s.italic) {
        if (const QColor emphasis = tdbSchemeColor(t.prose.emphasis, t.dark); emphasis.isValid()) color = emphasis;
    }
    if (!s.link.isEmpty()) color = t.accent;
    if (s.color) color = *s.color;
    f.setForeground(color);
    if (s.code && !look.monospace) {
        const QColor fill = tdbSchemeColor(t.prose.codeFill, t.dark);
        f.setBackground(fill.isValid() ? fill : ownCode ? t.surface : t.surface2);
    }
    if (s.background && !s.code) f.setBackground(*s.background);
    f.setFontUnderline(s.underline || (!s.link.isEmpty() && !s.ownDecoration));
    f.setFontStrikeOut(s.strike);
    if (s.superscript) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (s.subscript) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (!s.link.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(s.link);
    }
    return f;
}

QTextBlockFormat blockFormatFor(const TextBlock& block, const BlockLook& look, const ContentTheme& t, double markerWidth) {
    QTextBlockFormat f;
    // A margin left unset reads as 0; setting zeros would only cost a property each per block.
    if (look.top != 0) f.setTopMargin(look.top);
    if (look.bottom != 0) f.setBottomMargin(look.bottom);
    if (look.left != 0) f.setLeftMargin(look.left);
    // Line heights are multiples of the font size, as in CSS; Qt's proportional height would
    // multiply the font's own line spacing (which already holds its leading) instead.
    f.setLineHeight(std::round(look.lineHeight * look.size), QTextBlockFormat::FixedHeight);
    if (block.kind == TextBlock::Kind::listItem) f.setTextIndent(-markerWidth);
    if (block.kind == TextBlock::Kind::quote) {
        f.setProperty(kQuoteBarProperty, t.prose.quoteBarWidth > 0 ? t.prose.quoteBarWidth : t.path == ContentTheme::Path::markdown ? 4 : 3);
        if (t.prose.quoteBarWidth > 0) {
            f.setProperty(kQuoteBarColorProperty, kit_color::at(t.accent, 0.60));
            f.setProperty(kQuoteFillProperty, kit_color::at(t.surface2, 0.35));
        }
        if (const QColor bar = tdbSchemeColor(t.prose.quoteBar, t.dark); bar.isValid()) f.setProperty(kQuoteBarColorProperty, bar);
        if (const QColor fill = tdbSchemeColor(t.prose.quoteFill, t.dark); fill.isValid()) f.setProperty(kQuoteFillProperty, fill);
    }
    if (block.kind == TextBlock::Kind::rule) f.setProperty(kRuleProperty, 1);
    return f;
}

bool hasBadges(const QList<TextBlock>& blocks) {
    for (const TextBlock& block : blocks)
        for (const InlineRun& run : block.runs)
            if (run.style.badge) return true;
    return false;
}

void insertRuns(QTextCursor& cursor, const TextBlock& block, const BlockLook& look, const ContentTheme& t) {
    for (const InlineRun& run : block.runs) {
        if (run.style.badge) {
            QTextCharFormat badge;
            badge.setObjectType(kBadgeObjectType);
            badge.setProperty(kBadgeTextProperty, run.text);
            badge.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), badge);
            continue;
        }
        cursor.insertText(run.text, charFormatFor(run, look, t));
    }
}

}  // namespace

QTextDocument* build(const QList<TextBlock>& blocks, const ContentTheme& given) {
    ContentTheme theme = given;
    if (const QColor accent = tdbSchemeColor(theme.prose.accent, theme.dark); accent.isValid()) theme.accent = accent;
    auto* doc = new QTextDocument;
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    const QFont& base = baseFont(theme.family, pixelsOf(theme.fontSize));
    doc->setDefaultFont(base);
    // A document with badges needs their painter in its layout before the first pass, so that
    // layout is made now, while the document is empty. Any other document gets its layout only
    // when a view first asks for it, at the view's width: one pass instead of an unwrapped one
    // followed by the real one.
    if (hasBadges(blocks)) doc->documentLayout()->registerHandler(kBadgeObjectType, new BadgePainter(theme, doc));

    QTextCursor cursor(doc);
    // One edit block: a layout that exists runs once when it closes, not after every run.
    cursor.beginEditBlock();
    bool first = true;
    const bool md = theme.path == ContentTheme::Path::markdown;
    for (const TextBlock& block : blocks) {
        const BlockLook look = lookFor(block, theme);
        QTextCharFormat markerFormat;
        double markerWidth = 0;
        QString marker;
        if (block.kind == TextBlock::Kind::listItem) {
            InlineRun markerRun{block.marker, {}};
            markerRun.style.weight = md ? (theme.prose.bulletWeight > 0 ? theme.prose.bulletWeight : 700) : look.weight;
            markerRun.style.tone = md ? RunStyle::Tone::muted : RunStyle::Tone::inherit;
            markerFormat = charFormatFor(markerRun, look, theme);
            marker = block.marker + QStringLiteral("\u2002");
            markerWidth = QFontMetricsF(markerFormat.font().resolve(base)).horizontalAdvance(marker) + (md ? 6 : 0);
        }
        const QTextBlockFormat blockFormat = blockFormatFor(block, look, theme, block.marker.isEmpty() ? 0 : markerWidth);
        if (block.kind == TextBlock::Kind::code && (md || theme.path == ContentTheme::Path::html)) {
            // A padded frame of its own, 8 clear above and below; the view paints its background
            // (rounded in Markdown, square under an HTML <pre>).
            QTextFrameFormat frame;
            frame.setPadding(10);
            frame.setTopMargin(8);
            frame.setBottomMargin(8);
            frame.setProperty(kCodeFrameProperty, md ? (theme.prose.codeRadius > 0 ? theme.prose.codeRadius : 8) : 0);
            if (const QColor fill = tdbSchemeColor(theme.prose.codeFill, theme.dark); fill.isValid())
                frame.setProperty(kCodeFillProperty, fill);
            if (const QColor edge = tdbSchemeColor(theme.prose.codeEdge, theme.dark); edge.isValid())
                frame.setProperty(kCodeEdgeProperty, edge);
            if (!first) cursor.insertBlock();
            cursor.insertFrame(frame);
            cursor.setBlockFormat(blockFormat);
            insertRuns(cursor, block, look, theme);
            cursor.movePosition(QTextCursor::End);
            first = false;
            continue;
        }
        if (first) cursor.setBlockFormat(blockFormat);
        else cursor.insertBlock(blockFormat);
        first = false;
        if (!marker.isEmpty()) cursor.insertText(marker, markerFormat);
        insertRuns(cursor, block, look, theme);
    }
    cursor.endEditBlock();
    return doc;
}

QString textBetween(const QTextDocument* document, int from, int to) {
    QString out;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        if (block.position() > from) out += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end) continue;
            if (fragment.charFormat().objectType() == kBadgeObjectType) {
                out += fragment.charFormat().property(kBadgeTextProperty).toString();
                continue;
            }
            out += fragment.text().mid(start - fragment.position(), end - start);
        }
    }
    out.replace(QChar(0x2028), QLatin1Char('\n'));
    out.replace(QChar::Nbsp, QLatin1Char(' '));
    return out;
}

}  // namespace text_document_builder

#include "text_document_builder.moc"
