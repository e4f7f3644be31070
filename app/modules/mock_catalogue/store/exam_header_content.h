#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/mock_catalogue/store/mock_tone.h"

// What the "exam at a glance" header of a mock paper shows besides its live status: the one-line
// summary, the descriptive chips, the sections and the marking scheme.
namespace exam_header {

// "200 Qs · 3h 30m · Free nav".
QString compactSummary(const TestExamPaperListModel& paper);

struct Chip {
    enum class Kind { examType, difficulty, targetYear, book, subject, topic };
    Kind kind;
    QString text;
    std::optional<MockTone> tone;  // none: the neutral ink (books) or grey (subjects, topics)
    bool operator==(const Chip&) const = default;
};
QList<Chip> metadataChips(const TestExamPaperListModel& paper);
// Fewer than four entries stay; more keep three and add "+N more".
QStringList capped(const QStringList& entries);

// "A  25Q · 45m" parts of one section chip.
struct SectionChip {
    QString badge;     // the section's short name, "·" when it has none
    QString count;     // "25Q"
    QString duration;  // "45m", "—" when the section has no duration
    bool operator==(const SectionChip&) const = default;
};
QList<SectionChip> sectionChips(const QList<SectionData>& sections);

struct MarkingPill {
    QString text;  // "+4  correct", "-1  wrong", "0  skipped"
    MockTone tone;
    bool operator==(const MarkingPill&) const = default;
};
// Empty when the paper awards and deducts nothing.
QList<MarkingPill> markingPills(const TestExamPaperListModel& paper);

}  // namespace exam_header
