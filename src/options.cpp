#include "options.h"

#include "log.h"
#include "util_save.h"

static const char k_log_unit[] = "src/options";

void Options::load(const std::string& file)
{
    path = file;
    SavedFileStream in(file);
    if (!in) {
        LOG_WARNING_ENTRY("Options file " + file + " does not exist");
        return;
    }
    // No range check: the options panel keeps the volumes to 0..10 and the
    // flags are only tested for zero.
    for (int* field : {&fullscreen, &music_volume, &effect_volume, &show_help}) {
        int value = 0;
        in >> value;
        if (!in.good())
            return;
        *field = value;
    }
}

void Options::save() const
{
    save_by_rename(path, [this](std::ostream& out) {
        out << fullscreen << std::endl
            << music_volume << std::endl
            << effect_volume << std::endl
            << show_help << std::endl;
    });
}
