/*
 * Turns a paper's optional fields into the short texts and tinted chips of the exam header.
 * compactSummary makes the one-line digest, metadataChips the descriptive chips, sectionChips the
 * per-section figures and markingPills the scoring rules. They share no state and can be called in
 * any order. Absent values mostly leave their piece out, while a section keeps its chip and gets
 * placeholders.
 */
#include "app/modules/mock_catalogue/store/exam_header_content.h"

#include <cmath>

#include "app/modules/mock_catalogue/store/mock_time_text.h"

namespace exam_header {

namespace {
// Blank entries go before capped counts the list, so they neither take a place nor swell the "+N
// more" figure. Entries that stay keep their text untrimmed.
QStringList nonBlank(const std::optional<QStringList>& list) {
    QStringList out;
    for (const QString& s : list.value_or(QStringList()))
        if (!s.trimmed().isEmpty()) out << s;
    return out;
}
// Whole values without decimals, others with one; a "+" before positive values.
QString signedValue(double v) {
    // 4 gives "+4", -0.33 gives "-0.3" and 0 stays "0".
    const QString body = v == std::floor(v) ? QString::number(qint64(v)) : QString::number(v, 'f', 1);
    return v > 0 ? QStringLiteral("+") + body : body;
}
}  // namespace

QString compactSummary(const TestExamPaperListModel& paper) {
    QStringList parts;
    if (paper.totalQuestions.value_or(0) > 0) parts << QStringLiteral("%1 Qs").arg(*paper.totalQuestions);
    if (const QString time = mock_time_text::humanDuration(paper.timeDuration.value_or(QString())); !time.isEmpty()) parts << time;
    const qsizetype sections = paper.sectiondata ? paper.sectiondata->size() : 0;
    // A sectioned paper whose section list is missing or empty adds nothing here, rather than
    // claiming free navigation or "0 sections".
    if (!paper.isSectioned()) parts << QStringLiteral("Free nav");
    else if (sections > 0) parts << QStringLiteral("%1 sections").arg(sections);
    return parts.join(QStringLiteral(" · "));
}

QStringList capped(const QStringList& entries) {
    // Three entries are shown whole; five become the first three and "+2 more", so at most four
    // chips result.
    if (entries.size() < 4) return entries;
    return entries.mid(0, 3) << QStringLiteral("+%1 more").arg(entries.size() - 3);
}

QList<Chip> metadataChips(const TestExamPaperListModel& paper) {
    static const QHash<QString, QString> kTypes{{"grand_test", "Grand Test"},
                                                {"topic_wise", "Topic-wise"},
                                                {"subject_wise", "Subject-wise"},
                                                {"previous_year", "Previous-year"},
                                                {"mini_mock", "Mini Mock"}};
    QList<Chip> chips;
    const QString type = paper.examType.value_or(QString()).trimmed();
    // The plain "mock" type gets no chip. A type the table does not know is shown as the server
    // wrote it.
    if (!type.isEmpty() && type != QLatin1String("mock")) chips << Chip{Chip::Kind::examType, kTypes.value(type, type), MockTone::accent};
    const QString difficulty = paper.difficulty.value_or(QString()).trimmed();
    if (!difficulty.isEmpty()) {
        // The match is on exact lower-case words; any other difficulty still gets its chip, in the
        // accent tone.
        const MockTone tone = difficulty == QLatin1String("easy")     ? MockTone::success
                              : difficulty == QLatin1String("medium") ? MockTone::warning
                              : difficulty == QLatin1String("hard")   ? MockTone::danger
                                                                      : MockTone::accent;
        chips << Chip{Chip::Kind::difficulty, difficulty.left(1).toUpper() + difficulty.mid(1), tone};
    }
    if (paper.targetExamYear.value_or(0) > 0)
        chips << Chip{Chip::Kind::targetYear, QStringLiteral("Targets %1").arg(*paper.targetExamYear), MockTone::muted};
    // Books are all shown; only subjects and topics are capped.
    for (const QString& book : nonBlank(paper.bookSource)) chips << Chip{Chip::Kind::book, book, std::nullopt};
    for (const QString& s : capped(nonBlank(paper.subjectNames))) chips << Chip{Chip::Kind::subject, s, std::nullopt};
    for (const QString& t : capped(nonBlank(paper.topicNames))) chips << Chip{Chip::Kind::topic, t, std::nullopt};
    return chips;
}

QList<SectionChip> sectionChips(const QList<SectionData>& sections) {
    QList<SectionChip> out;
    for (const SectionData& s : sections) {
        const QString name = s.section.value_or(QString());
        const QString time = mock_time_text::humanDuration(s.timeDuration.value_or(QString()));
        // Each section yields one chip in the given order, so the chips line up with the sections
        // even when a name or time is missing.
        out << SectionChip{name.isEmpty() ? QStringLiteral("·") : name, QStringLiteral("%1Q").arg(s.questionCount.value_or(0)),
                           time.isEmpty() ? QStringLiteral("—") : time};
    }
    return out;
}

QList<MarkingPill> markingPills(const TestExamPaperListModel& paper) {
    const double correct = double(paper.marksAwarded.value_or(0));
    const double wrong = paper.marksDeducted.value_or(0);
    // Two zeros, given or defaulted, mean there is no marking to show, so the skipped pill does
    // not stand alone.
    if (correct == 0 && wrong == 0) return {};
    QList<MarkingPill> pills;
    if (correct != 0) pills << MarkingPill{signedValue(correct) + QStringLiteral("  correct"), MockTone::success};
    // A deduction is always shown as a loss, whatever sign the server gives it.
    if (wrong != 0) pills << MarkingPill{signedValue(-std::abs(wrong)) + QStringLiteral("  wrong"), MockTone::danger};
    pills << MarkingPill{QStringLiteral("0  skipped"), MockTone::muted};
    return pills;
}

}  // namespace exam_header
