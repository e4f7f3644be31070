#pragma once
#include <QString>

class AttemptEngineServices;
class MockEngineHold;
struct MockLaunch;

namespace mock_engine_start {

// Starts the attempt engine's run of the mock's attempt (one section of all its questions, timed
// by the paper) unless it runs that attempt already, as on a re-entry, and takes `hold`'s share
// of the run. Returns why the engine refused to start; empty when it runs the attempt or there is
// nothing to start (no attempt id or no questions).
QString startAndHold(AttemptEngineServices& attempts, const MockLaunch& launch, MockEngineHold& hold);

}  // namespace mock_engine_start
