#include "util_save.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

std::string folder_of(const std::string& path)
{
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a chain of symbolic links leads to, or the path itself when
// it is no link; it need not exist. False for a loop.
bool follow_links(const std::string& path, std::string& file)
{
    file = path;
    for (int hops = 0; hops < 40; ++hops) {  // the kernel gives up after as many
        struct stat info;
        if (lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        char target[PATH_MAX];
        ssize_t length = readlink(file.c_str(), target, sizeof target);
        if (length <= 0 || size_t(length) == sizeof target)
            return false;
        std::string next(target, size_t(length));
        file = next.front() == '/' ? next : folder_of(file) + "/" + next;
    }
    return false;
}

mode_t current_umask()
{
    // Only this thread makes files, so the moment without a mask is harmless.
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool write_all(int fd, const std::string& content)
{
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= std::size_t(written);
    }
    return true;
}

bool read_all(int fd, std::string& content)
{
    char buffer[4096];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        content.append(buffer, std::size_t(got));
    }
}

// Written and synced before it is cut to length, so the file is never empty
// on the way, and a sync that fails leaves it all the blocks it had.
bool overwrite(int fd, const std::string& content)
{
    return lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, content) && fsync(fd) == 0 &&
           ftruncate(fd, off_t(content.size())) == 0 && fsync(fd) == 0;
}

// The plain overwrite, for a folder that allows no temporary file. A full
// disk may stop the write (or its sync) part way, so the old text is read
// first and put back then: it fits in the blocks the file already has. Only
// a sync that fails after the cut can leave too few blocks for it. A file
// that cannot be read could not be put back, so it is not written.
bool rewrite_in_place(const std::string& file, const std::string& content)
{
    int fd = open(file.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    std::string old;
    const bool readable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && read_all(fd, old);
    const bool written = readable && overwrite(fd, content);
    if (readable && !written)
        overwrite(fd, old);
    return close(fd) == 0 && written;
}

// Makes a rename in the folder survive a crash of the system. A folder that
// cannot be synced leaves the save done all the same.
void sync_folder(const std::string& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

}  // namespace

SavedFileStream::SavedFileStream(const std::string& path) : std::istream(nullptr)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return;
    }
    file_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::in);
    rdbuf(file_.get());
}

bool save_by_rename(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    if (path.empty())
        return false;
    std::ostringstream text;
    write(text);
    if (!text)
        return false;
    const std::string content = text.str();

    std::string file;
    if (!follow_links(path, file))
        return false;
    struct stat info;
    const bool exists = lstat(file.c_str(), &info) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // A file that may not be written stays as it is, as it did when saves
    // wrote the file in place; a FIFO or a device is never replaced.
    if (exists && (!S_ISREG(info.st_mode) || access(file.c_str(), W_OK) != 0))
        return false;
    const mode_t bits = exists ? info.st_mode & 07777 : 0666 & ~current_umask();

    std::string temporary = folder_of(file) + "/." + name_of(file) + ".XXXXXX";
    int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0)
        return exists && rewrite_in_place(file, content);
    // Synced before the rename: otherwise a crash of the system right after it
    // may leave an empty file on some file systems.
    bool written = write_all(fd, content) && fchmod(fd, bits) == 0 && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    sync_folder(folder_of(file));
    return true;
}
