#pragma once
#include <QWidget>

class QVBoxLayout;

#include "app/modules/unified_bookmarks/store/bookmark_share_summary.h"

// The AI revision sheet of the bookmarks: its counts, a note when only the first 200 bookmarks
// were used, the markdown drawn by the content renderer, and a copy button.
class RevisionSheetViewer : public QWidget {
    Q_OBJECT
public:
    explicit RevisionSheetViewer(RevisionSheetContent content, QWidget* parent = nullptr);
    void copyToClipboard();
    // "N bookmarks · M topics", with the truncation note when the server cut the sheet.
    QString countsLine() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* countsBanner();
    RevisionSheetContent content_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool built_ = false;
};
