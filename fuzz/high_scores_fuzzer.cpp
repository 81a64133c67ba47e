// Any high-score file loads without a fault, and the rows read save and read
// back the same.
#include "fuzz_files.h"
#include "high_scores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HighScores loaded;
    loaded.load(input_file(data, size));
    loaded.path = saved_file();
    loaded.save();

    HighScores again;
    again.load(saved_file());
    for (int i = 0; i < HIGH_SCORE_ROWS; ++i) {
        FUZZ_CHECK(!loaded.entries[i].name.empty());
        FUZZ_CHECK(again.entries[i].name == loaded.entries[i].name);
        FUZZ_CHECK(again.entries[i].score == loaded.entries[i].score);
    }
    return 0;
}
