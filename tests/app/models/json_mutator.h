#pragma once
// Mutates decoded JSON for the robustness test and the fuzz target: values of the wrong kind,
// missing keys, huge numbers, deep nesting and invalid UTF-8, at random places of a fixture.
#include <cstdint>
#include <random>
#include <string>

#include "app/models/json_kit.h"

class JsonMutator {
public:
    explicit JsonMutator(std::uint64_t seed) : rng_(seed) {}

    // A copy of value with one to three structural changes.
    Json mutate(const Json& value);
    // Encoded bytes of value with some bytes flipped, cut or spliced in (often no longer JSON).
    std::string mutateBytes(const Json& value);

    // Deepest nesting mutate() builds; deep enough to catch recursion on nested values.
    static constexpr int kMaxDepth = 3000;

private:
    Json oddValue();
    Json nested(Json inner, int depth);
    std::string invalidUtf8();
    void mutateAt(Json& node, int budget);
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    std::mt19937_64 rng_;
};
