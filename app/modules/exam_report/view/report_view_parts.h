#pragma once
#include <QColor>
#include <QString>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

class KitText;
class QWidget;

// Small pieces the report's cards share.
namespace report_view_parts {

// A text style of the tokens' type face at a weight and size, in a colour role.
std::function<TextStyle(const QObject*)> textStyle(int weight, double size, ColorRole color);
// A text in a fixed meaning colour (the same in both themes).
std::function<TextStyle(const QObject*)> fixedStyle(int weight, double size, QColor color);
// A single-line text.
KitText* line(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent);

}  // namespace report_view_parts
