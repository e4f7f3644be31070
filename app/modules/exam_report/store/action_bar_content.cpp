/*
 * Builds the action bar's texts from counts and report fields, with a fallback wording wherever a
 * value is missing or below one.
 */
#include "app/modules/exam_report/store/action_bar_content.h"

#include <QRegularExpression>

namespace action_bar_content {

QString errorBookLine(qint64 newErrors) {
    return newErrors < 1 ? QStringLiteral("Review your mistakes") : QStringLiteral("%1 new errors").arg(newErrors);
}

QString bookmarkLine(qint64 wrong) {
    return wrong < 1 ? QStringLiteral("Save for later") : QStringLiteral("%1 wrong Qs").arg(wrong);
}

QString shareText(const ExamReport& r, const QString& examName) {
    QString text = QStringLiteral("📊 ") + (examName.isEmpty() ? QStringLiteral("Mock Exam") : examName) + QStringLiteral(" · Morventa ZQD\n");
    // Missing marks count as 0. The last percent sign in the pattern is literal, so 120, 200 and
    // "61.5" give "120 / 200 · Accuracy: 61.5%".
    text += QStringLiteral("🎯 Score: %1 / %2 · Accuracy: %3%").arg(r.mymark.value_or(0)).arg(r.mark.value_or(0)).arg(r.accuracyPercentage.value_or(QStringLiteral("0")));
    // A missing rank and a rank of 0 both drop the line, so the dereference only happens with a
    // value present.
    if (r.userRank.value_or(0) >= 1) text += QStringLiteral("\n🏆 Rank: #%1").arg(*r.userRank);
    text += QStringLiteral("\n\nGet your own analysis on Morventa ZQD.");
    return text;
}

QString bookmarkResult(const std::optional<Json>& counts) {
    if (!counts) return QStringLiteral("Could not bookmark — please try again.");
    return QStringLiteral("%1 added · %2 already saved.")
        .arg(json_kit::lenientInt(json_kit::valueAt(*counts, "created")))
        .arg(json_kit::lenientInt(json_kit::valueAt(*counts, "skipped")));
}

QString pdfFileName(const QString& examName) {
    QString base = examName;
    // "Mock: Set #4" becomes "Mock_Set_4_analysis.pdf": other characters turn into spaces, runs of
    // spaces shrink to one, then become underscores. A name with no permitted character ends up
    // empty and falls back to "Mock_Exam".
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]+")), QStringLiteral(" "));
    base = base.simplified().replace(QLatin1Char(' '), QLatin1Char('_')).left(60);
    return (base.isEmpty() ? QStringLiteral("Mock_Exam") : base) + QStringLiteral("_analysis.pdf");
}

}  // namespace action_bar_content
