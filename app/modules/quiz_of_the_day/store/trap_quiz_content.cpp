/*
 * Parses the trap quiz's JSON into questions and derives from them how each option row looks and
 * the analysis sentence. readQuestions runs first; rowLook and analysisLine then work only on the
 * Question it filled, without touching the JSON again.
 */
#include "app/modules/quiz_of_the_day/store/trap_quiz_content.h"

#include <cmath>

#include "app/models/json_kit.h"

namespace trap_quiz_content {

namespace {

// The first of two keys that is present and not null.
Json trapQuizField(const Json& object, const char* first, const char* second) {
    // Only null falls through to the second key; an empty string or a 0 under the first key is
    // kept.
    const Json a = json_kit::valueAt(object, first);
    return a.is_null() ? json_kit::valueAt(object, second) : a;
}

QString trapQuizTextForm(const Json& value) { return json_kit::textForm(value); }

}  // namespace

QList<Question> readQuestions(const Json& data) {
    QList<Question> out;
    for (const Json& q : json_kit::asArray(json_kit::valueAt(data, "questions"))) {
        // Entries that are not objects are dropped, so a question's index in the result can be
        // lower than in the array.
        if (!q.is_object()) continue;
        Question question;
        question.text = trapQuizTextForm(json_kit::valueAt(q, "question_text"));
        question.topicName = trapQuizTextForm(json_kit::valueAt(q, "topic_name"));
        for (const Json& o : json_kit::asArray(json_kit::valueAt(q, "options"))) {
            if (!o.is_object()) continue;
            question.options.append(Option{trapQuizTextForm(trapQuizField(o, "option_key", "key")),
                                           trapQuizTextForm(trapQuizField(o, "option_text", "text"))});
        }
        const Json meta = json_kit::valueAt(q, "trap_meta");
        const Json trap = json_kit::valueAt(meta, "trap_option");
        // A trap sent as a number leaves trapOption unset, so rowLook marks no row as the trap,
        // while trapOptionShown still carries its text form.
        if (trap.is_string()) question.trapOption = QString::fromStdString(trap.get<std::string>());
        question.trapOptionShown = trap.is_null() ? QStringLiteral("?") : json_kit::textForm(trap);
        const Json share = json_kit::valueAt(meta, "trap_percentage");
        // 62.9 becomes 62; a share that is missing or not a number leaves the default 0.
        if (share.is_number()) question.trapPercentage = static_cast<qint64>(std::trunc(share.get<double>()));
        out.append(question);
    }
    return out;
}

RowLook rowLook(const Question& q, const QString& optionKey, const QString& chosenKey) {
    // With trap "B" and choice "C", row B is trap, row C is chosen and the others are plain; with
    // choice "B", row B is chosenTrap.
    const bool trap = q.trapOption && *q.trapOption == optionKey;
    const bool chosen = optionKey == chosenKey;
    if (chosen) return trap ? RowLook::chosenTrap : RowLook::chosen;
    return trap ? RowLook::trap : RowLook::plain;
}

QString analysisLine(const Question& q) {
    return QStringLiteral("Option ") + q.trapOptionShown + QStringLiteral(" fooled ") + QString::number(q.trapPercentage) +
           QStringLiteral("% of students who got this wrong. It looked right but wasn't.");
}

}  // namespace trap_quiz_content
