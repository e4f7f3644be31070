/*
 * Turns the linear mock's answer and flags into the record a save posts, and the server's palette
 * rows into the states and colours shown per question. On the way out, derive settles one status
 * and record copies it into the write. On the way back, entryFor finds a question's row, markOf
 * reads it, and shownMark can lay the device's own answer over the result.
 */
#include "app/modules/mock_attempt/store/mock_answer_rules.h"

#include <QRegularExpression>
#include <algorithm>

namespace mock_answer_rules {

// One flag leaves here, so the order of the tests settles clashes: "B" with attemptedMarked and
// guess both pending yields attemptedMarked alone. An empty value reaches the third test only when
// marked is pending, as the first has taken the unmarked case.
AnswerFlags derive(const QString& value, AnswerFlags pending) {
    AnswerFlags out;
    if (value.isEmpty() && !pending.marked) out.skipped = true;
    else if (!value.isEmpty() && pending.attemptedMarked) out.attemptedMarked = true;
    else if (value.isEmpty()) out.marked = true;
    else if (pending.guess) out.guess = true;
    else out.attempted = true;
    return out;
}

ApiService::AnswerWrite record(const QString& userExamId, const QString& questionId, const QString& value,
                               const AnswerFlags& status, const QString& usedTime, const QString& timePerQuestion) {
    ApiService::AnswerWrite w;
    w.userExamId = userExamId;
    w.questionId = questionId;
    // A guess travels in "guess" alone, so the server can tell it from a sure answer.
    w.selectedOption = status.guess ? QString() : value;
    w.guess = status.guess ? value : QString();
    w.attempted = status.attempted;
    w.attemptedMarkedForReview = status.attemptedMarked;
    w.skipped = status.skipped;
    w.markedForReview = status.marked;
    w.time = usedTime.isEmpty() ? QStringLiteral("00:00:00") : usedTime;
    w.timePerQuestion = timePerQuestion;
    w.previousSelected = QString();
    return w;
}

// The returned pointer aims into rows, so it holds only while that list lives unchanged. An empty
// id is turned away first, since it could otherwise match a row with an empty id.
const QuestionPalleteModel* entryFor(const QList<QuestionPalleteModel>& rows, const QString& questionId) {
    if (questionId.isEmpty()) return nullptr;
    for (const QuestionPalleteModel& row : rows)
        if (row.questionId == questionId) return &row;
    return nullptr;
}

// Unset flags read as false. attemptedMarkedForReview raises both answered and marked, and since
// marked is tested first the state becomes marked.
QuestionMark markOf(const QuestionPalleteModel* entry) {
    QuestionMark m;
    if (!entry) return m;
    const bool attempted = entry->attempted.value_or(false);
    const bool both = entry->attemptedMarkedForReview.value_or(false);
    m.answered = attempted || both;
    m.marked = entry->markedForReview.value_or(false) || both;
    m.guessed = entry->guess.value_or(false);
    // The server lists every question; a row with no flag set is one not yet visited.
    m.hasEntry = m.answered || m.marked || m.guessed || entry->skipped.value_or(false);
    if (m.marked) m.state = PaletteState::marked;
    else if (m.answered) m.state = PaletteState::answered;
    else if (entry->skipped.value_or(false)) m.state = PaletteState::skipped;
    return m;
}

QList<QuestionMark> marksOf(const QList<test_data::TestData>& questions, const QList<QuestionPalleteModel>& rows) {
    QList<QuestionMark> out;
    out.reserve(questions.size());
    for (const test_data::TestData& q : questions) out << markOf(entryFor(rows, q.sId.value_or(QString())));
    return out;
}

void paintQuestions(QList<test_data::TestData>& questions, const QList<QuestionMark>& marks, PaletteShades shades, bool dark) {
    const bool drawer = shades == PaletteShades::drawer;
    for (int i = 0; i < questions.size(); ++i) {
        // value(i) gives a default mark, thus notVisited, when marks is shorter than the paper.
        const PaletteState state = marks.value(i).state;
        quint32 fill = dark ? 0xFF6C3FFF : 0xFFE5E4FA;
        if (state == PaletteState::answered) fill = 0xFF32A545;
        if (state == PaletteState::marked) fill = drawer ? 0xFFFF9500 : 0xFFE89B20;
        if (state == PaletteState::skipped) fill = drawer ? 0xFFFF3B30 : 0xFFE23B3B;
        questions[i].statusColor = qint64(fill);
        questions[i].txtColor = qint64(state == PaletteState::notVisited ? 0xFFB3B3B3 : 0xFFFFFFFF);
    }
}

// Server skipped, held "B": the state is rebuilt as answered. Held empty over a server answer:
// answered and guessed drop and the state becomes skipped, unless the server's mark stands, which
// held does not touch.
QuestionMark shownMark(QuestionMark m, const std::optional<QString>& held, bool visited) {
    if (held) {
        m.answered = !held->isEmpty();
        // A guess stands on a chosen option only.
        m.guessed = m.guessed && m.answered;
    }
    if (held || visited) m.hasEntry = true;
    if (m.marked) m.state = PaletteState::marked;
    else if (m.answered) m.state = PaletteState::answered;
    else if (m.hasEntry) m.state = PaletteState::skipped;
    else m.state = PaletteState::notVisited;
    return m;
}

SheetCell sheetCellOf(const QuestionPalleteModel* entry, std::optional<bool> questionSkipped) {
    const auto flag = [entry](const std::optional<bool> QuestionPalleteModel::*field) {
        return entry && (entry->*field).value_or(false);
    };
    if (flag(&QuestionPalleteModel::attemptedMarkedForReview)) return SheetCell::answeredFlagged;
    const bool attempted = flag(&QuestionPalleteModel::attempted);
    const bool guess = flag(&QuestionPalleteModel::guess);
    // Has to precede the plain attempted test, which would otherwise claim a guess that is also
    // attempted.
    if (attempted && guess) return SheetCell::guess;
    if (attempted) return SheetCell::answered;
    if (flag(&QuestionPalleteModel::markedForReview)) return SheetCell::markedForReview;
    if (guess) return SheetCell::guess;
    // A row that says false wins over a question that says true; questionSkipped counts only when
    // the row or its flag is missing.
    const bool skipped = entry && entry->skipped ? *entry->skipped : questionSkipped.value_or(false);
    return skipped ? SheetCell::skipped : SheetCell::unseen;
}

double progressOf(const QList<QuestionMark>& marks) {
    if (marks.isEmpty()) return 0.0;
    const auto done = std::count_if(marks.begin(), marks.end(), [](const QuestionMark& m) { return m.answered || m.marked; });
    return std::clamp(double(done) / double(marks.size()), 0.0, 1.0);
}

QStringList stemBlocks(const QString& stem, int imageCount) {
    // The lazy match ends at the nearest closing dashes, so "a----x----b----y----c" gives a, b and
    // c; a greedy one would swallow b.
    static const QRegularExpression placeholder(QStringLiteral("----(.*?)----"));
    static const QRegularExpression blankRuns(QStringLiteral("\\n{2,}"));
    QString marked = stem;
    marked.replace(placeholder, QStringLiteral("splittedImage"));
    const QStringList segments = marked.split(QStringLiteral("splittedImage"));
    QStringList out;
    for (const QString& segment : segments) {
        QString text = segment.trimmed();
        text.replace(blankRuns, QStringLiteral("\n"));
        text = text.trimmed();
        // Runs after the split, because drawing bullets earlier would destroy the "----"
        // placeholders.
        text.replace(QStringLiteral("--"), QStringLiteral("•"));
        out << text;
        // Tested after the append, which guarantees one block: an imageCount of 0 stops after the
        // first, 4 after the third.
        if (out.size() >= imageCount - 1) break;
    }
    return out;
}

}  // namespace mock_answer_rules
