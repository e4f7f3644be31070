#pragma once
#include <QString>
#include <functional>
#include <optional>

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
    // Makes the module a user first opens that is offered to everyone (a faculty pick) their
    // own copy, so its attempts and results are the user's like any other module's.
    using Adopter = std::function<std::optional<Json>(const QString& userId, const QString& id)>;
    void setAdopter(Adopter adopter) { adopter_ = std::move(adopter); }

    // The user's own test, or nullptr (another user's test is not found). A module offered to
    // everyone becomes the user's own on the first look.
    Json* find(const QString& userId, const QString& id);
    QString nextTestId();
    // A custom module, as opposed to a bookmark test.
    static bool isModule(const Json& test) { return !test.contains("bookmark_kind"); }
    // A copy of a faculty pick: the student's to sit, yet not one the student built, so it is
    // listed under the faculty picks and not among the student's modules.
    static bool isFacultyPick(const Json& test) { return test.value("source_kind", std::string()) == "curated"; }
    void remove(const QString& userId, const QString& id);
    void clear();

private:
    Json tests_ = Json::array();
    Adopter adopter_;
    int nextId_ = 1;
};

}  // namespace sandbox
