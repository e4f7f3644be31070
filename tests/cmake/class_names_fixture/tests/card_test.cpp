// A test's global class of the program's name: both link into the test executable.
struct GlobalCard {
    int seen;
};

void check() {
    struct LocalCard {};
}
