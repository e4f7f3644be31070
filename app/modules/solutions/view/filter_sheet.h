#pragma once
#include <QCoroTask>
#include <QWidget>

#include "app/modules/solutions/store/solution_review_bundle.h"

class Tappable;

// "Filter Questions": one row per result filter with how many questions it keeps; a row that
// would keep none (other than "All") is off. Choosing a row closes the sheet with its filter.
class FilterSheet : public QWidget {
    Q_OBJECT
public:
    FilterSheet(const QList<SolutionQuestion>& questions, SolutionFilter current, QWidget* parent = nullptr);
    // "All", "Correct only", … in the sheet's order.
    static QString label(SolutionFilter filter);
    QList<Tappable*> rows() const { return rows_; }

    // Opens the sheet (a dialog on windows at least 720 wide, else a bottom sheet); the chosen
    // filter, or none when it was dismissed.
    static QCoro::Task<std::optional<SolutionFilter>> show(QWidget* context, QList<SolutionQuestion> questions, SolutionFilter current);
    // A window at least 720 wide shows the filter as a dialog, a narrower one as a bottom sheet.
    static bool opensAsDialog(const QWidget* context);

private:
    QList<Tappable*> rows_;
};
