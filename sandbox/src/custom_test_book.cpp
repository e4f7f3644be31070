/*
 * Keeps all users' tests in one array; find and remove match on both id and user, so equal ids of
 * different users stay apart.
 */
#include "sandbox/src/custom_test_book.h"

#include "sandbox/src/content_bank.h"

namespace sandbox {

CustomTestBook& CustomTestBook::shared() {
    static CustomTestBook book;
    return book;
}

Json* CustomTestBook::find(const QString& userId, const QString& id) {
    for (auto& t : tests_)
        if (textOf(t, "_id") == id && textOf(t, "user_id") == userId) return &t;
    if (!adopter_ || userId.isEmpty()) return nullptr;
    std::optional<Json> adopted = adopter_(userId, id);
    if (!adopted) return nullptr;
    // The push can move the array's elements, so pointers returned by earlier finds must not be
    // used after it.
    tests_.push_back(std::move(*adopted));
    return &tests_.back();
}

QString CustomTestBook::nextTestId() { return QStringLiteral("ct-%1").arg(nextId_++); }

void CustomTestBook::remove(const QString& userId, const QString& id) {
    Json kept = Json::array();
    for (auto& t : tests_)
        if (textOf(t, "_id") != id || textOf(t, "user_id") != userId) kept.push_back(t);
    tests_ = kept;
}

void CustomTestBook::clear() {
    tests_ = Json::array();
    nextId_ = 1;
}

}  // namespace sandbox
