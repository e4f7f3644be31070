/*
 * Registers a default factory that returns null, so the name exists but stands for no answer until
 * replaced.
 */
#include "app/modules/dashboard/store/challenge_resume_check.h"

#include "app/core/app_scope.h"

ChallengeResumeCheck::~ChallengeResumeCheck() = default;

void ChallengeResumeCheck::registerName() {
    AppScope::registerDefault<ChallengeResumeCheck>(QStringLiteral("ChallengeResumeCheck"),
                                                    [](AppScope&) -> ChallengeResumeCheck* { return nullptr; });
}
