// The generator writes the same bytes on every run.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "harness/game_process.h"
#include "harness/temp_dir.h"

namespace {

// Every file under a folder, as paths relative to it, sorted.
std::vector<std::string> files_under(const std::string& root, const std::string& prefix = "")
{
    std::vector<std::string> files;
    DIR* dir = opendir((root + "/" + prefix).c_str());
    if (!dir)
        return files;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string relative = prefix.empty() ? name : prefix + "/" + name;
        if (dir_exists(root + "/" + relative)) {
            const std::vector<std::string> inner = files_under(root, relative);
            files.insert(files.end(), inner.begin(), inner.end());
        } else {
            files.push_back(relative);
        }
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

int generate(const std::string& dir)
{
    const std::string images = std::string(QUORVANE_DATAGEN) + " " + dir + " > /dev/null";
    const std::string font = std::string(QUORVANE_PYTHON) + " " + QUORVANE_MAKE_FONT + " " +
                             QUORVANE_BASE_FONT + " " + QUORVANE_BASE_LICENCE + " " + dir;
    const int status = std::system(images.c_str());
    return status != 0 ? status : std::system(font.c_str());
}

TEST(DataGenerator, TwoRunsWriteIdenticalBytes)
{
    // The build's own run, which the game and the tests use, is the first.
    const std::string first = game_data_dir();
    TempDir second;
    ASSERT_EQ(generate(second.file("data")), 0);
    const std::vector<std::string> files = files_under(first);
    // The 322 images, the four sounds, the font and its licence.
    EXPECT_EQ(files.size(), 328u);
    EXPECT_EQ(files_under(second.file("data")), files);
    for (const std::string& file : files)
        EXPECT_TRUE(read_file(first + "/" + file) == read_file(second.file("data/" + file)))
            << file;
}

}  // namespace
