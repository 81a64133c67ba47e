// Temporary folders and small file helpers for tests.
#pragma once

#include <string>
#include <vector>

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

bool file_exists(const std::string& path);
bool dir_exists(const std::string& path);
std::string read_file(const std::string& path);
// The lines of a file without their line ends.
std::vector<std::string> read_lines(const std::string& path);
void write_file(const std::string& path, const std::string& content);
void make_dir(const std::string& path);
