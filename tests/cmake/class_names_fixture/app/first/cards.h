// A fixture of the class_names check, never built: each repeat below must be named in its
// failure, and each lookalike must not.
#pragma once

namespace cards {
struct Card {
    int marks;
};
// Nested classes of one name in two different classes are two names.
class Deck {
    struct Actions {};
};
}  // namespace cards

class GlobalCard {
public:
    virtual ~GlobalCard();
};

namespace std {
template <> struct hash<cards::Card> {};
}  // namespace std
