// The little the game needs of the operating system, written for Linux.
#pragma once

#include <string>

// The user's documents folder: XDG_DOCUMENTS_DIR from
// $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), else ~/Documents; the
// home folder comes from HOME, or from the password database when HOME is
// unset. The folder is created when missing. Returns false when no home
// folder is known or the folder can neither be found nor created.
bool documents_dir(std::string& out);

// The per-user folder: the documents folder plus "/Quorvane", created when
// missing (a failure to create it is ignored). When the documents folder
// cannot be found it prints "Error: could not get the user directory" on
// standard output and exits with status 1.
std::string user_dir();

// Starts the default browser on the address without waiting for it; every
// failure is ignored. The address is passed as one argument, never through a
// shell.
void open_web_address(const std::string& address);
