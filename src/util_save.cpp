#include "util_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace {

// Without this, a crash of the system right after the rename may leave an
// empty file on some file systems.
bool sync_file(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

bool save_by_rename(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    if (path.empty())
        return false;
    // A file that exists but may not be written stays as it is, as it did
    // when saves wrote the file in place.
    if (access(path.c_str(), W_OK) != 0 && errno != ENOENT)
        return false;

    const std::string temporary = path + ".tmp";
    std::ofstream out(temporary, std::ios::out | std::ios::trunc);
    if (!out)
        return false;
    write(out);
    out.flush();
    out.close();
    if (out.fail() || !sync_file(temporary) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
