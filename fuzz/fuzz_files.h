// Files for the fuzz targets: the readers take a path, not bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the input into the process's scratch folder and returns its path.
const std::string& input_file(const uint8_t* data, size_t size);
// A second path in the scratch folder, for saving what was read.
const std::string& saved_file();

// A broken round trip is a finding: stop so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzz_failed(#condition, __FILE__, __LINE__);                                           \
    } while (0)
[[noreturn]] void fuzz_failed(const char* condition, const char* file, int line);
