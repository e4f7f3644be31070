#pragma once
#include <functional>

#include "app/modules/mock_attempt/store/practice_mock_store.h"

class AttemptEngineServices;
class QObject;
class ReportsCategoryStore;
class TestCategoryStore;

namespace practice_mock_backend {

// The practice mock wired to the app: answers through the test store, bookmarks through the
// reports store (which tells the student when there is no connection, over `context`), the
// practice session, engine, resume card and daily-review pool through the attempt services.
PracticeMockBackend production(TestCategoryStore* store, AttemptEngineServices* attempts, std::function<void()> markActivity,
                               ReportsCategoryStore* reports = nullptr, QObject* context = nullptr);

}  // namespace practice_mock_backend
