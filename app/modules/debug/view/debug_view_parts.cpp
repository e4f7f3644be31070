#include "debug_view_parts.h"

#include <QFontDatabase>
#include <QLayout>
#include <QWidget>

namespace debug_view_parts {

TextStyle mono(const QObject* context) {
    TextStyle s = AppTokens::caption(context).withColor(AppTokens::ink2(context));
    s.font.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    return s;
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        else if (QLayout* l = item->layout()) clearLayout(l);
        delete item;
    }
}

}  // namespace debug_view_parts
