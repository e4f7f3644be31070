#pragma once
#include <functional>

#include "app/modules/error_book/store/error_book_models.h"
#include "app/widgets/rounded_box.h"

class QVBoxLayout;
struct ErrorBookAggregates;

// The book's rollup: "Error Summary" with this week's graduations, the total, active,
// graduated and mastered figures, the mastered bar, and the chips that jump to the high
// priority, stale or almost graduated entries (each only when there are some).
class ErrorSummaryCard : public RoundedBox {
    Q_OBJECT
public:
    // What the chips ask of the screen.
    struct Actions {
        std::function<void()> onHighPriority;
        std::function<void()> onStale;
        std::function<void()> onAlmostGraduated;
    };

    ErrorSummaryCard(const ErrorBookSummary& summary, const ErrorBookAggregates& aggregates, Actions actions, QWidget* parent = nullptr);

private:
    void addHead(QVBoxLayout* col, const ErrorBookAggregates& a);
    void addStats(QVBoxLayout* col, const ErrorBookSummary& s, double mastered);
    void addChips(QVBoxLayout* col, const ErrorBookAggregates& a);

    Actions actions_;
};
