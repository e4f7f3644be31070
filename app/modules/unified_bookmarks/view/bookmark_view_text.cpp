/*
 * Builds a KitText under the given parent and, only for a positive line cap, limits it and marks
 * the cut as allowed.
 */
#include "app/modules/unified_bookmarks/view/bookmark_view_text.h"

namespace bookmark_view_text {

KitText* named(const QString& text, KitText::StyleFor style, const QString& name, int maxLines, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setObjectName(name);
    if (maxLines > 0) {
        t->setMaxLines(maxLines);
        t->setProperty("textMayBeCut", true);
    }
    return t;
}

}  // namespace bookmark_view_text
