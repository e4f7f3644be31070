#include "app/widgets/ink_on_fill.h"

#include "app/helpers/app_tokens.h"

QColor inkOnFill(const QColor& fill) {
    const QColor white(Qt::white);
    if (AppTokens::contrast(white, fill) >= 4.5) return white;
    const QColor deep(0xFF0B0C10);  // the dark theme's scaffold, the deepest ink the app draws
    return AppTokens::contrast(deep, fill) > AppTokens::contrast(white, fill) ? deep : white;
}
