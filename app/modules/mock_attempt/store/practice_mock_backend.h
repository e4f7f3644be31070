#pragma once
#include <functional>

#include "app/modules/mock_attempt/store/practice_mock_store.h"

class AttemptEngineServices;
class TestCategoryStore;

namespace practice_mock_backend {

// The practice mock wired to the app: answers through the test store, bookmarks through the API,
// the practice session, engine, resume card and daily-review pool through the attempt services.
PracticeMockBackend production(TestCategoryStore* store, AttemptEngineServices* attempts, std::function<void()> markActivity);

}  // namespace practice_mock_backend
