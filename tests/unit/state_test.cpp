/*
 * Checks how StateTable moves between states: switch_to calls leave on the current state, sets
 * current, then calls init with or without a parameter. Recorder states append each call to a
 * shared list so the order can be compared, and a hook lets one state switch again from inside its
 * init. DefaultState checks what State's methods do when they are not overridden.
 */
#include "state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Global, so it is cleared in each SetUp and in the default-methods test.
std::vector<std::string> calls;

class Recorder : public State {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void init() override { calls.push_back(name_ + ".init"); }
    void init(int param) override
    {
        calls.push_back(name_ + ".init(" + std::to_string(param) + ")");
        // Runs after the call is recorded, so a switch made from inside init appears after this
        // init in the list.
        if (on_init_with_param)
            on_init_with_param();
    }
    void leave() override { calls.push_back(name_ + ".leave"); }
    void draw() override {}

    std::function<void()> on_init_with_param;

private:
    std::string name_;
};

class DefaultState : public State {
public:
    void init() override { calls.push_back("default.init"); }
    void draw() override {}
};

class StateTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        calls.clear();
        table.states[STATE_SPLASH] = new Recorder("splash");
        table.states[STATE_MENU] = new Recorder("menu");
        table.states[STATE_SHOOTER] = new Recorder("shooter");
        table.states[STATE_HELP] = new Recorder("help");
    }
    void TearDown() override
    {
        // The fifth slot is never filled; deleting its null pointer does nothing.
        for (State* state : table.states)
            delete state;
    }
    // Valid only for the four slots SetUp fills with Recorders.
    Recorder& state(int index) { return *static_cast<Recorder*>(table.states[index]); }

    StateTable table;
};

TEST(StateTableShape, FiveEmptySlotsAndIndexZero)
{
    StateTable table;
    EXPECT_EQ(table.states.size(), 5u);
    for (State* state : table.states)
        EXPECT_EQ(state, nullptr);
    EXPECT_EQ(table.current, 0);
}

TEST_F(StateTableTest, SwitchLeavesThenSetsTheIndexThenInits)
{
    // current starts at 0, so the first leave goes to the splash state.
    table.switch_to(STATE_MENU);
    table.switch_to(STATE_SHOOTER, 3);
    EXPECT_EQ(table.current, STATE_SHOOTER);
    EXPECT_EQ(calls, (std::vector<std::string>{"splash.leave", "menu.init", "menu.leave",
                                               "shooter.init(3)"}));
}

TEST_F(StateTableTest, SwitchToTheCurrentStateLeavesAndInitsItAgain)
{
    table.switch_to(STATE_SPLASH);
    EXPECT_EQ(calls, (std::vector<std::string>{"splash.leave", "splash.init"}));
    EXPECT_EQ(table.current, STATE_SPLASH);
}

TEST_F(StateTableTest, SwitchInsideInitIsCompleteAtOnce)
{
    // The play state's show-help detour: its init switches on to help and
    // then finishes its own work in the state that is no longer current.
    state(STATE_SHOOTER).on_init_with_param = [&] {
        table.switch_to(STATE_HELP, 2);
        calls.push_back("shooter.builds level");
    };
    table.current = STATE_MENU;
    table.switch_to(STATE_SHOOTER, 2);
    EXPECT_EQ(table.current, STATE_HELP);
    // The inner switch completes before the outer init carries on, and the outer init's remaining
    // work runs after help is already current.
    EXPECT_EQ(calls, (std::vector<std::string>{"menu.leave", "shooter.init(2)", "shooter.leave",
                                               "help.init(2)", "shooter.builds level"}));
}

TEST(StateDefaults, InitWithParameterCallsInitAndOthersDoNothing)
{
    calls.clear();
    DefaultState state;
    State& base = state;
    // init(int) on the base falls through to init(), and the other base methods record nothing.
    base.init(7);
    base.mouse_down(1, Vec2{0.5f, 0.5f});
    base.mouse_move(Vec2{0.5f, 0.5f});
    base.key_down(SDL_keysym{});
    base.leave();
    EXPECT_EQ(calls, (std::vector<std::string>{"default.init"}));
}

}  // namespace
