#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

#include "app/widgets/exam_palette_colors.h"

class PaletteCellButton;
class QGridLayout;

// One question of the submission grid.
struct APP_EXPORT SubmissionGridQuestion {
    bool isAnswered = false;
    bool isMarked = false;
    bool isVisited = false;
    bool isGuess = false;

    QuestionStatus status() const;
};

// A collapsible map of all questions in the submit sheet, so the student can jump back to the
// ones that need attention. Starts collapsed; its columns follow the window width.
class APP_EXPORT SubmissionQuestionGrid : public QWidget {
    Q_OBJECT
public:
    SubmissionQuestionGrid(QList<SubmissionGridQuestion> questions, std::function<void(int)> onJump, QWidget* parent = nullptr);

    // 10 columns at 1400 or more, 8 at 1000, 7 at 768, 6 at 600, else 5.
    static int columnsFor(double windowWidth);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    QString headerText() const;
    QList<PaletteCellButton*> cellButtons() const { return buttons_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCells();

    QList<SubmissionGridQuestion> questions_;
    std::function<void(int)> onJump_;
    bool expanded_ = false;
    class QAbstractButton* header_;
    QWidget* body_;
    QGridLayout* grid_;
    QList<PaletteCellButton*> buttons_;
    int columns_ = 0;
};
