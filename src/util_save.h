// The saved files: reading them without blocking, and saving them so that
// they are always whole on disk.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

// A saved file open for reading in text mode. Only a regular file (or a link
// to one) opens: a FIFO, a device or a folder counts as a file that cannot be
// opened, and opening never blocks. The stream is failed when it did not
// open.
class SavedFileStream : public std::istream {
public:
    explicit SavedFileStream(const std::string& path);

private:
    std::unique_ptr<std::streambuf> file_;
};

// Writes the content into a temporary file of a unique name beside the file
// (text mode), makes it durable and renames it over the file, then syncs the
// folder, so a save that is cut short leaves the previous file as it was and
// copies of the game saving at once never mix their files. A symbolic link
// is written through: the file it leads to is replaced and the link stays.
// The file keeps its permission bits; a new one gets the usual bits of the
// user's umask. When the folder allows no temporary file but the file itself
// may be read and written, the file is rewritten in place instead (then
// synced), so the save is not lost. A rewrite in place that cannot be done
// whole (a full disk, or a cut to length or a sync that fails) puts the old
// text back at its old length: the file is left as it was. (A file system
// that writes every change to new blocks may have no room for that either;
// the save fails all the same.)
// False when nothing was saved: an empty path, a missing folder, a file that
// may not be written, a file that may not be read when the folder allows no
// temporary file (the old text could not be put back), a path that is a
// folder, a FIFO or a device (left alone, never opened), or a write that
// failed; no temporary file is left.
bool save_by_rename(const std::string& path, const std::function<void(std::ostream&)>& write);
