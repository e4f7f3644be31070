#pragma once
#include <QSet>
#include <QString>
#include <optional>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// What a free-text question to the coach or the tutor is about: the bank's topic whose name and
// questions share most words with it, and the bank question that shares most, whose teaching
// point the reply can lead with. The student's record of that topic (judged answers only: a
// timed paper still running has no verdicts) lets two questions on different topics, or two
// students with different records, get different answers.
class QuestionTopic {
public:
    struct Record {
        int answered = 0, correct = 0;
        int percent() const;
    };

    // The topic of `text`; none when no word of it is in the bank. With `namedOnly` only a word
    // of a topic's name or of its chapter names it, not a word one of its stems happens to hold.
    static std::optional<QuestionTopic> of(const ContentBank& content, const QString& text, bool namedOnly = false);
    // The words of a text that can name a topic: lower case, three letters or more, without
    // the words every question has.
    static QSet<QString> wordsOf(const QString& text);
    // The topic of a bank question.
    static QuestionTopic ofQuestion(const Json& question);

    const QString& id() const { return id_; }
    const QString& name() const { return name_; }
    // The bank question that matched best (the topic's own question for ofQuestion), or null.
    const Json* question() const { return question_; }
    // The question's teaching point: its concise explanation, else the start of its explanation.
    QString teachingPoint() const;

    // The student's judged answers in this topic.
    Record recordOf(const AttemptBook& book, const ContentBank& content, const QString& userId) const;
    // One sentence on the student's record of the topic, which never quotes an accuracy of no
    // answers: "You have 3 of 5 right in Acute coronary syndromes (60%)." / "You have not
    // answered a … question yet."
    QString recordSentence(const Record& record) const;

private:
    QString id_, name_;
    const Json* question_ = nullptr;
};

}  // namespace sandbox
