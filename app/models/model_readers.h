#pragma once
#include "app/core/app_export.h"
// Every model reader by name, for the robustness test (tests/app/models) and the fuzz target
// (bench/fuzz): each entry reads a decoded JSON value and writes the model back. An entry either
// returns or throws json_kit::ModelReadError; anything else (another exception, a crash, a hang)
// is a fault in the reader.
//
// Adding your models: append entries to the list in model_readers.cpp, in the section of your
// group (one line each, keep the sections apart so parallel edits do not collide):
//   readerOf<MyModel>("MyModel"),                          // MyModel::fromJson(v).toJson()
//   {"my_file::parseThings", [](const Json& v) { ... }},   // a list parser, fromMap, a lenient reader
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/models/json_kit.h"

struct APP_EXPORT ModelReader {
    const char* name;
    std::function<void(const Json&)> read;
};

// Reads v with X::fromJson and writes the result, so the writer is exercised on every model read.
template <typename X>
ModelReader readerOf(const char* name) {
    return {name, [](const Json& v) { (void)X::fromJson(v).toJson(); }};
}

APP_EXPORT const std::vector<ModelReader>& modelReaders();

// Feeds one value to every reader; ModelReadError counts as a clean failure. Returns how many
// readers accepted the value. Any other exception escapes to the caller.
APP_EXPORT int readWithEveryModel(const Json& value);

// The fuzz entry point (libFuzzer's LLVMFuzzerTestOneInput forwards here): bytes that decode as
// JSON are fed to every reader; bytes that do not are dropped, as the endpoint methods drop them.
APP_EXPORT int fuzzModelReaders(const std::uint8_t* data, std::size_t size);
