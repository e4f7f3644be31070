#include "app/modules/notes_library/view/notes_bookmark_dot.h"

#include "app/helpers/app_tokens.h"

NotesBookmarkDot::NotesBookmarkDot(bool bookmarked, double size, QWidget* parent)
    : KitIconView(QStringLiteral("bookmark"), size, &AppTokens::accent, parent), bookmarked_(bookmarked) {
    setObjectName(QStringLiteral("bookmarkDot"));
    // Hidden before its card is first shown, so it stays hidden and takes no room in the row.
    if (!bookmarked_) setVisible(false);
}
