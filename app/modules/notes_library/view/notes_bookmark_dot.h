#pragma once
#include "app/widgets/kit_icon.h"

// The bookmark mark beside a note's title: an accent bookmark when the note is bookmarked;
// otherwise it stays hidden, so a layout gives it no room.
class NotesBookmarkDot : public KitIconView {
    Q_OBJECT
public:
    NotesBookmarkDot(bool bookmarked, double size, QWidget* parent = nullptr);

    bool bookmarked() const { return bookmarked_; }

private:
    bool bookmarked_;
};
