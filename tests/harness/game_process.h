// The real game binary, started as a player would start it, with its own
// home folder and its sound written to a file.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

#include "harness/temp_dir.h"

struct GameLaunch {
    std::string display;                     // DISPLAY; empty leaves it unset
    std::string home;                        // HOME; the game's folder is home/Documents/Quorvane
    std::string work_dir;                    // where ./data is looked for
    std::map<std::string, std::string> env;  // more variables, or "" to unset one
    std::string binary = "";                 // another game binary; empty for this build's
    bool paced = true;                       // frames at 60 Hz, as a display with vsync shows them
};

class GameProcess {
public:
    explicit GameProcess(const GameLaunch& launch);
    ~GameProcess();  // kills the game when it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits up to timeout seconds; true when the game ended, with its exit
    // status (or 128 + signal) in *status.
    bool wait_exit(double timeout, int* status);
    bool running();
    // Sends the signal to the game.
    void send_signal(int number);
    void stop();
    pid_t pid() const { return pid_; }

    std::string user_folder() const { return home_ + "/Documents/Quorvane"; }
    std::string log_path() const { return user_folder() + "/log.txt"; }
    // The game's sound output and standard output, kept beside HOME.
    std::string audio_path() const { return output_.file("audio.raw"); }
    std::string stdout_path() const { return output_.file("stdout.txt"); }
    std::string stderr_path() const { return output_.file("stderr.txt"); }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::string home_;
    TempDir output_;
};

// The folder of the generated game data, to be linked as ./data.
std::string game_data_dir();
// Writes the game's options file under home (creating its folder), so a
// start takes these options instead of the defaults; returns its path.
std::string write_saved_options(const std::string& home, const std::string& options);
// Links the generated data as work_dir/data; false when that fails.
bool link_game_data(const std::string& work_dir);
// Makes work_dir/data a copy of the generated data made of links, file by
// file, without `left_out` (a path inside it, such as "images/x.png"), so a
// test can leave a file out or put its own in its place.
bool link_game_data_but(const std::string& work_dir, const std::string& left_out);
// The game's own generated font: small, so a texture font loads fast.
std::string test_font_path();
// A folder to keep screenshots and other test output in.
std::string artifact_dir();
