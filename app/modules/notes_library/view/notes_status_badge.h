#pragma once
#include "app/widgets/kit_icon.h"

// The reading mark of a note at a given size: a filled check in the success colour once the
// note is completed, else an empty circle in the muted colour. The page reached travels with
// the mark for whoever reads it back; it does not change the drawing.
class NotesStatusBadge : public KitIconView {
    Q_OBJECT
public:
    NotesStatusBadge(bool completed, qint64 pageNumber, double size, QWidget* parent = nullptr);

    bool completed() const { return completed_; }
    qint64 pageNumber() const { return pageNumber_; }

private:
    bool completed_;
    qint64 pageNumber_;
};
