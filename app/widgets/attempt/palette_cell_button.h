#pragma once
#include "app/core/app_export.h"
#include <QAbstractButton>

#include "app/widgets/exam_palette_colors.h"

// One numbered palette cell: filled and outlined in its status colours, the number centred
// (heavier on the current cell), a flag glyph on marked cells and a question-mark glyph on
// guessed ones in the top right corner, or the small guess dot of the submission grid.
// Clicking it, or Enter/Space with the focus, reports its index.
class APP_EXPORT PaletteCellButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QuestionStatus status = QuestionStatus::notVisited;
        bool current = false;
        bool guess = false;
        bool hasAnswer = false;
        double radius = 8;
        double fontSize = 12;
        bool guessDotInsteadOfGlyph = false;  // the submission grid's dot
        bool glow = false;                    // the strip's soft accent glow on the current cell
        // The mock palette drawer's marks: a flag at the top left of a marked cell and a question
        // mark at the top right of a guessed one, both when both apply (else one mark, top right).
        bool marksApart = false;
        QColor fill;                          // a feature's own cell colour in place of the status fill
        QColor text;                          // and its number colour (both invalid: the status colours)
        // A plain cell (the quiz palette's): its fill and number only, edged in the skin's border
        // colour, the number always bold after a space; no current-cell edge, no flag or guess mark.
        bool plain = false;
    };

    PaletteCellButton(int index, Look look, QWidget* parent = nullptr);

    int index() const { return index_; }
    const Look& look() const { return look_; }
    void setLook(const Look& look);
    PaletteCellColors colors() const;
    // The number the cell shows: its position counted from 1.
    QString numberText() const;
    // A cell of a palette laid on the question's page leaves ←/→ to the page (which moves
    // between questions by them) instead of moving the focus or scrolling its row.
    // Such a palette is one stop for the keys: Tab or Shift+Tab from outside it lands on the
    // current question's cell, and the focus follows the current cell as the arrows move on.
    void setArrowsToPage(bool on) { arrowsToPage_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The cell of the same palette that shows the current question; null when none does.
    PaletteCellButton* currentSibling() const;

    int index_;
    Look look_;
    bool arrowsToPage_ = false;
};
