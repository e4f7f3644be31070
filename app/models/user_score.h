#pragma once
#include "app/core/app_export.h"
// One row of a mock's merit list. Every key but "isAttemptcount" (1 when missing) is required.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

class APP_EXPORT UserScore {
public:
    qint64 score = 0;
    QString time;  // "HH:MM:SS"
    qint64 rank = 0;
    QString fullname;
    qint64 totalMarks = 0;
    qint64 correct = 0;
    qint64 inCorrect = 0;
    qint64 skipped = 0;
    qint64 isAttemptcount = 1;
    bool isMyRank = false;
    // How many sat the paper, when the list holds only the best of a larger field and the
    // student's own place ("total_attempters"); absent when every participant has a row.
    std::optional<qint64> totalAttempters;
    // The whole field's average score ("avg_score"), sent with such a partial list so its
    // average is the field's and not the listed rows'.
    std::optional<qint64> fieldAverage;

    static UserScore fromJson(const Json& json);
    Json toJson() const;
};

namespace user_score {

// Every element of a decoded merit list, in order; one bad row (or a value that is not a list)
// fails the whole read.
APP_EXPORT QList<UserScore> parseUserScores(const Json& list);

}  // namespace user_score
