#pragma once
#include <QString>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// The custom tests (custom modules) every user assembled, by id, and the bookmark tests built
// from bookmarked questions (marked with "bookmark_kind"), since both are started, answered and
// reported through the same custom-test attempt calls. Kept in memory only; the custom-test
// routes empty it when the sandbox resets.
class CustomTestBook {
public:
    static CustomTestBook& shared();

    Json& tests() { return tests_; }
    // The user's own test, or nullptr (another user's test is not found).
    Json* find(const QString& userId, const QString& id);
    QString nextTestId();
    // A custom module, as opposed to a bookmark test.
    static bool isModule(const Json& test) { return !test.contains("bookmark_kind"); }
    void remove(const QString& userId, const QString& id);
    void clear();

private:
    Json tests_ = Json::array();
    int nextId_ = 1;
};

}  // namespace sandbox
