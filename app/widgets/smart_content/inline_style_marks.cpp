/*
 * Replaces mark, underline and colour tags in a text with pairs of marker characters, and reads
 * colours and decorations out of the attributes kept for them. encode scans recursively: every tag
 * pair becomes an entry in one shared list, and the character after each marker gives the index of
 * that entry. The other public functions take attribute values, with nullopt for an absent one,
 * and keep no state between calls.
 */
#include "app/widgets/smart_content/inline_style_marks.h"

#include <QHash>
#include <QRegularExpression>

#include "app/widgets/smart_content/ecma_regex.h"

namespace inline_style_marks {
namespace {

struct Syntax {
    Mark::Kind kind;
    QRegularExpression re;
    // Capture group numbers in re. An attrsGroup of 0 means that the attributes are not read,
    // which is free to use because group 0 is the whole match.
    int attrsGroup;
    int innerGroup;
};

const QList<Syntax>& syntaxes() {
    // Compiled once, on first use. The inner groups are lazy, so a match ends at the first closing
    // tag that fits.
    static const QList<Syntax> list{
        {Mark::Kind::mark, ecma::regex(QStringLiteral("<mark\\b([^>]*)>([\\s\\S]*?)</mark>"), true, true), 1, 2},
        {Mark::Kind::underline, ecma::regex(QStringLiteral("<u\\b[^>]*>([\\s\\S]*?)</u>"), true, true), 0, 1},
        {Mark::Kind::colored,
         ecma::regex(QStringLiteral("<(?:span|font)\\b([^>]*)>([\\s\\S]*?)</(?:span|font)>"), true, true), 1, 2},
    };
    return list;
}

// The first double-quoted value of `name` in an attribute text (the name case-sensitive).
std::optional<QString> quotedAttribute(const QString& attrs, const QString& name) {
    // The name goes into the pattern unescaped, so it must hold no regular expression characters.
    const QRegularExpression re(QStringLiteral("\\b%1[\\t\\n\\f\\r ]*=[\\t\\n\\f\\r ]*\"([^\"]*)\"").arg(name));
    const QRegularExpressionMatch m = re.match(attrs);
    if (!m.hasMatch()) return std::nullopt;
    // An empty value is still a value: style="" gives an empty string, and nullopt is kept for an
    // absent attribute.
    return m.captured(1);
}

// Appends to out, which all recursion levels share, so indexes stay unique across nesting. For
// "a<u>b</u>c" it writes a, open, index, b, close, the same index, c.
void encodeInto(const QString& text, Marked& out) {
    qsizetype pos = 0;
    while (pos < text.size()) {
        // At each position the syntaxes are tried in order; the earliest match wins.
        const Syntax* best = nullptr;
        QRegularExpressionMatch bestMatch;
        for (const Syntax& syntax : syntaxes()) {
            const QRegularExpressionMatch m = syntax.re.match(text, pos);
            if (m.hasMatch() && (!best || m.capturedStart() < bestMatch.capturedStart())) {
                best = &syntax;
                bestMatch = m;
            }
        }
        // Once the list is full the rest is copied with its tags as they stand. Levels already
        // begun still write their closing markers when the inner call returns.
        if (!best || out.marks.size() >= kMaxMarks) {
            out.text += QStringView(text).mid(pos);
            return;
        }
        out.text += QStringView(text).mid(pos, bestMatch.capturedStart() - pos);
        Mark mark;
        mark.kind = best->kind;
        mark.source = bestMatch.captured(0);
        if (best->attrsGroup > 0) {
            const QString attrs = bestMatch.captured(best->attrsGroup);
            if (const auto style = quotedAttribute(attrs, QStringLiteral("style"))) {
                mark.style = *style;
                mark.hasStyle = true;
            }
            if (best->kind == Mark::Kind::colored) {
                if (const auto color = quotedAttribute(attrs, QStringLiteral("color"))) {
                    mark.color = *color;
                    mark.hasColor = true;
                }
            }
        }
        // Taken before the append, so it names the entry about to be added. An outer mark
        // therefore has a lower index than the marks inside it.
        const QChar index(char16_t(kIndexBase + out.marks.size()));
        out.marks.append(mark);
        out.text += QChar(kOpen);
        out.text += index;
        // The inner text is scanned in turn, so nested tags become marks as well.
        encodeInto(bestMatch.captured(best->innerGroup), out);
        out.text += QChar(kClose);
        out.text += index;
        // A match holds at least its two tags, so the position advances and the loop ends.
        pos = bestMatch.capturedEnd();
    }
}

std::optional<QColor> hexColor(const QString& digits) {
    QString d = digits;
    // Short form, each digit doubled: "f80" becomes "ff8800".
    if (d.size() == 3) d = QString(d[0]) + d[0] + d[1] + d[1] + d[2] + d[2];
    bool ok = false;
    const quint32 value = d.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // Six digits carry no alpha, so full opacity is added. With eight, "80ff0000" is red at about
    // half opacity. Other lengths give nullopt.
    if (d.size() == 6) return QColor::fromRgba(0xFF000000u | value);
    if (d.size() == 8) return QColor::fromRgba(value);  // alpha first
    return std::nullopt;
}

}  // namespace

Marked encode(const QString& text) {
    Marked out;
    out.text.reserve(text.size());
    encodeInto(text, out);
    return out;
}

QColor markBackgroundFromStyle(const std::optional<QString>& style) {
    const QColor fallback = QColor::fromRgba(0x66FFEB3B);  // 0xFFFFEB3B at 40 %
    if (!style || style->isEmpty()) return fallback;
    // Compiled without the case flag, so the property name must be in lower case; the digits may
    // be either.
    static const QRegularExpression re = ecma::regex(QStringLiteral("background-color\\s*:\\s*#?([0-9a-fA-F]{6,8})"));
    const QRegularExpressionMatch m = re.match(*style);
    if (!m.hasMatch()) return fallback;
    const QString digits = m.captured(1);
    // The pattern admits seven digits, which fit neither form of colour.
    if (digits.size() == 7) return fallback;
    return hexColor(digits).value_or(fallback);
}

std::optional<QColor> colorFromAttrs(const std::optional<QString>& style, const std::optional<QString>& color) {
    // Names map to shades chosen here rather than the CSS values: "red" is E53935. Keys are lower
    // case because the lookup lowers the value.
    static const QHash<QString, quint32> named{
        {QStringLiteral("red"), 0xFFE53935},   {QStringLiteral("crimson"), 0xFFDC143C}, {QStringLiteral("pink"), 0xFFE91E63},
        {QStringLiteral("orange"), 0xFFFB8C00}, {QStringLiteral("amber"), 0xFFFFC107},  {QStringLiteral("yellow"), 0xFFFBC02D},
        {QStringLiteral("green"), 0xFF2E7D32},  {QStringLiteral("black"), 0xFF000000},  {QStringLiteral("teal"), 0xFF00897B},
        {QStringLiteral("blue"), 0xFF1976D2},   {QStringLiteral("navy"), 0xFF0D47A1},   {QStringLiteral("purple"), 0xFF6A1B9A},
        {QStringLiteral("brown"), 0xFF6D4C41},  {QStringLiteral("grey"), 0xFF616161},   {QStringLiteral("gray"), 0xFF616161},
        {QStringLiteral("white"), 0xFFFFFFFF},
    };
    static const QRegularExpression styleColor = ecma::regex(QStringLiteral("color\\s*:\\s*([^;]+)"), true);
    static const QRegularExpression hex = ecma::regex(QStringLiteral("^#?([0-9a-fA-F]{3,8})$"));
    QString value;
    bool found = false;
    if (style) {
        const QRegularExpressionMatch m = styleColor.match(*style);
        if (m.hasMatch()) {
            value = m.captured(1).trimmed();
            found = true;
        }
    }
    // The attribute counts only when the style names no colour. A style colour that cannot be read
    // gives nullopt instead of falling back to the attribute.
    if (!found && color) value = color->trimmed();
    if (value.isEmpty()) return std::nullopt;
    // Names are tried before digits; an unknown name then fails the hex pattern and gives nullopt.
    const auto it = named.constFind(value.toLower());
    if (it != named.constEnd()) return QColor::fromRgba(*it);
    const QRegularExpressionMatch m = hex.match(value);
    if (!m.hasMatch()) return std::nullopt;
    return hexColor(m.captured(1));
}

bool styleHasDecoration(const std::optional<QString>& style, const QString& word) {
    if (!style) return false;
    static const QRegularExpression re = ecma::regex(QStringLiteral("text-decoration\\s*:\\s*([^;]+)"), true);
    const QRegularExpressionMatch m = re.match(*style);
    // Only the value is lowered, so the word must be passed in lower case. It is sought anywhere
    // in the value: "underline line-through" answers true for both words.
    return m.hasMatch() && m.captured(1).toLower().contains(word);
}

}  // namespace inline_style_marks
