#pragma once
#include <QColor>
#include <QString>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

class KitText;
class QVBoxLayout;
class QWidget;

// Small pieces the report's cards share.
namespace report_view_parts {

// A text style of the tokens' type face at a weight and size, in a colour role.
std::function<TextStyle(const QObject*)> textStyle(int weight, double size, ColorRole color);
// A text in a fixed meaning colour (the same in both themes).
std::function<TextStyle(const QObject*)> fixedStyle(int weight, double size, QColor color);
// A single-line text.
KitText* line(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent);
// A text that may begin with one of the design's pictographs ("💡 Rank 1 …"): the icon-font
// glyph that stands for it (the bundled fonts have no emoji) and the rest of the text.
struct Glyphed {
    QString icon;  // empty: the text has no leading pictograph
    QString text;
};
Glyphed splitGlyph(const QString& text);
// The text as a row: the glyph (when it has one) in `iconColor`, then the rest, wrapped.
QWidget* glyphText(const QString& text, std::function<TextStyle(const QObject*)> style, ColorRole iconColor, QWidget* parent,
                   const QString& objectName = {});

// A card that tells what a part of the report will show once its data exists: a small
// "COMING NEXT" pill in the accent colour, the title in bold ink and the body in muted caption
// text. It offers nothing to press.
QWidget* comingNextCard(const QString& title, const QString& body, QWidget* parent);

// A short message near the bottom of `context`'s window for two seconds.
void toast(QWidget* context, const QString& message);
// The same for `durationMs` milliseconds.
void timedToast(QWidget* context, const QString& message, int durationMs);

// The message for an action the report names but does not offer yet: the label followed by
// " — coming in a follow-up wave", for two seconds.
void soonToast(QWidget* context, const QString& label);
QString soonText(const QString& label);

// The frame of the report's AI sheets: the grab handle, then the icon badge, the heading and the
// close button (named `closeName`; it closes the sheet). Answers the sheet's column, to which the
// sheet adds its body.
QVBoxLayout* aiSheetFrame(QWidget* sheet, const QString& icon, const QString& title, const QString& closeName);

}  // namespace report_view_parts
