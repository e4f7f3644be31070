/*
 * Reads an attempt's count texts as whole numbers, derives the accuracy from them, and puts the
 * same figures into both the summary line and the JSON extras.
 */
#include "app/modules/mock_report/store/mock_analysis_context.h"

#include <cmath>

namespace {
int mockAnalysisCount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The finite test must come before llround, which has no defined result for NaN or infinity.
    return ok && std::isfinite(value) && value > 0 ? int(std::llround(value)) : 0;
}
}  // namespace

namespace mock_analysis_context {

DuzeriScreenContext of(const mock_details_figures::MarksBlock& attempt) {
    const int correct = mockAnalysisCount(attempt.correct);
    const int incorrect = mockAnalysisCount(attempt.incorrect);
    const int skipped = mockAnalysisCount(attempt.skipped);
    // Widening the first term makes the whole sum 64-bit, so large counts cannot overflow int.
    // With 30, 10 and 10 the accuracy is 60.
    const qint64 all = qint64(correct) + incorrect + skipped;
    const int accuracy = all < 1 ? 0 : int(std::llround(double(correct) * 100.0 / double(all)));
    DuzeriScreenContext c;
    c.screen = QStringLiteral("mock_analysis");
    c.summary = QStringLiteral("Mock analysis · %1/%2 · %3%").arg(correct).arg(all).arg(accuracy);
    c.extras = Json{{"exam", {{"correct", correct}, {"incorrect", incorrect}, {"skipped", skipped}, {"accuracy_pct", accuracy}}}};
    return c;
}

}  // namespace mock_analysis_context
