/*
 * Makes text widgets from style functions instead of finished styles: a `StyleFor` takes a context
 * object and returns the style for it, so a wrapper can change weight, colour or size and still
 * follow the theme. `styledText` goes through `restyled`, and `resized` builds on it.
 */
#include "app/widgets/styled_text.h"

#include <cmath>

#include "app/helpers/theme_context.h"

KitText* mutedCaption(const QString& value, QWidget* parent) { return new KitText(value, &AppTokens::caption, parent); }

KitText* boldBody(const QString& value, QWidget* parent) { return styledText(value, &AppTokens::body, parent, 700); }

KitText* smallTitle(const QString& value, QWidget* parent) { return new KitText(value, &AppTokens::titleSm, parent); }

KitText::StyleFor restyled(KitText::StyleFor base, int weight, ColorRole color) {
    if (weight <= 0 && !color) return base;
    return [base = std::move(base), weight, color = std::move(color)](const QObject* context) {
        TextStyle s = base(context);
        if (weight > 0) s.font.setWeight(QFont::Weight(weight));
        if (color) s.color = color(context);
        return s;
    };
}

KitText::StyleFor resized(KitText::StyleFor base, double size, int weight, ColorRole color) {
    return [base = restyled(std::move(base), weight, std::move(color)), size](const QObject* context) {
        TextStyle s = base(context);
        // This size replaces the base's, so the text scale is applied here: 11 at a scale of 1.3
        // gives 14.3, rounded to 14. Qt refuses a pixel size below 1.
        s.font.setPixelSize(std::max(1, int(std::lround(size * theme_context::textScale(context)))));
        return s;
    };
}

KitText* styledText(const QString& value, KitText::StyleFor style, QWidget* parent, int weight, ColorRole color) {
    return new KitText(value, restyled(std::move(style), weight, std::move(color)), parent);
}

KitText* namedText(const QString& value, KitText::StyleFor style, QWidget* parent, const QString& name) {
    auto* t = new KitText(value, std::move(style), parent);
    if (!name.isEmpty()) t->setObjectName(name);
    return t;
}
