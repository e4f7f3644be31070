#pragma once
#include <QString>

#include "app/widgets/kit_text.h"

class QWidget;

namespace bookmark_view_text {

// A kit text named for tests and assistive tools; capped to `maxLines` (cut with an ellipsis by
// design) when above 0.
KitText* named(const QString& text, KitText::StyleFor style, const QString& name, int maxLines, QWidget* parent);

}  // namespace bookmark_view_text
