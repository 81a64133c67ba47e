/*
 * Makes a fresh folder under /tmp per TempDir and removes it with everything inside when the
 * object dies. It also holds file helpers built on stat and file streams.
 */
#include "harness/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir()
{
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/quorvane-test-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // Tests may make files read-only or replace folders by files: force it.
    std::string command = "rm -rf '" + path_ + "'";
    // The exit status is read only to be ignored; a folder that cannot be removed does not stop
    // the test.
    if (std::system(command.c_str()) != 0) {
    }
}

bool file_exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool dir_exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened yields an empty string.
    content << file.rdbuf();
    return content.str();
}

std::vector<std::string> read_lines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    std::string line;
    // getline drops each line end, and a last line without one is still kept.
    while (std::getline(file, line))
        lines.push_back(line);
    return lines;
}

void write_file(const std::string& path, const std::string& content)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
}

void make_dir(const std::string& path)
{
    // The result is not checked, so a folder that already exists is left as it is.
    mkdir(path.c_str(), 0755);
}
