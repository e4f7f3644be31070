#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/exam_ans_model.h"
#include "app/models/test_data.h"
#include "app/modules/timed_exam/store/question_status.h"

// What the question palette shows, worked out from the store without widgets: each cell's
// colours, the stat strip's figures and the question the jump button offers.
namespace exam_palette {

// A cell's colours as 32-bit ARGB (the values the palette writes into the questions'
// "statusColor" and "txtColor"); `text` is empty when the state leaves the text colour alone.
struct CellColours {
    quint32 status = 0;
    std::optional<quint32> text;
    bool operator==(const CellColours&) const = default;
};

CellColours coloursOf(const ExamAnsModel* record, bool lightTheme);
CellColours coloursOf(ExamAnswerState state, bool lightTheme);

// The figures of the stat strip.
struct Stats {
    int answered = 0;           // attempted, with or without review
    int unanswered = 0;         // not visited or skipped
    int review = 0;
    int guess = 0;
    int answeredAndReview = 0;
    int total = 0;
    double progress = 0;        // answered / total, 0 … 1
    int percent = 0;            // progress in whole per cent
    bool operator==(const Stats&) const = default;
};

// The strip's figures from the six counts; `total` is the palette's question count. Counts below
// zero (overlapping flags) show as zero.
Stats statsFrom(const QuestionStatusCounts& counts, int total);

// The next question after `current` (wrapping round, the current one last) that has no answer;
// nothing when every question is answered or there are none.
std::optional<int> nextUnansweredIndex(const QList<test_data::TestData>& questions, const QList<ExamAnsModel>& answers,
                                       int current);

// The stem split at its image markers ("----…----") into the segments the question view shows:
// each trimmed, runs of blank lines folded into one line break and "--" drawn as a bullet. With
// m images at most m − 1 segments are shown, and always the first.
QStringList stemSegments(const QString& displayText, int imageCount);

}  // namespace exam_palette
