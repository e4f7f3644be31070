#pragma once
#include <QWidget>

#include "app/modules/unified_bookmarks/store/bookmark_share_summary.h"

// The AI revision sheet of the bookmarks: its counts, a note when only the first 200 bookmarks
// were used, the markdown drawn by the content renderer, and a copy button.
class RevisionSheetViewer : public QWidget {
    Q_OBJECT
public:
    explicit RevisionSheetViewer(RevisionSheetContent content, QWidget* parent = nullptr);
    void copyToClipboard();

private:
    RevisionSheetContent content_;
};
