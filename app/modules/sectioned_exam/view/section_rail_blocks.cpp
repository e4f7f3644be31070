/*
 * Turns an attempt's answer records and section lists into plain values that the side rail can
 * draw. buildBlocks settles which sections appear and with what status: the section being answered
 * gets cells made question by question, a finished one gets cells made from counts alone, and a
 * locked one gets none. The text functions then word a block's pill, subtitle and chips, and
 * signature flattens a list of blocks so that two builds can be compared. Nothing here keeps state
 * between calls.
 */
#include "app/modules/sectioned_exam/view/section_rail_blocks.h"

#include <QSet>

#include "app/modules/sectioned_exam/store/section_screen_rules.h"
#include "app/modules/timed_exam/timed_exam.h"

namespace section_rail {

// A negative index gives "A", and the letters wrap after "Z": 25 gives "Z", 26 gives "A" again.
QString letter(int index) { return QString(QChar(u'A' + (index < 0 ? 0 : index % 26))); }

QList<MiniPaletteCellState> sectionCells(const QList<test_data::TestData>& questions, const QList<ExamAnsModel>& answers,
                                         int currentIndex) {
    QList<MiniPaletteCellState> cells;
    cells.reserve(questions.size());
    for (int i = 0; i < questions.size(); ++i) {
        const QString id = questions[i].sId.value_or(QString());
        const ExamAnsModel* record = nullptr;
        // The first record with the question's id wins; later ones with the same id are not looked
        // at. A question with no record keeps the cell's default flags.
        for (const ExamAnsModel& a : answers)
            if (a.questionId == id) {
                record = &a;
                break;
            }
        MiniPaletteCellState c;
        c.index = i;
        c.isCurrent = i == currentIndex;
        if (record) {
            // An answer that is also marked for review sets both flags, so the cell can show both.
            c.isAnswered = record->attempted || record->attemptedMarkedForReview;
            c.isMarked = record->markedForReview || record->attemptedMarkedForReview;
            c.isGuess = !record->guess.isEmpty();
            c.isSkipped = record->skipped;
        }
        cells << c;
    }
    return cells;
}

QList<MiniPaletteCellState> synthesiseCells(int total, int answered, int marked, int guessed, int skipped) {
    QList<MiniPaletteCellState> cells;
    // The index is the number of cells so far, which keeps the numbering unbroken across runs. A
    // zero or negative count adds nothing.
    auto add = [&](int count, auto flag) {
        for (int i = 0; i < count && cells.size() < total; ++i) {
            MiniPaletteCellState c;
            c.index = int(cells.size());
            flag(c, i);
            cells << c;
        }
    };
    add(answered, [guessed](MiniPaletteCellState& c, int i) {
        c.isAnswered = true;
        c.isGuess = i < guessed;
    });
    add(marked, [](MiniPaletteCellState& c, int) { c.isMarked = true; });
    add(skipped, [](MiniPaletteCellState& c, int) { c.isSkipped = true; });
    // Asks for `total` more cells, but the size check in `add` stops at the gap that is left. With
    // total 6, answered 3, guessed 1, marked 1 and skipped 0, cells 0 to 2 are answered (0 also
    // guessed), 3 is marked, and this run adds 4 and 5 without flags.
    add(total, [](MiniPaletteCellState&, int) {});
    return cells;
}

// The result points into `sections`, so it is valid only while that list lives unchanged.
const GetSectionListModel* findStoreMatch(const QList<GetSectionListModel>& sections, const std::optional<QString>& sectionId) {
    if (!sectionId) return nullptr;
    for (const GetSectionListModel& s : sections)
        if (s.sectionId == sectionId) return &s;
    return nullptr;
}

QList<SectionRailBlock> buildBlocks(const RailInputs& in) {
    QList<SectionRailBlock> blocks;
    // Keys already drawn. The three passes run in the order finished, current, rest, so a section
    // found in more than one list keeps the status of the earliest pass.
    QSet<QString> seen;
    // A section of the finished list keeps its record's own size; the counts are the server's.
    // The sections the server has closed count as finished too: a resumed attempt starts with no
    // finished list of its own, and would otherwise draw the sections it is done with as locked.
    const QList<GetSectionListModel> finished = section_screen_rules::sectionsDone(in.finished, in.current, in.storeSections);
    for (int k = 0; k < finished.size(); ++k) {
        const GetSectionListModel& s = finished[k];
        // A section without an id gets a key from its position. The prefixes "sub-", "cur" and
        // "master-" differ per pass, so sections without ids are not merged with each other.
        const QString key = s.sectionId.value_or(QStringLiteral("sub-%1").arg(k));
        if (seen.contains(key)) continue;
        seen.insert(key);
        const GetSectionListModel* m = findStoreMatch(in.storeSections, s.sectionId);
        SectionRailBlock b;
        b.label = s.section.value_or(letter(k));
        b.status = SectionRailStatus::completed;
        // The record's own size comes first, then the store's, then 0, in which case the block has
        // no cells.
        b.total = int(s.numberOfQuestions.value_or(m ? m->numberOfQuestions.value_or(0) : 0));
        if (m) {
            b.answered = int(m->attempted + m->attemptedMarkedForReview);
            b.marked = int(m->markedForReview + m->attemptedMarkedForReview);
            b.guessed = int(m->guess);
            b.skipped = int(m->skipped);
        }
        b.cells = synthesiseCells(b.total, b.answered, b.marked, b.guessed, b.skipped);
        blocks << b;
    }
    const QString currentKey = in.current.sectionId.value_or(QStringLiteral("cur"));
    // If the current section is already among the finished ones, it stays completed and no active
    // block is added.
    if (!seen.contains(currentKey)) {
        seen.insert(currentKey);
        SectionRailBlock b;
        b.label = in.current.section.value_or(letter(int(blocks.size())));
        b.status = SectionRailStatus::active;
        for (const ExamAnsModel& a : in.answers) {
            // One condition covers all three signs of an answer, so a record that is both
            // attempted and guessed adds one to answered, and also one to guessed below.
            if (a.attempted || a.attemptedMarkedForReview || !a.guess.isEmpty()) ++b.answered;
            if (a.markedForReview || a.attemptedMarkedForReview) ++b.marked;
            if (a.skipped) ++b.skipped;
            if (!a.guess.isEmpty()) ++b.guessed;
        }
        // Taken from the loaded questions, not from the section's stated size, so the total
        // matches the number of cells.
        b.total = int(in.questions.size());
        b.cells = sectionCells(in.questions, in.answers, in.currentIndex);
        blocks << b;
    }
    for (int k = 0; k < in.storeSections.size(); ++k) {
        const GetSectionListModel& s = in.storeSections[k];
        const QString key = s.sectionId.value_or(QStringLiteral("master-%1").arg(k));
        if (seen.contains(key)) continue;
        seen.insert(key);
        SectionRailBlock b;
        b.label = s.section.value_or(letter(int(blocks.size())));
        // Counts stay at zero and no cells are made; the rail draws a locked block as its header
        // card alone.
        b.status = SectionRailStatus::locked;
        b.total = int(s.numberOfQuestions.value_or(0));
        blocks << b;
    }
    return blocks;
}

SummaryCounts summaryCounts(const QList<ExamAnsModel>& answers, int total) {
    const QuestionStatusCounts c = analyzeQuestionStatus(answers, total);
    SummaryCounts s;
    // Guesses are added as a group of their own: 3 attempted, 1 attempted and marked, and 2
    // guessed give 6 answered.
    s.answered = c.isAttempted + c.isAttemptedMarkedForReview + c.isGuess;
    s.marked = c.isMarkedForReview + c.isAttemptedMarkedForReview;
    s.guessed = c.isGuess;
    s.skipped = c.isSkipped;
    s.notVisited = qMax(0, c.notVisited);
    s.total = total;
    return s;
}

}  // namespace section_rail

