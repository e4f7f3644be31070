#include "app/helpers/theme_context.h"

#include <QVariant>

#include "app/helpers/theme_manager.h"

namespace theme_context {

namespace {
constexpr const char* kDarkProperty = "appThemeDark";
constexpr const char* kScaleProperty = "appTextScale";
constexpr const char* kScaleFactorProperty = "appTextScaleFactor";

// The theme marks are dynamic properties; looking only at those skips the name search through
// every declared property of each widget on the way up, which the renderer pays per run.
QVariant nearest(const QObject* context, const char* property) {
    for (const QObject* o = context; o; o = o->parent()) {
        const QList<QByteArray> names = o->dynamicPropertyNames();
        if (!names.isEmpty() && names.contains(property)) return o->property(property);
    }
    return {};
}
}  // namespace

void setDark(QObject* scope, bool dark) {
    if (scope) scope->setProperty(kDarkProperty, dark);
}

void clearDark(QObject* scope) {
    if (scope) scope->setProperty(kDarkProperty, QVariant());
}

bool isDark(const QObject* context) {
    const QVariant v = nearest(context, kDarkProperty);
    if (v.isValid()) return v.toBool();
    return ThemeManager::currentTheme() == AppTheme::Dark;
}

void setTextScale(QObject* scope, double scale) {
    if (scope) scope->setProperty(kScaleProperty, scale);
}

void setRelativeTextScale(QObject* scope, double factor) {
    if (scope) scope->setProperty(kScaleFactorProperty, factor);
}

// The nearest absolute mark, times every relative one met on the way up to it.
double textScale(const QObject* context) {
    double factor = 1.0;
    for (const QObject* o = context; o; o = o->parent()) {
        const QList<QByteArray> names = o->dynamicPropertyNames();
        if (names.isEmpty()) continue;
        if (names.contains(kScaleProperty)) return factor * o->property(kScaleProperty).toDouble();
        if (names.contains(kScaleFactorProperty)) factor *= o->property(kScaleFactorProperty).toDouble();
    }
    return factor;
}

const QObject* topOf(const QObject* context) {
    const QObject* top = context;
    while (top && top->parent()) top = top->parent();
    return top;
}

double viewWidth(const QObject* context) {
    const QObject* top = topOf(context);
    if (!top) return 0;
    // Widgets expose their width as a property; plain objects (tests) may set one.
    const QVariant w = top->property("width");
    return w.isValid() ? w.toDouble() : 0;
}

}  // namespace theme_context
