/*
 * Puts the engine on the mock's attempt, if it is not there yet, and then records the caller's
 * share of that run. The engine's own state decides both steps, and a refused start comes back as
 * text instead of an exception.
 */
#include "app/modules/mock_attempt/store/mock_engine_start.h"

#include <exception>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mock_attempt/store/linear_mock_launch.h"
#include "app/modules/mock_attempt/store/mock_engine_hold.h"
#include "app/modules/mock_attempt/store/mock_time_rules.h"

namespace mock_engine_start {

QString startAndHold(AttemptEngineServices& attempts, const MockLaunch& launch, MockEngineHold& hold) {
    const QList<test_data::TestData> questions = launch.questions();
    ExamEngine& engine = attempts.engine();
    const auto runsIt = [&] { return !launch.userExamId.isEmpty() && engine.state() && engine.state()->attemptId == launch.userExamId; };
    QString failure;
    // A run already going is left alone, since starting it again would replace the state the
    // screen below is using.
    if (!launch.userExamId.isEmpty() && !questions.isEmpty() && !runsIt()) {
        SectionSeed seed;
        seed.sectionId = QStringLiteral("main");
        seed.name = QStringLiteral("Mock test");
        for (const auto& q : questions) seed.questionIds << q.sId.value_or(QString());
        seed.timeLimitSeconds = mock_time_rules::engineLimitSeconds(launch.paper->timeDuration, int(questions.size()));
        const QString name = launch.examName().isEmpty() ? QStringLiteral("Mock test") : launch.examName();
        try {
            engine.startNewAttempt(launch.userExamId, launch.userExamId, name, false, {seed});
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    // The state is asked again, so a run found going and one just started both give a share, while
    // a failed start that left the engine elsewhere gives none.
    if (runsIt()) hold.take(&engine, launch.userExamId);
    return failure;
}

}  // namespace mock_engine_start
