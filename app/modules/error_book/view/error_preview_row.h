#pragma once
#include <QString>
#include <functional>

#include "app/modules/error_book/store/error_book_models.h"
#include "app/widgets/tappable.h"

class QColor;

// One entry of a group, as the grouped views preview it: a strip in the entry's priority colour,
// its display id with the priority dot and the streak glyph, two lines of its stem and a chevron.
// The whole row is one button that opens the entry. The compact form (inside a tree's topics)
// has a shorter strip.
class ErrorPreviewRow : public Tappable {
    Q_OBJECT
public:
    ErrorPreviewRow(const GroupedErrorPreview& preview, bool compact, std::function<void()> onTap, QWidget* parent = nullptr);

    // "🔴" from a priority of 80, "🟡" from 60, "🟢" below.
    static QString priorityDot(qint64 score);
    // The band colours of the list's cards: red from 80, amber from 60, green below.
    static QColor priorityColour(qint64 score);
    // "🎓" once graduated, else the streak out of three ("●●○", "●○○", "○○○").
    static QString streakGlyph(const GroupedErrorPreview& preview);
    // The line over the stem: the display id (when there is one), the dot and the glyph.
    static QString headLine(const GroupedErrorPreview& preview);

    int stripHeight() const { return stripHeight_; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    int stripHeight_;
};
