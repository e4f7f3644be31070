#pragma once
// A short retrieval drill on one topic: the request that asks for its questions, the questions as
// the drill page reads them, and its progress texts. Nothing of a drill is stored or sent back.
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/mock/mock_exam_home.h"

namespace topic_drill {

// One question of a drill. Texts are empty when absent; other values take their text form.
struct Question {
    QString text;  // HTML
    QStringList options;
    QString correctOption;  // a letter, any case
    QString explanation;    // HTML
    QString conciseExplanation;  // HTML
    QString topicName;
    QString source;  // "mcq" (the MCQ bank) unless the reply says otherwise

    static Question fromJson(const Json& json);
    bool fromBank() const { return source == QLatin1String("mcq"); }
    // The position of the correct option (A = 0); -1 when the letter names none.
    int correctIndex() const;
};

// The named questions with their sources, or fifteen of the topic's questions.
Json requestBody(const MockExamDrillBreakdown& topic);
// The objects of "data", in order; other elements are skipped.
QList<Question> questionsOf(const Json& reply);

// Asks the server for the drill's questions (25 s a try). Nothing without a sign-in token, on any
// status but 200, or for a reply that is not an object.
QCoro::Task<std::optional<QList<Question>>> load(MockExamDrillBreakdown topic);

// "3/10 reviewed · 2 confident".
QString progressText(int reviewed, int total, int confident);
// "You reviewed 3 of 10 questions, and felt confident on 2."
QString summaryText(int reviewed, int total, int confident);

}  // namespace topic_drill
