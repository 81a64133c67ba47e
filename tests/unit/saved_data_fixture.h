// A folder for saved-data files and a log in it, for the readers and writers.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "harness/temp_dir.h"
#include "log.h"

class SavedDataTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = new Log(dir.file("log.txt")); }
    void TearDown() override
    {
        delete g_log;
        g_log = nullptr;
    }

    std::string log_text() const { return read_file(dir.file("log.txt")); }
    // Writes the content into a file of the folder and returns its path.
    std::string file_with(const std::string& content, const std::string& name = "saved.dat") const
    {
        write_file(dir.file(name), content);
        return dir.file(name);
    }
    // The log is exactly one warning of the unit with the message.
    void expect_one_warning(const std::string& unit, const std::string& message) const
    {
        std::string text = log_text();
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, std::regex("WW: " + unit + ":([0-9]+) (.*)\n")))
            << text;
        EXPECT_EQ(match[2].str(), message);
    }

    TempDir dir;
};
