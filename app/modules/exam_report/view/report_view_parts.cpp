#include "app/modules/exam_report/view/report_view_parts.h"

#include "app/widgets/kit_text.h"

namespace report_view_parts {

std::function<TextStyle(const QObject*)> textStyle(int weight, double size, ColorRole color) {
    return [weight, size, color](const QObject* c) { return AppTokens::base(c, weight, size, color(c)); };
}

std::function<TextStyle(const QObject*)> fixedStyle(int weight, double size, QColor color) {
    return textStyle(weight, size, kit_color::fixed(color));
}

KitText* line(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setSingleLine();
    return t;
}

}  // namespace report_view_parts
