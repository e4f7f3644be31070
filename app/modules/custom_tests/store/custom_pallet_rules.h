#pragma once
#include <QList>
#include <QString>

#include "app/models/custom_test_question_pallete_model.h"
#include "app/models/my_custom_test_list_model.h"

// How the custom-test palette panel colours and lays out its cells. Plain functions, no state.
namespace custom_pallet_rules {

// Cells per row by the window's width: 10 from 1400, 8 from 1000, 7 from 768, 6 from 600, else 5.
int columnsFor(int windowWidth);

// The cell colours (ARGB) of a question that the server holds no state for.
quint32 defaultFill(bool dark);
quint32 defaultText();

// Writes `statusColor` and `txtColor` of every question from the attempt's palette entries: an
// empty palette, or no entry for the question, gives the default colours; the first entry of the
// question decides by its first true flag (attempted, marked, attempted and marked, skipped,
// guess), text white; an entry with no flag true leaves the question's colours as they were.
void colourQuestions(QList<my_custom_test_list_model::TestData>& questions, const QList<CustomTestQuestionPalleteModel>& palette, bool dark);

// The legend of those colours: each state's name and the fill (ARGB) its cells take.
struct LegendEntry {
    QString label;
    quint32 fill = 0;
};
QList<LegendEntry> legend(bool dark);

}  // namespace custom_pallet_rules
