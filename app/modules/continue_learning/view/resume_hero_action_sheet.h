#pragma once
#include <QWidget>

#include "app/widgets/kit_color.h"

// The action sheet of a library video or notes card, from the bottom edge: a grab handle, a
// header with the kind's icon on a tinted square, the card's title and its kind label in the
// accent, a divider and four rows. A row closes the sheet with its key ("corvane", "quiz",
// "complete" or "remove"); the card then runs that action.
class ResumeHeroActionSheet : public QWidget {
    Q_OBJECT
public:
    struct Header {
        QString kindIcon;
        QString title;
        QString kindLabel;
        ColorRole accent;
    };
    explicit ResumeHeroActionSheet(const Header& header, QWidget* parent = nullptr);
};
