/*
 * Decides whether an exam belongs to the NEET SS family and, if so, builds its predicted rank
 * rows, the best and worst boxes, the extrapolation banner and the input for the prediction.
 * `from` drives it all and stops early for other exams. The ranks arrive as text ranges, of which
 * the lower end is used for ranking and colours. `extrapolationOf` is shared by the banner and the
 * prediction, so both scale to the same basis.
 */
#include "app/modules/exam_report/store/overview_content.h"

#include <algorithm>
#include <cmath>

#include "app/modules/exam_report/store/rank_zone.h"

namespace {

constexpr qint64 kDefaultBasis = 600;

// Half away from zero, and 0 for a value that is not a finite number.
qint64 roundedOf(double value) { return std::isfinite(value) ? std::llround(value) : 0; }

// The whole number before the first "-", or nothing.
std::optional<qint64> leadingRank(const QString& range) {
    bool ok = false;
    // "120 - 300" gives 120, and text without a "-" is read whole. Anything that isn't a plain
    // whole number gives nothing.
    const qint64 n = range.section(QLatin1Char('-'), 0, 0).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<QColor> boxColor(qint64 rank) {
    if (rank < 1) return std::nullopt;
    if (rank <= 100) return QColor::fromRgba(0xFF4CAF50);
    if (rank <= 1000) return QColor::fromRgba(0xFF8BC34A);
    if (rank <= 5000) return QColor::fromRgba(0xFFFF9800);
    return QColor::fromRgba(0xFFF44336);
}

OverviewContent::YearRow yearRow(const QString& label, const QString& range) {
    const QStringList pieces = range.split(QLatin1Char('-'));
    const QString low = pieces.isEmpty() ? QString() : pieces[0].trimmed();
    // A single value serves as both ends: "450" reads "#450 – 450".
    const QString high = pieces.size() > 1 ? pieces[1].trimmed() : low;
    QString digits;
    for (const QChar ch : low)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) digits += ch;
    bool ok = false;
    qint64 rank = digits.toLongLong(&ok);
    // No digits, or more than fit in 64 bits, count as rank 0, which `gridColor` paints grey.
    if (!ok) rank = 0;
    const QString zone = rank_zone::labelFor(rank);
    return {label, QStringLiteral("#%1 – %2").arg(low, high), zone.isEmpty() ? QStringLiteral("—") : zone,
            OverviewContent::gridColor(rank)};
}

struct Extrapolation {
    bool applies = false;
    qint64 basis = kDefaultBasis;
};

Extrapolation extrapolationOf(const ExamReport& r) {
    const qint64 total = r.mark.value_or(0);
    const qint64 basis = r.extrapolationBasis.value_or(kDefaultBasis);
    // A paper applies when it is flagged or when its total is below the basis: 200 marks against
    // 600 do, 600 don't. A missing total is 0 and needs the flag.
    return {r.extrapolated.value_or(false) || (total >= 1 && total < basis), basis};
}

void addSummary(OverviewContent& c, const ExamReport& r) {
    const std::pair<const char*, std::optional<QString>> pairs[] = {
        {"22", r.predictedRank2022}, {"23", r.predictedRank2023}, {"24", r.predictedRank2024}, {"25", r.predictedRank2025}};
    std::optional<std::pair<qint64, QString>> best, worst;
    for (const auto& [year, range] : pairs) {
        if (!range || range->isEmpty()) continue;
        const qint64 rank = leadingRank(*range).value_or(0);
        // A range without a usable rank must not enter the comparison, or its 0 would win as the
        // best.
        if (rank <= 0) continue;
        // The strict comparisons let the earliest year win a tie. With one usable year it is both
        // the best and the worst.
        if (!best || rank < best->first) best = std::pair{rank, QString::fromLatin1(year)};
        if (!worst || rank > worst->first) worst = std::pair{rank, QString::fromLatin1(year)};
    }
    const auto box = [](const char* word, const std::optional<std::pair<qint64, QString>>& pick) {
        // Without a pick the rank is 0, which gives a dash and no colour.
        const qint64 rank = pick ? pick->first : 0;
        return OverviewContent::RankBox{QStringLiteral("%1 (NEET SS '%2)").arg(QLatin1String(word), pick ? pick->second : QString()),
                                        rank < 1 ? QStringLiteral("—") : QStringLiteral("#%1").arg(rank), boxColor(rank)};
    };
    c.summary = {box("Best", best), box("Worst", worst)};

    const Extrapolation e = extrapolationOf(r);
    if (!e.applies) return;
    const qint64 score = r.mymark.value_or(0);
    const qint64 total = r.mark.value_or(0);
    // A mark the report has already extrapolated comes first. Otherwise the score is scaled: 120
    // of 200 on a basis of 600 gives 360. A total below 1 keeps the raw score and avoids dividing
    // by zero.
    const qint64 scaled = r.extrapolatedMark ? *r.extrapolatedMark
                          : total < 1        ? score
                                             : roundedOf(static_cast<double>(score) * e.basis / static_cast<double>(total));
    c.banner = OverviewContent::Banner{QStringLiteral("%1/%2").arg(score).arg(total), QStringLiteral("%1/%2").arg(scaled).arg(e.basis)};
}

std::optional<OverviewContent::Prediction> predictionOf(const ExamReport& r) {
    OverviewContent::Prediction p;
    p.score = r.mymark.value_or(0);
    // Without a positive score there is no prediction at all, whatever the other counts say.
    if (p.score < 1) return std::nullopt;
    p.correct = r.correctAnswers.value_or(0);
    const qint64 attemptedField = r.Attemptquetion.value_or(0);
    // When the attempted count is missing or 0, right plus wrong answers stand in for it.
    p.attempted = attemptedField >= 1 ? attemptedField : p.correct + r.incorrectAnswers.value_or(0);
    const qint64 total = r.mark.value_or(0);
    const Extrapolation e = extrapolationOf(r);
    const qint64 questions = r.Question.value_or(0);  // the paper's questions
    // Must come before the scaling below, while `p.correct` still counts this paper's own answers.
    // The lower bound covers a right count above the question count.
    if (questions >= 1) p.reach.openQuestions = std::max<qint64>(0, questions - p.correct);
    if (total >= 1) p.reach.fullMarks = total;
    // Stricter than `applies`: a flagged paper without a total is left unscaled, since the factor
    // divides by it.
    if (total > 0 && (r.extrapolated.value_or(false) || total < e.basis)) {
        p.reach.fullMarks = e.basis;
        const double factor = static_cast<double>(e.basis) / static_cast<double>(total);
        p.score = r.extrapolatedMark ? *r.extrapolatedMark : roundedOf(static_cast<double>(p.score) * factor);
        // With 200 marks on a basis of 600 the factor is 3, so 45 attempted become 135. The clamp
        // keeps the scaled counts from passing the basis.
        p.attempted = std::clamp<qint64>(roundedOf(static_cast<double>(p.attempted) * factor), 0, e.basis);
        p.correct = std::clamp<qint64>(roundedOf(static_cast<double>(p.correct) * factor), 0, e.basis);
    }
    return p;
}

}  // namespace

