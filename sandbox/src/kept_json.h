#pragma once
#include "sandbox/src/sandbox_state.h"

namespace sandbox {

// A reply part worked out from many of the server's books (a student's whole bookmark list, their
// deck of cards, every report), kept while nothing may have changed: a large account's lists are
// thousands of rows, and one screen asks for several views of them at once. A GET that reads it
// is answered from the kept value while no other request came in since it was made; a write
// works it out afresh every time, as it may change the books and read them again.
class KeptJson {
public:
    template <class Make>
    const Json& get(SandboxState& s, Make&& make) {
        const bool read = s.onlyRead();
        if (!read || changeCount_ != s.changeCount()) {
            value_ = make();
            changeCount_ = read ? s.changeCount() : kNever;
        }
        return value_;
    }

private:
    static constexpr quint64 kNever = ~quint64(0);
    quint64 changeCount_ = kNever;
    Json value_;
};

}  // namespace sandbox
