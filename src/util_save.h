// Saving a small text file so that it is always whole on disk.
#pragma once

#include <functional>
#include <ostream>
#include <string>

// Writes the content into a temporary file beside `path` (text mode), makes
// it durable and renames it over `path`, so a save that is cut short leaves
// the previous file as it was. False when nothing was saved: an empty path,
// a folder that cannot be written, a file that is not writable, or a write
// that failed; the temporary file is removed then.
bool save_by_rename(const std::string& path, const std::function<void(std::ostream&)>& write);
