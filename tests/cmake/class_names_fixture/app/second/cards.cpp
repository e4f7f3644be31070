// The second definition of cards::Card; the rest are the file's own or other names.
namespace cards {
struct Card {
    double percent;
};
class Shelf {
    struct Actions {};
};
}  // namespace cards

namespace {
struct GlobalCard {};
}  // namespace

void draw() {
    struct LocalCard {};
}

namespace std {
template <> struct hash<long*> {};
}  // namespace std
