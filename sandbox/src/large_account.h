#pragma once
#include <QString>
#include <optional>

#include "sandbox/src/body_reader.h"
#include "sandbox/src/sandbox_json.h"

namespace sandbox {

class SandboxState;

// How much a large account holds: what a student who has used the platform for years keeps, so
// the client's lists can be measured at that size. Each route group that keeps a student's lists
// fills its own part (SandboxState::onLargeAccount); the attempts come first, since the other
// lists (bookmark outcomes, question cards) derive from them.
struct LargeAccount {
    int bookmarks = 5000;
    int flashcards = 10000;
    int decks = 50;
    int chats = 500;
    int attempts = 1000;

    // The sizes a switch asked for, each a whole number within its bound (a missing one keeps its
    // default); nothing when one is out of range or of another type, with the reason in `error`.
    static std::optional<LargeAccount> parse(const BodyReader& body, QString* error);
    Json toJson() const;
};

// Gives the student `userId` `count` submitted attempts of the bank's papers, oldest first over the
// last months, their answers right about two times in three.
int seedLargeAttempts(SandboxState& state, const QString& userId, int count);

}  // namespace sandbox
