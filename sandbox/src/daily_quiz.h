#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "sandbox/src/content_bank.h"

namespace sandbox {

// The daily quiz: each day the next bank test takes its turn and its first ten questions make the
// quiz. A quiz id names its day ("quiz-2025-01-10"), so any past quiz can still be opened.
struct DailyQuiz {
    static constexpr int kQuestions = 10;

    static QString idFor(const QDate& day);
    // The day a quiz id names; invalid for anything else.
    static QDate dayOf(const QString& quizId);
    // The bank test whose turn it is on that day, or nullptr when there is none.
    static const Json* testOf(const ContentBank& content, const QDate& day);
    // The quiz's question ids in paper order; empty for an unknown id.
    static QStringList questionIds(const ContentBank& content, const QString& quizId);
};

}  // namespace sandbox
