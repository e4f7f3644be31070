/*
 * Matches free text to a bank question by shared words and takes on that question's topic. The
 * teaching point is then read from the matched question, while the student's record is counted
 * over the whole topic, by its id. Both the asked text and the bank's texts go through the same
 * word filter, so they must be cut the same way to meet.
 */
#include "sandbox/src/question_topic.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace sandbox {

namespace {

// A set, so a word repeated in the text counts once. Digits count as word characters, so "b12" is
// kept, while "mi" is dropped for its length.
QSet<QString> topicWords(const QString& text) {
    static const QSet<QString> common{QStringLiteral("the"),   QStringLiteral("and"),   QStringLiteral("what"),  QStringLiteral("which"),
                                      QStringLiteral("how"),   QStringLiteral("why"),   QStringLiteral("for"),   QStringLiteral("with"),
                                      QStringLiteral("should"), QStringLiteral("next"),  QStringLiteral("about"), QStringLiteral("this"),
                                      QStringLiteral("that"),  QStringLiteral("from"),  QStringLiteral("can"),   QStringLiteral("you"),
                                      QStringLiteral("are"),   QStringLiteral("most"),  QStringLiteral("study"), QStringLiteral("revise"),
                                      QStringLiteral("explain"), QStringLiteral("tell"), QStringLiteral("does"),  QStringLiteral("not"),
                                      QStringLiteral("his"),   QStringLiteral("her"),   QStringLiteral("has"),   QStringLiteral("year"),
                                      QStringLiteral("old"),   QStringLiteral("man"),   QStringLiteral("woman"), QStringLiteral("patient"),
                                      QStringLiteral("when")};
    static const QRegularExpression word(QStringLiteral("[a-z0-9]+"));
    QSet<QString> out;
    auto it = word.globalMatch(text.toLower());
    while (it.hasNext()) {
        const QString w = it.next().captured();
        if (w.size() >= 3 && !common.contains(w)) out.insert(w);
    }
    return out;
}

// Works on a copy, removes the tags and folds runs of white space into single spaces.
QString plain(const QString& html) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return QString(html).remove(tags).simplified();
}

}  // namespace

QSet<QString> QuestionTopic::wordsOf(const QString& text) { return topicWords(text); }

// Multiplying by 100.0 first keeps the division out of whole numbers: 2 of 3 gives 67. No answers
// give 0 rather than a division by zero.
int QuestionTopic::Record::percent() const { return answered ? int(std::lround(100.0 * correct / answered)) : 0; }

std::optional<QuestionTopic> QuestionTopic::of(const ContentBank& content, const QString& text, bool namedOnly) {
    const QSet<QString> asked = topicWords(text);
    if (asked.isEmpty()) return std::nullopt;
    int best = 0;
    const Json* chosen = nullptr;
    for (const Json& q : content.questions()) {
        // A word of the topic's own name weighs more than one of the wider chapter it sits in
        // ("epilepsy" names Epilepsy, not Multiple sclerosis of the chapter "Demyelination and
        // epilepsy"), and that more than a word of one of its stems.
        int score = 0;
        const QSet<QString> named = topicWords(textOf(q, "topicName")), chapter = topicWords(textOf(q, "subtopicName"));
        const QSet<QString> stem = topicWords(plain(textOf(q, "question_text")) + QLatin1Char(' ') + textOf(q, "concise_explanation"));
        // Each asked word scores once per question, at its highest level. Asked "epilepsy
        // seizure", a question of the topic Epilepsy with "seizure" in its stem scores 4 + 1 = 5;
        // one that has "epilepsy" only in its chapter name and the same stem word scores 2 + 1 =
        // 3.
        for (const QString& w : asked) score += named.contains(w) ? 4 : chapter.contains(w) ? 2 : stem.contains(w) && !namedOnly ? 1 : 0;
        // Strictly greater, so the earliest question in the bank wins a tie and a score of 0 is
        // never chosen.
        if (score > best) best = score, chosen = &q;
    }
    if (!chosen) return std::nullopt;
    return ofQuestion(*chosen);
}

QuestionTopic QuestionTopic::ofQuestion(const Json& question) {
    QuestionTopic t;
    t.id_ = textOf(question, "topic_id");
    t.name_ = textOf(question, "topicName");
    // Keeps the address, not a copy: the question must outlive the topic.
    t.question_ = &question;
    return t;
}

QString QuestionTopic::teachingPoint() const {
    if (!question_) return {};
    const QString concise = plain(textOf(*question_, "concise_explanation"));
    if (!concise.isEmpty()) return concise;
    const QString all = plain(textOf(*question_, "explanation"));
    const int stop = all.indexOf(QLatin1String(". "));
    // Keeps the full stop of the first sentence. The space in the search lets "2.5 mg" pass
    // without ending it; with no such stop the text is cut at 240 characters.
    return stop > 0 ? all.left(stop + 1) : all.left(240);
}

QuestionTopic::Record QuestionTopic::recordOf(const AttemptBook& book, const ContentBank& content, const QString& userId) const {
    Record r;
    for (const AttemptBook::UserExam* ue : book.ofUser(userId)) {
        if (!AttemptBook::judged(*ue)) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            const Json* q = content.question(a.questionId);
            // Skipped questions and questions the bank does not hold count neither as answered nor
            // as wrong. A question answered in two judged exams counts twice.
            if (!q || a.selected.isEmpty() || textOf(*q, "topic_id") != id_) continue;
            ++r.answered;
            r.correct += AttemptBook::isRight(*ue, a, content) ? 1 : 0;
        }
    }
    return r;
}

QString QuestionTopic::recordSentence(const Record& record) const {
    if (record.answered == 0) return QStringLiteral("You have not answered any %1 questions yet.").arg(name_);
    return QStringLiteral("You have %1 of %2 right in %3 (%4%).").arg(record.correct).arg(record.answered).arg(name_).arg(record.percent());
}

}  // namespace sandbox
