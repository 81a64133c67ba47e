// What the list and options panel tests share: the process's one 800 x 600
// window, the game's own font, the two button pictures of the list, and a
// Game whose options file lies in a folder of the test's.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "font.h"
#include "game.h"
#include "harness/game_process.h"
#include "harness/gl_window.h"
#include "harness/image.h"
#include "harness/temp_dir.h"
#include "log.h"
#include "util_texture.h"

class PanelTest : public ::testing::Test {
protected:
    PanelTest()
        : window(GlWindow::shared()), log(home.file("log.txt")), textures(TEXTURE_COUNT, 0),
          game(home.path(), home.path(), game_data_dir())
    {
        g_log = &log;
        g_font = &font;
        g_textures = textures.data();
        g_game = &game;
        font.load(test_font_path());
        const std::string images = game_data_dir() + "/images/";
        load_texture(&textures[TEX_NAME_BUTTON], images + "name_button.png", false);
        load_texture(&textures[TEX_BUTTON_SMALL], images + "button_small.png", false);
        game.options.path = home.file("options.dat");
    }

    ~PanelTest() override
    {
        // Whatever the test loaded, in the context that is current now.
        glDeleteTextures(GLsizei(textures.size()), textures.data());
        g_game = nullptr;
        g_textures = nullptr;
        g_font = nullptr;
        g_log = nullptr;
    }

    // A clean grey back buffer, the identity model-view, opaque white.
    void clear()
    {
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        window.clear();
        glClearColor(0.02f, 0, 0.02f, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor4f(1, 1, 1, 1);
    }

    GlWindow& window;
    TempDir home;
    Log log;
    Font font;
    std::vector<GLuint> textures;
    Game game;
};
