#pragma once
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mock_attempt/store/linear_mock_store.h"

class AttemptEngineServices;
class TestCategoryStore;

namespace linear_mock_backend {

// The linear mock wired to the app: answers, stored answers and the attempt's palette through the
// test store; the engine, the session record, the staged resume, the pending submissions and the
// local answer mirror through the attempt services. Either may be null (that part then does nothing).
LinearMockBackend production(TestCategoryStore* store, AttemptEngineServices* attempts);

// The session record a fresh linear mock starts with.
McqSessionState freshSession(const MockLaunch& launch, qint64 totalSeconds);

}  // namespace linear_mock_backend
