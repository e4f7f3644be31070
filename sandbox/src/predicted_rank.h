#pragma once
#include <QString>
#include <algorithm>
#include <cmath>

namespace sandbox {

// The national rank a score predicts: one curve read by every reply that predicts a rank (an
// attempt's report and its row on the mock's page, the series trend, the rank-prediction
// service), so an attempt carries one predicted rank wherever it is shown. The curve is of the
// national paper (150 questions, four marks each): a shorter paper's marks are scaled up to it
// first, as the report's own "full-paper" figures are. A year's field sets how many rank behind
// a score of zero; the reference year is the last one.
class PredictedRank {
public:
    static constexpr double kNationalMarks = 600;
    static constexpr double kReferenceField = 18500;
    // Marks on the national paper's scale, to the whole mark: the scaled score a report shows
    // ("462/600") and the one the client asks the rank-prediction root about, so a predicted rank
    // read from the report's rows and one the prediction root gives for that score agree.
    static double onNationalPaper(double marks, double maxMarks) {
        const double scaled = maxMarks > 0 && maxMarks < kNationalMarks ? marks * kNationalMarks / maxMarks : marks;
        return std::isfinite(scaled) ? std::round(scaled) : 0.0;
    }
    // The rank national-paper marks would have had in a field of `fieldSize`.
    static int inField(double nationalMarks, double fieldSize = kReferenceField) {
        // Beyond one and a half papers either way the curve means nothing (and overflows).
        nationalMarks = std::isfinite(nationalMarks) ? std::clamp(nationalMarks, -1.5 * kNationalMarks, 1.5 * kNationalMarks) : 0.0;
        return std::max(1, int(std::lround(fieldSize * std::exp(-nationalMarks / 95.0))));
    }
    // "low - high": the rank and a band behind it, as reports write a predicted rank.
    static QString range(double nationalMarks, double fieldSize) {
        const int low = inField(nationalMarks, fieldSize);
        return QStringLiteral("%1 - %2").arg(low).arg(low + std::max(10, int(std::lround(low * 0.05))));
    }
};

}  // namespace sandbox
