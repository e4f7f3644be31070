/*
 * Gives the debug screens a caption style in the system's fixed-width font, coloured with the ink2
 * token.
 */
#include "app/modules/debug/view/debug_view_parts.h"

#include <QFontDatabase>

namespace debug_view_parts {

TextStyle mono(const QObject* context) {
    TextStyle s = AppTokens::caption(context).withColor(AppTokens::ink2(context));
    s.font.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    return s;
}

}  // namespace debug_view_parts
