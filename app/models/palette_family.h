#pragma once
// The palette rows and counts of custom-test and quiz attempts carry the keys of the test
// palette; each is its own type so that the attempt kinds cannot be mixed up.
#include "app/models/json_kit.h"

template <typename Base, typename Self>
struct PaletteFamily : Base {
    static Self fromJson(const Json& json) {
        Self m;
        static_cast<Base&>(m) = Base::fromJson(json);
        return m;
    }
};
