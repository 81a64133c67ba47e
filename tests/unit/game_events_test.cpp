/*
 * Tests how Game::handle_event turns SDL events into calls on the current state. Each state slot
 * is filled with a Listener that records the events it gets, so a test can check the button, key
 * and mapped position it was given. A position also records the address it was passed by, which
 * must be the game's own mouse field. The last test runs the SDL event queue to check that events
 * after a state switch go to the new state.
 */
#include "game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "state.h"

namespace {

struct Received {
    std::string what;
    int button = 0;
    Vec2 pos;
    // The address of the position reference the state received, compared against &game.mouse.
    const Vec2* address = nullptr;
    SDL_keysym key{};
};

class Listener : public State {
public:
    void mouse_down(int button, const Vec2& pos) override
    {
        got.push_back(Received{"down", button, pos, &pos, {}});
        // A state switch inside the handler lets a test check that later queued events go to the
        // state switched to.
        if (switch_on_click)
            g_states->switch_to(switch_on_click);
    }
    void mouse_move(const Vec2& pos) override { got.push_back(Received{"move", 0, pos, &pos, {}}); }
    void key_down(SDL_keysym key) override
    {
        Received r{"key", 0, {}, nullptr, key};
        got.push_back(r);
    }
    void draw() override {}

    std::vector<Received> got;
    int switch_on_click = 0;
};

class GameEventsTest : public ::testing::Test {
protected:
    // At 800 by 600 the field fills the whole window, so the tests can predict mapped positions
    // without bars.
    void SetUp() override
    {
        g_states = new StateTable;
        g_states->states[STATE_SPLASH] = new Listener;
        g_states->states[STATE_MENU] = new Listener;
        game.screen.width = 800;
        game.screen.height = 600;
        game.screen.projection = compute_projection(800, 600);
    }
    void TearDown() override
    {
        // Deletes every slot; slots left unset are deleted too, which relies on their being null.
        for (State* state : g_states->states)
            delete state;
        delete g_states;
        g_states = nullptr;
    }
    Listener& listener(int index) { return *static_cast<Listener*>(g_states->states[index]); }

    static SDL_Event motion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = Uint16(x);
        event.motion.y = Uint16(y);
        return event;
    }
    static SDL_Event button(Uint8 type, int number, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = Uint8(number);
        event.button.x = Uint16(x);
        event.button.y = Uint16(y);
        return event;
    }

    Game game{"/nonexistent", "/nonexistent", "./data"};
};

TEST_F(GameEventsTest, MotionIsMappedToWorldUnitsAndHandedOverAsTheGamesField)
{
    game.handle_event(motion(400, 300));
    ASSERT_EQ(listener(STATE_SPLASH).got.size(), 1u);
    const Received& r = listener(STATE_SPLASH).got[0];
    EXPECT_EQ(r.what, "move");
    // The middle of an 800 by 600 window maps to (2/3, 0.5): the field is 4/3 wide and 1 high.
    EXPECT_FLOAT_EQ(r.pos.x, 2.0f / 3);
    EXPECT_FLOAT_EQ(r.pos.y, 0.5f);
    EXPECT_EQ(r.address, &game.mouse);
}

TEST_F(GameEventsTest, ButtonDownCarriesTheButtonAndKeepsThePosition)
{
    for (int number : {1, 2, 3, 4, 5})
        game.handle_event(button(SDL_MOUSEBUTTONDOWN, number, 0, 600));
    ASSERT_EQ(listener(STATE_SPLASH).got.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Received& r = listener(STATE_SPLASH).got[size_t(i)];
        EXPECT_EQ(r.button, i + 1);
        EXPECT_EQ(r.address, &game.mouse);
    }
    // The bottom-left pixel (0, 600) maps to (0, 0), so world y grows upward from the bottom of
    // the window.
    EXPECT_FLOAT_EQ(game.mouse.x, 0);
    EXPECT_FLOAT_EQ(game.mouse.y, 0);
}

TEST_F(GameEventsTest, KeyDownCarriesACopyOfTheKeySymbol)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.unicode = 27;
    event.key.keysym.scancode = 9;
    game.handle_event(event);
    ASSERT_EQ(listener(STATE_SPLASH).got.size(), 1u);
    EXPECT_EQ(listener(STATE_SPLASH).got[0].key.sym, SDLK_ESCAPE);
    EXPECT_EQ(listener(STATE_SPLASH).got[0].key.unicode, 27);
    EXPECT_EQ(listener(STATE_SPLASH).got[0].key.scancode, 9);
}

TEST_F(GameEventsTest, EveryOtherEventIsDroppedTheCloseRequestToo)
{
    for (Uint8 type : {Uint8(SDL_QUIT), Uint8(SDL_KEYUP), Uint8(SDL_MOUSEBUTTONUP),
                       Uint8(SDL_ACTIVEEVENT), Uint8(SDL_VIDEORESIZE), Uint8(SDL_VIDEOEXPOSE)}) {
        SDL_Event event{};
        event.type = type;
        game.handle_event(event);
    }
    EXPECT_TRUE(listener(STATE_SPLASH).got.empty());
    // The close request is dropped by handle_event as well, so the quit flag stays false.
    EXPECT_FALSE(game.quit);
}

TEST_F(GameEventsTest, ClickOnABarMapsOutsideTheField)
{
    // 1280 by 1024: bars of about 0.0333 above and below the field.
    game.screen.width = 1280;
    game.screen.height = 1024;
    game.screen.projection = compute_projection(1280, 1024);
    game.handle_event(button(SDL_MOUSEBUTTONDOWN, 1, 640, 5));
    // A click at pixel row 5 is in the top bar, above the field, so its world y is past the
    // field's top edge of 1.
    EXPECT_GT(game.mouse.y, 1.0f);
}

TEST_F(GameEventsTest, QueuedEventsAfterASwitchReachTheNewState)
{
    // The dummy video driver gives SDL an event queue without a window, so that pushed events can
    // be read back by handle_events.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    listener(STATE_SPLASH).switch_on_click = STATE_MENU;
    SDL_Event click = button(SDL_MOUSEBUTTONDOWN, 1, 10, 10);
    SDL_Event move = motion(20, 20);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The click comes first and switches the current state to the menu; the quit is dropped; the
    // move after it must reach the menu and not the splash.
    SDL_PushEvent(&click);
    SDL_PushEvent(&quit);
    SDL_PushEvent(&move);
    game.handle_events();
    SDL_Quit();
    ASSERT_EQ(listener(STATE_SPLASH).got.size(), 1u);
    EXPECT_EQ(listener(STATE_SPLASH).got[0].what, "down");
    ASSERT_EQ(listener(STATE_MENU).got.size(), 1u);
    EXPECT_EQ(listener(STATE_MENU).got[0].what, "move");
    EXPECT_EQ(g_states->current, STATE_MENU);
}

}  // namespace
