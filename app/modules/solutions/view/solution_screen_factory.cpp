// The solution screen as other modules make it (declared in solutions.h).
#include "app/modules/solutions/solutions.h"
#include "app/modules/solutions/view/shared_solution_screen.h"

namespace solutions {

QWidget* createSolutionScreen(SolutionReviewBundle bundle, int initialIndex, std::function<void()> onBack, QWidget* parent) {
    return new SharedSolutionScreen(std::move(bundle), initialIndex, std::move(onBack), parent);
}

}  // namespace solutions
