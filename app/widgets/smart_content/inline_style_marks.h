#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The inline styling elements that editors put into Markdown question text: <mark> highlights,
// <u> underlines, <span>/<font> colour or strike words. Markdown has no syntax for them, so
// before the Markdown parser sees the text, each element is replaced by a pair of private-use
// sentinels around its content; the content stays Markdown (emphasis, code and links inside an
// element still work) and the walker of the parsed tree opens and closes the style at the
// sentinels. Pure.
namespace inline_style_marks {

// One styling element found in the text.
struct APP_EXPORT Mark {
    enum class Kind { mark, underline, colored };
    Kind kind = Kind::mark;
    QString style;   // the first double-quoted style attribute, if any
    QString color;   // colored only: the first double-quoted color attribute
    bool hasStyle = false;
    bool hasColor = false;
    QString source;  // the element as written (restored inside code, where no style applies)
};

// The text with every element replaced by sentinels, and the elements in sentinel order.
struct APP_EXPORT Marked {
    QString text;
    QList<Mark> marks;
};
APP_EXPORT Marked encode(const QString& text);

// Sentinel decoding: an opening sentinel is U+E000 followed by the mark's index + U+E100; a
// closing one is U+E001 followed by the same index character.
constexpr char16_t kOpen = 0xE000;
constexpr char16_t kClose = 0xE001;
constexpr char16_t kIndexBase = 0xE100;
constexpr int kMaxMarks = 0x0E00;

// The highlight of a <mark>: the first "background-color: #RRGGBB" (opaque) or "#AARRGGBB" of
// its style, else yellow 0xFFFFEB3B at 40 % opacity.
APP_EXPORT QColor markBackgroundFromStyle(const std::optional<QString>& style);
// The colour of a <span>/<font>: "color:" in the style (case-insensitive; the first match, which
// may be inside background-color), else the color attribute; a named colour of the table or a
// 3-, 6- or 8-digit hex value; anything else gives none.
APP_EXPORT std::optional<QColor> colorFromAttrs(const std::optional<QString>& style, const std::optional<QString>& color);
// Whether the style's text-decoration mentions `word` ("underline", "line-through").
APP_EXPORT bool styleHasDecoration(const std::optional<QString>& style, const QString& word);

}  // namespace inline_style_marks
