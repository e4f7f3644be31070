#pragma once
#include "app/core/app_export.h"

class QWidget;

// Where a page stood in its scrolled views (its column, a list, a sideways row) when another page
// was pushed over it, put back when going back shows it again: the student returns to the row
// they left, not to the top. A view the page rebuilt while it was covered is found again by its
// twin, the view of the same kind in the same place of the new content. A view whose content
// comes back only after the page shows again (a reload) is put back as the content grows, for a
// short while and until the student scrolls, clicks or presses a key there themselves.
class APP_EXPORT PageScrollPlace {
public:
    // Notes on `page`, about to be covered, where its views stand now (what it noted before goes).
    static void keep(QWidget* page);
    // Puts the views of `page`, shown again, back where `keep` found them.
    static void putBack(QWidget* page);
};
