// Any players file loads to a list that is never empty with a current name in
// it, and saves and reads back the same.
#include <iterator>

#include "fuzz_files.h"
#include "players.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Players loaded;
    loaded.load(input_file(data, size));
    FUZZ_CHECK(!loaded.names.empty());
    FUZZ_CHECK(loaded.current != loaded.names.end());
    loaded.path = saved_file();
    loaded.save();

    Players again;
    again.load(saved_file());
    FUZZ_CHECK(again.names == loaded.names);
    FUZZ_CHECK(std::distance(again.names.begin(), again.current) ==
               std::distance(loaded.names.begin(), loaded.current));
    return 0;
}