bool OverviewContent::meaningful(const std::optional<QString>& range) {
    if (!range) return false;
    const QString t = range->trimmed();
    // The all-zero ranges are placeholders for no prediction and count like an empty text.
    return !t.isEmpty() && t != QLatin1String("0000 - 0000") && t != QLatin1String("00000 - 00000");
}

bool OverviewContent::isNeetSsExam(const ExamReport& r, const TestExamPaperListModel& paper) {
    // The checks go from the firmest sign to the loosest: the report's flags, a real predicted
    // range, a word in the category, then the paper's type and name.
    if (r.isNeetSs.value_or(false) || r.isInisset.value_or(false)) return true;
    for (const auto* range : {&r.predictedRank2022, &r.predictedRank2023, &r.predictedRank2024, &r.predictedRank2025, &r.predictedRank2026})
        if (meaningful(*range)) return true;
    const QString category = r.categoryName.value_or(QString()).toLower();
    for (const char* word : {"neet", "inisset", "iniset", "scholar", "surgical", "velmarune"})
        if (category.contains(QLatin1String(word))) return true;
    QString type;
    // Drops spaces, "_" and "-" so that "NEET SS", "neet_ss" and "Neet-SS" all compare as
    // "neetss".
    for (const QChar ch : paper.examType.value_or(QString()).trimmed().toLower())
        if (!ch.isSpace() && ch != QLatin1Char('_') && ch != QLatin1Char('-')) type += ch;
    if (type.contains(QLatin1String("neetss"))) return true;
    // The type "mock" says nothing of the family by itself, so the exam's name must mention it
    // too.
    return type == QLatin1String("mock") && paper.examName.value_or(QString()).trimmed().toLower().contains(QLatin1String("neet"));
}

double OverviewContent::getProgress(const QString& range) {
    const std::optional<qint64> n = leadingRank(range);
    // Coarse steps by the lower end of the range: "30 - 60" gives 0.8, "800 - 950" gives 0.6, a
    // rank past 5000 gives 0.3 and unreadable text 0.
    if (!n) return 0.0;
    if (*n <= 50) return 0.8;
    if (*n <= 5000) return 0.6;
    return 0.3;
}

QColor OverviewContent::gridColor(qint64 rank) {
    // Uses the limits of `boxColor` with darker shades, and grey instead of no colour below rank
    // 1. Limits changed in one should be changed in the other, or a rank's row and box disagree.
    if (rank < 1) return QColor::fromRgba(0xFF9E9E9E);
    if (rank <= 100) return QColor::fromRgba(0xFF388E3C);
    if (rank <= 1000) return QColor::fromRgba(0xFF689F38);
    if (rank <= 5000) return QColor::fromRgba(0xFFF57C00);
    return QColor::fromRgba(0xFFD32F2F);
}

OverviewContent OverviewContent::from(const ExamReport& r, const TestExamPaperListModel& paper) {
    OverviewContent c;
    c.family = isNeetSsExam(r, paper);
    if (!c.family) return c;
    const std::pair<const char*, std::optional<QString>> pairs[] = {{"As per NEET SS '22", r.predictedRank2022},
                                                                    {"As per NEET SS '23", r.predictedRank2023},
                                                                    {"As per NEET SS '24", r.predictedRank2024},
                                                                    {"As per NEET SS '25", r.predictedRank2025}};
    for (const auto& [label, range] : pairs)
        if (meaningful(range)) c.years.append(yearRow(QString::fromUtf8(label), *range));
    // The banner is set inside `addSummary`, so it too needs at least one year row; the prediction
    // below doesn't.
    if (!c.years.isEmpty()) addSummary(c, r);
    c.prediction = predictionOf(r);
    return c;
}