namespace section_rail {

QString pillText(SectionRailStatus status) {
    switch (status) {
    case SectionRailStatus::completed: return QStringLiteral("Completed");
    case SectionRailStatus::active: return QStringLiteral("Ongoing");
    // Locked leaves the switch and shares the final return, so the function returns a text for
    // every value.
    case SectionRailStatus::locked: break;
    }
    return QStringLiteral("Locked");
}

QString subtitle(const SectionRailBlock& block, const std::optional<QString>& previousLabel) {
    // The previous label matters only for a locked block; the others show progress, such as "4/10
    // answered".
    if (block.status != SectionRailStatus::locked) return QStringLiteral("%1/%2 answered").arg(block.answered).arg(block.total);
    if (!previousLabel) return QStringLiteral("%1 questions").arg(block.total);
    return QStringLiteral("%1 Qs · Starts after Section %2").arg(block.total).arg(*previousLabel);
}

QList<RailChip> chips(const SectionRailBlock& block) {
    if (block.status == SectionRailStatus::locked || block.total <= 0) return {};
    // The "ans" chip is present even at 0, so a started block with questions has at least one
    // chip; the other chips need a value above zero.
    QList<RailChip> out{{block.answered, QStringLiteral("ans")}};
    const auto optional = [&out](int value, const char* label) {
        if (value > 0) out << RailChip{value, QString::fromLatin1(label)};
    };
    optional(block.marked, "mrk");
    optional(block.guessed, "gss");
    optional(block.skipped, "skp");
    // The active section's untouched count is the summary strip's; the rail leaves it out.
    if (block.status != SectionRailStatus::active)
        optional(block.total - block.answered - block.marked - block.guessed - block.skipped, "unt");
    return out;
}

// Each cell adds five digits in a fixed order, so an answered current cell reads "11000".
// SectionSideRailPalette skips its rebuild when this text is unchanged, so any new field that
// affects the drawing must be added here too.
QString signature(const QList<SectionRailBlock>& blocks) {
    QString s;
    for (const SectionRailBlock& b : blocks) {
        s += QStringLiteral("%1|%2|%3|%4|%5|%6|%7:").arg(b.label).arg(int(b.status)).arg(b.total).arg(b.answered).arg(b.marked).arg(b.guessed).arg(b.skipped);
        for (const MiniPaletteCellState& c : b.cells)
            s += QString::number(c.isAnswered) + QString::number(c.isCurrent) + QString::number(c.isMarked) + QString::number(c.isGuess) +
                 QString::number(c.isSkipped);
        s += QLatin1Char(';');
    }
    return s;
}

}  // namespace section_rail
