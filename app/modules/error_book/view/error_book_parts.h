#pragma once
#include <QString>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/modules/error_book/store/error_book_models.h"
#include "app/modules/error_book/store/error_drill_rules.h"
#include "app/widgets/sheet_parts.h"

class KitText;
class QFont;
class QHBoxLayout;
class QLayout;
class QWidget;

// Small builders the error-book screens share.
namespace error_book_parts {

using StyleFor = std::function<TextStyle(const QObject*)>;
StyleFor muted(StyleFor base);
StyleFor bold(StyleFor base);
// A page header: back button (a close mark for a page that leaves as a dialog), bold title over
// a muted subtitle, and trailing controls.
enum class HeaderLeading { back, close };
QWidget* headerBar(const QString& title, const QString& subtitle, std::function<void()> onBack, const QList<QWidget*>& trailing,
                   QWidget* parent, HeaderLeading leading = HeaderLeading::back);
// A compact pill: filled accent while `on`, outlined otherwise.
sheet_parts::CtaButton* pill(const QString& label, bool on, std::function<void()> onTap, QWidget* parent, const QString& name = {});
// Gives a chip a trailing icon and room for it: the button's own size hint counts only its
// label and leading icon, so a chip that gets just that width would cut its label short.
void setTrailing(sheet_parts::CtaButton* button, const QString& icon);
// Whether `font` (with the fallback fonts the system picks for it) draws every character of
// `text`; an emoji on a system without an emoji font would show as an empty box.
bool glyphsShown(const QString& text, const QFont& font);
// A pill for an error type: the emoji before the label where the font draws it, else the kit
// icon that stands for it. The accessible name is the label without either.
sheet_parts::CtaButton* typePill(ErrorType type, const QString& label, bool on, std::function<void()> onTap, QWidget* parent,
                                 const QString& name = {});
// A row of chips or buttons with the book's 6-unit gap.
QHBoxLayout* wrapRow();
// The plain text of an HTML stem or option (the list shows a preview, not the rendered content).
QString plain(const QString& html);
// A snack bar over `context`, started through the shared task starter.
void toast(QWidget* context, const QString& message, int durationMs);
// The rounded frame of the drill sections: a sparkle, the title and (when given) `action` at
// the right on the first line, the subtitle as a muted caption when given, then `content`.
QWidget* sectionFrame(const QString& title, const QString& subtitle, QWidget* action, QWidget* content, QWidget* parent);
// The signal colour a tone stands for in the current theme.
QColor toneColor(error_drill_rules::Tone tone, const QObject* context);
// "●●○" for a streak out of three.
QString streakDots(qint64 streak);
// The same streak as three 8 × 8 dots, the first `streak` filled in the success colour.
QWidget* streakDotRow(qint64 streak, QWidget* parent);

}  // namespace error_book_parts
