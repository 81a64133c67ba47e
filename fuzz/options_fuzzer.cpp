// Any options file loads without a fault, and what was read saves and reads
// back the same.
#include "fuzz_files.h"
#include "options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Options loaded;
    loaded.load(input_file(data, size));
    loaded.path = saved_file();
    loaded.save();

    Options again;
    again.load(saved_file());
    FUZZ_CHECK(again.fullscreen == loaded.fullscreen);
    FUZZ_CHECK(again.music_volume == loaded.music_volume);
    FUZZ_CHECK(again.effect_volume == loaded.effect_volume);
    FUZZ_CHECK(again.show_help == loaded.show_help);
    return 0;
}
