// The files of the data directory (but the font) are made by jobs, each
// writing one file or a few (a ball's burst pictures); each part of the
// generator adds its jobs to the list.
#pragma once

#include <functional>
#include <string>
#include <vector>

using Jobs = std::vector<std::function<void()>>;

// `images` is the data directory's images/ folder, `data` the directory.
void add_ball_jobs(Jobs& jobs, const std::string& images);
void add_burst_jobs(Jobs& jobs, const std::string& images);
void add_planet_jobs(Jobs& jobs, const std::string& images);
void add_space_jobs(Jobs& jobs, const std::string& images);
void add_track_jobs(Jobs& jobs, const std::string& images);
void add_ui_jobs(Jobs& jobs, const std::string& images);
void add_craft_jobs(Jobs& jobs, const std::string& images);
void add_sound_jobs(Jobs& jobs, const std::string& data);
void add_music_jobs(Jobs& jobs, const std::string& data);
