/*
 * Counts how many holders share one engine's run of one attempt, in a table keyed by the engine's
 * address and the attempt id. The take that succeeds adds one and give subtracts one; the give
 * that reaches zero removes the entry and returns true, so one caller alone is told to let the
 * engine go.
 */
#include "app/modules/mock_attempt/store/mock_engine_hold.h"

#include <QHash>
#include <QPair>

namespace {

using HoldKey = QPair<quintptr, QString>;

// The shares by engine and attempt; the GUI thread alone takes and gives them.
QHash<HoldKey, int>& shares() {
    static QHash<HoldKey, int> table;
    return table;
}

HoldKey keyOf(const ExamEngine* engine, const QString& attemptId) { return {reinterpret_cast<quintptr>(engine), attemptId}; }

}  // namespace

void MockEngineHold::take(const ExamEngine* engine, const QString& attemptId) {
    if (engine_ || !engine || attemptId.isEmpty()) return;
    engine_ = engine;
    attemptId_ = attemptId;
    ++shares()[keyOf(engine, attemptId)];
}

bool MockEngineHold::give() {
    if (!engine_) return false;
    const HoldKey key = keyOf(engine_, attemptId_);
    // Cleared before the count changes, so a second give, such as the destructor's, returns false
    // and subtracts nothing.
    engine_ = nullptr;
    auto it = shares().find(key);
    if (it == shares().end()) return false;
    if (--it.value() > 0) return false;
    shares().erase(it);
    return true;
}

int MockEngineHold::sharesOf(const ExamEngine* engine, const QString& attemptId) { return shares().value(keyOf(engine, attemptId), 0); }
