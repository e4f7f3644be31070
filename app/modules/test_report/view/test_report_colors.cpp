/*
 * Answers each colour request from a light and a dark constant, chosen at call time by the
 * context's brightness; the ink on the backdrop alone is white in both.
 */
#include "app/modules/test_report/view/test_report_colors.h"

#include "app/helpers/theme_context.h"

namespace test_report_colors {

namespace {
// The constants read 0xAARRGGBB; fromRgba keeps the alpha byte, which QColor's QRgb constructor
// would ignore.
QColor pick(const QObject* context, QRgb light, QRgb dark) { return QColor::fromRgba(theme_context::isDark(context) ? dark : light); }
}  // namespace

QColor backdrop(const QObject* context) { return pick(context, 0xFF2669E8, 0xFF171313); }
QColor onBackdrop(const QObject*) { return QColor(Qt::white); }
QColor panel(const QObject* context) { return pick(context, 0xFFF1F1FA, 0xFF1A1D25); }
QColor highlight(const QObject* context) { return pick(context, 0xFF2669E8, 0xFFF3F3F8); }
QColor summitBorder(const QObject* context) { return pick(context, 0xFF407BFF, 0xFFFFFFFF); }
QColor summitInk(const QObject* context) { return pick(context, 0xFFFFFFFF, 0xFF12141A); }

}  // namespace test_report_colors
