/*
 * Decides what the attempt revision screen shows, as functions that keep no state. Modes turn into
 * wire names and back, statusOf settles a question's outcome, and filtered, which count reuses,
 * builds the error book on that outcome. optionMarks works apart from these: it compares the
 * answer key and the pick with each option.
 */
#include "app/modules/report_lists/store/attempt_revision.h"

namespace attempt_revision {

QString modeName(Mode mode) {
    switch (mode) {
    case Mode::errorBook: return QStringLiteral("errorBook");
    case Mode::read: return QStringLiteral("read");
    case Mode::review: return QStringLiteral("review");
    }
    return {};
}

QString modeLabel(Mode mode) {
    switch (mode) {
    case Mode::errorBook: return QStringLiteral("Error book");
    case Mode::read: return QStringLiteral("Read mode");
    case Mode::review: return QStringLiteral("Review");
    }
    return {};
}

// Compares against modeName, so the wire names stand in one place; a new mode must join this list
// too, or its name would read as the error book.
Mode modeFrom(const QString& name) {
    for (Mode m : {Mode::errorBook, Mode::read, Mode::review})
        if (modeName(m) == name) return m;
    return Mode::errorBook;
}

QList<Question> filtered(const QList<Question>& questions, Mode mode) {
    if (mode != Mode::errorBook) return questions;
    QList<Question> out;
    // An answered question whose isCorrect is absent has the status incorrect but is left out
    // here.
    for (const Question& q : questions)
        // A skipped question is no error even when the server marks it "is_correct": false.
        if (q.isCorrect && !*q.isCorrect && statusOf(q) == Status::incorrect) out << q;
    return out;
}

int count(const QList<Question>& questions, Mode mode) { return int(filtered(questions, mode).size()); }

// The pick is tested first, so an unanswered question is skipped whatever isCorrect says.
Status statusOf(const Question& q) {
    if (!q.selectedOption || q.selectedOption->isEmpty()) return Status::skipped;
    return q.isCorrect.value_or(false) ? Status::correct : Status::incorrect;
}

QString statusText(Status s) {
    switch (s) {
    case Status::skipped: return QStringLiteral("Skipped");
    case Status::correct: return QStringLiteral("Correct");
    case Status::incorrect: return QStringLiteral("Incorrect");
    }
    return {};
}

QList<OptionMark> optionMarks(const Question& q, Mode mode) {
    QList<OptionMark> out;
    const QString correct = q.correctOption.value_or(QString());
    const QString picked = q.selectedOption.value_or(QString());
    int i = 0;
    for (const auto& o : q.options.value_or(QList<solution_reports_model::Options>{})) {
        OptionMark m;
        m.letter = QString(QChar(u'A' + (i++ % 26)));
        // The platform's "value" is the option's letter; its words are in "answer_title".
        const QString title = o.answerTitle.value_or(QString());
        m.text = !title.isEmpty() ? title : o.value.value_or(QString());
        // The key and the pick name an option by its id or, as the platform sends them, by its
        // letter value ("B").
        const QString id = o.sId.value_or(QString());
        const QString value = o.value.value_or(QString());
        // Without the guard an empty pick would equal an absent id, both being empty text.
        auto names = [&](const QString& ref) { return !ref.isEmpty() && (id == ref || value == ref); };
        m.correct = names(correct) || (correct.isEmpty() && id.isEmpty());
        // Needs m.correct settled first. With key "B" and pick "C", review marks the row with
        // value "C"; with pick "B" it marks none.
        m.wrongPick = mode == Mode::review && names(picked) && !m.correct;
        out << m;
    }
    return out;
}

}  // namespace attempt_revision
