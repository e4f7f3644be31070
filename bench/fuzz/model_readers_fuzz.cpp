// libFuzzer entry point: every input goes through every model reader (see model_readers.h).
#include <cstddef>
#include <cstdint>

#include "app/models/model_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzModelReaders(data, size);
}
