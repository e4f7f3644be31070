/*
 * Builds the two challenge sources, a mock's wrong answers or one topic; each fills its own id and
 * leaves the other empty.
 */
#include "app/modules/mock_report/store/challenge_source.h"

ChallengeSource ChallengeSource::mockWrong(const QString& examId, const QString& mockTitle) {
    return {QStringLiteral("mock_wrong"), mockTitle + QStringLiteral(" — Wrong Answers"), examId, QString()};
}

ChallengeSource ChallengeSource::mcqTopic(const QString& topicId, const QString& topicName) {
    return {QStringLiteral("topic"), topicName + QStringLiteral(" Challenge"), QString(), topicId};
}
