#pragma once
#include <QList>
#include <QString>

#include "app/models/json_kit.h"

// The trap quiz's questions read from the insight service's "data" object: each question with its
// options in order and its trap (the wrong option that fooled most of those who missed it).
namespace trap_quiz_content {

struct Option {
    QString key;   // "option_key", else "key", in its text form
    QString text;  // "option_text", else "text", in its text form
};

struct Question {
    QString text;
    QString topicName;
    QList<Option> options;
    std::optional<QString> trapOption;  // only when "trap_option" is text
    QString trapOptionShown;            // its text form for the analysis, "?" when missing
    qint64 trapPercentage = 0;          // truncated toward zero
};

QList<Question> readQuestions(const Json& data);

// How an option row looks once the question is answered.
enum class RowLook { chosenTrap, chosen, trap, plain };
RowLook rowLook(const Question& q, const QString& optionKey, const QString& chosenKey);

// "Option B fooled 62% of students who got this wrong. It looked right but wasn't."
QString analysisLine(const Question& q);

}  // namespace trap_quiz_content
