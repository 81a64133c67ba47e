/*
 * Gives every fuzz target one scratch folder per process, made on first use by a function-local
 * static and removed at exit, with a fixed input path and a fixed save path. input_file overwrites
 * the input path with each run's bytes. A folder that cannot be made or an input that cannot be
 * written aborts the run.
 */
#include "fuzz_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Scratch {
    Scratch()
    {
        // In memory where there is such a folder: every run saves a file.
        char in_memory[] = "/dev/shm/quorvane-fuzz-XXXXXX";
        char on_disk[] = "/tmp/quorvane-fuzz-XXXXXX";
        const char* made = mkdtemp(in_memory);
        if (!made)
            made = mkdtemp(on_disk);
        if (!made)
            std::abort();
        // Copied into a string here because made points into a local array that ends with the
        // constructor.
        folder = made;
        input = folder + "/input.dat";
        saved = folder + "/saved.dat";
    }
    ~Scratch()
    {
        std::remove(input.c_str());
        std::remove(saved.c_str());
        // A .tmp sibling of the save path is removed too, so rmdir can find the folder empty if
        // one was left.
        std::remove((saved + ".tmp").c_str());
        rmdir(folder.c_str());
    }
    std::string folder;
    std::string input;
    std::string saved;
};

Scratch& scratch()
{
    static Scratch files;
    return files;
}

}  // namespace

const std::string& input_file(const uint8_t* data, size_t size)
{
    const std::string& path = scratch().input;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    return path;
}

const std::string& saved_file()
{
    return scratch().saved;
}

void fuzz_failed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: round trip broken: %s\n", file, line, condition);
    std::abort();
}
