// The change-player panel: name entry on the alien's label, the player
// list's rows, delete marks and arrows, and the players file after each
// change.
#include <gtest/gtest.h>

#include "gl/main_menu_world.h"
#include "harness/gl_window.h"

namespace {

using Names = std::vector<std::string>;

Vec2 centre_of(const Button& b)
{
    return Vec2{b.pos.x + b.size.x / 2, b.pos.y + b.size.y / 2};
}

// The list's layout in its own frame: item row k and its delete mark.
Vec2 row(int k)
{
    // Rows run down from the top of the frame in steps of 1/3: row 0 is at y = 2/3, row 2 at 0 and
    // row 4 at −2/3.
    return Vec2{0, 1 - float(k + 1) / 3};
}
Vec2 delete_mark(int k)
{
    // A delete mark sits at x = 0.93, on its row's height.
    return Vec2{0.93f, row(k).y};
}
const Vec2 k_up_arrow{0, 1};
const Vec2 k_down_arrow{0, -1};

class ChangePlayer : public ::testing::Test {
protected:
    // The first line of the file is the current player's index, counted from 0 among the names, so
    // 1 selects Ben. The window member is declared first, so it is obtained before world is built.
    explicit ChangePlayer(const std::string& players_file = "1\nAnna\nBen\nCleo\n")
        : window(GlWindow::shared()), world(players_file)
    {
        world.stand(StateMenu::MENU_CHANGE_PLAYER);
    }

    StateMenu& menu() { return *world.menu; }
    Players& players() { return world.game->players; }
    // Reads players.dat line by line: the index first, then one name per line.
    std::vector<std::string> saved() { return read_lines(world.home.file("players.dat")); }

    void click_list(const Vec2& p) { world.point_and_click(world.world_of_list(p)); }
    void click_scene(const Vec2& q) { world.point_and_click(world.world_of_scene(q)); }
    // Row 0 holds "New Player" only while the list is scrolled to the top.
    void new_player() { click_list(row(0)); }

    GlWindow& window;
    MenuWorld world;
};

TEST_F(ChangePlayer, TheListShowsNewPlayerAndTheNames)
{
    EXPECT_EQ(menu().player_list.items, (Names{"New Player", "Anna", "Ben", "Cleo"}));
    EXPECT_EQ(menu().player_label.label, "Ben");
}

TEST_F(ChangePlayer, NewPlayerStartsAnEmptyEntryOnTheLabel)
{
    new_player();
    EXPECT_TRUE(menu().entering_name);
    EXPECT_EQ(menu().name_text, "");
    EXPECT_EQ(menu().player_label.label, "");
    world.type("ab cd");
    // The space was stored as an underscore.
    EXPECT_EQ(menu().name_text, "ab_cd");
    EXPECT_EQ(menu().player_label.label, "ab_cd");
    // The label is centred above the alien whatever its text.
    EXPECT_NEAR(centre_of(menu().player_label).x, 0.45f, 1e-5);
    world.key(SDLK_BACKSPACE, 8);
    EXPECT_EQ(menu().player_label.label, "ab_c");
    // Nothing is stored while typing.
    EXPECT_EQ(players().current_name(), "Ben");
    EXPECT_EQ(saved(), (Names{"1", "Anna", "Ben", "Cleo"}));
}

TEST_F(ChangePlayer, ReturnStoresANewNameAtTheTop)
{
    new_player();
    world.key(SDLK_RETURN, 13);
    EXPECT_TRUE(menu().entering_name) << "Return on an empty name keeps the entry open";
    world.type("Dora");
    world.key(SDLK_RETURN, 13);
    EXPECT_FALSE(menu().entering_name);
    EXPECT_EQ(players().current_name(), "Dora");
    EXPECT_EQ(menu().player_label.label, "Dora");
    EXPECT_EQ(menu().player_list.items, (Names{"New Player", "Dora", "Anna", "Ben", "Cleo"}));
    // A new name goes to the front of the list and becomes index 0, which moves every other name
    // down by one.
    EXPECT_EQ(saved(), (Names{"0", "Dora", "Anna", "Ben", "Cleo"}));
    // The entry is over: keys type nothing more.
    world.type("x");
    EXPECT_EQ(menu().player_label.label, "Dora");
}

TEST_F(ChangePlayer, NoControlCharacterReachesTheStoredName)
{
    new_player();
    world.type("J");
    // Keypad Enter, carrying '\r', neither ends the entry nor adds a character; only SDLK_RETURN
    // submits here.
    world.key(SDLK_KP_ENTER, '\r');
    world.key(SDLK_j, '\n');
    world.key(SDLK_i, '\t');
    world.type("o");
    world.key(SDLK_RETURN, 13);
    EXPECT_EQ(players().current_name(), "Jo");
    EXPECT_EQ(saved(), (Names{"0", "Jo", "Anna", "Ben", "Cleo"}));
}

TEST_F(ChangePlayer, OkWithAnExistingNameSelectsItWithoutASecondEntry)
{
    new_player();
    world.type("Cleo");
    menu().mouse_move(world.world_of_scene(centre_of(menu().name_ok)));
    EXPECT_TRUE(menu().name_ok.hover);
    click_scene(centre_of(menu().name_ok));
    EXPECT_FALSE(menu().entering_name);
    EXPECT_EQ(players().current_name(), "Cleo");
    EXPECT_EQ(menu().player_label.label, "Cleo");
    EXPECT_EQ(menu().player_list.items, (Names{"New Player", "Anna", "Ben", "Cleo"}));
    // An existing name is selected at its own index, 2, and is not added a second time.
    EXPECT_EQ(saved(), (Names{"2", "Anna", "Ben", "Cleo"}));
}

TEST_F(ChangePlayer, OkWithAnEmptyNameDoesNothing)
{
    new_player();
    click_scene(centre_of(menu().name_ok));
    EXPECT_TRUE(menu().entering_name);
    EXPECT_EQ(players().names.size(), 3u);
}

TEST_F(ChangePlayer, CancelShowsTheCurrentPlayerAgain)
{
    new_player();
    world.type("Eve");
    click_scene(centre_of(menu().name_cancel));
    EXPECT_FALSE(menu().entering_name);
    // Cancel drops the typed text and restores the current player's name on the label.
    EXPECT_EQ(menu().player_label.label, "Ben");
    EXPECT_EQ(players().names.size(), 3u);
    world.type("x");
    EXPECT_EQ(menu().player_label.label, "Ben");
}

TEST_F(ChangePlayer, OkAndCancelAreDeadWhileNoNameIsTyped)
{
    // Neither click acts while no name entry is open.
    click_scene(centre_of(menu().name_ok));
    click_scene(centre_of(menu().name_cancel));
    menu().mouse_move(world.world_of_scene(centre_of(menu().name_ok)));
    EXPECT_FALSE(menu().name_ok.hover);
    EXPECT_FALSE(menu().entering_name);
    EXPECT_EQ(menu().player_label.label, "Ben");
    EXPECT_EQ(menu().mode, StateMenu::MENU_CHANGE_PLAYER);
}

TEST_F(ChangePlayer, EscapeClosesThePanelAndKeepsTheEntry)
{
    new_player();
    world.type("Fi");
    world.key(SDLK_ESCAPE, 27);
    EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_OUT);
    EXPECT_TRUE(menu().entering_name);
    EXPECT_EQ(menu().player_label.label, "Fi");
    // Reopened, the entry goes on.
    world.stand(StateMenu::MENU_CHANGE_PLAYER);
    world.type("nn");
    world.key(SDLK_RETURN, 13);
    EXPECT_EQ(players().current_name(), "Finn");
}

TEST_F(ChangePlayer, TheExitButtonEndsTheEntryAndClosesThePanel)
{
    new_player();
    world.type("Gus");
    click_scene(centre_of(menu().panel_close));
    EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_OUT);
    EXPECT_FALSE(menu().entering_name);
    EXPECT_FALSE(menu().panel_close.hover);
    // Unlike Escape, the exit button ends the entry, and the typed name is dropped.
    EXPECT_EQ(menu().player_label.label, "Ben");
    EXPECT_EQ(players().names.size(), 3u);
}

TEST_F(ChangePlayer, ARowSelectsItsPlayer)
{
    new_player();
    // Row 3 is Cleo: rows 0 to 3 hold New Player, Anna, Ben and Cleo. A click on a row also ends
    // an open entry.
    click_list(row(3));
    EXPECT_FALSE(menu().entering_name);
    EXPECT_EQ(players().current_name(), "Cleo");
    EXPECT_EQ(menu().player_label.label, "Cleo");
    EXPECT_EQ(saved(), (Names{"2", "Anna", "Ben", "Cleo"}));
    // An empty row is no target.
    click_list(row(4));
    EXPECT_EQ(players().current_name(), "Cleo");
}

TEST_F(ChangePlayer, DeletingTheCurrentPlayerMakesTheFirstCurrent)
{
    click_list(delete_mark(2));  // Ben, the current player
    EXPECT_EQ(players().names, (std::list<std::string>{"Anna", "Cleo"}));
    EXPECT_EQ(players().current_name(), "Anna");
    EXPECT_EQ(menu().player_label.label, "Anna");
    EXPECT_EQ(menu().player_list.items, (Names{"New Player", "Anna", "Cleo"}));
    // Anna is the first name left, so the saved index becomes 0.
    EXPECT_EQ(saved(), (Names{"0", "Anna", "Cleo"}));
    // A second click before the next frame finds the code reset.
    menu().mouse_down(1, world.world_of_list(delete_mark(2)));
    EXPECT_EQ(players().names.size(), 2u);
}

TEST_F(ChangePlayer, DeletingWhileTypingKeepsTheEntry)
{
    new_player();
    world.type("Hal");
    click_list(delete_mark(1));  // Anna
    EXPECT_TRUE(menu().entering_name);
    // The label falls back to the current player, while the typed text stays and continues on the
    // next key.
    EXPECT_EQ(menu().player_label.label, "Ben");
    // Deleting Anna leaves Ben first, so his saved index drops from 1 to 0.
    EXPECT_EQ(saved(), (Names{"0", "Ben", "Cleo"}));
    world.type("o");
    EXPECT_EQ(menu().player_label.label, "Halo");
}

class LonePlayer : public ChangePlayer {
protected:
    LonePlayer() : ChangePlayer("0\nIda\n") {}
};

TEST_F(LonePlayer, DeletingTheOnlyPlayerBringsTheDefaultPlayer)
{
    click_list(delete_mark(1));
    // The list is never left empty: the default player takes the place of the deleted one.
    EXPECT_EQ(players().names, (std::list<std::string>{"Player1"}));
    EXPECT_EQ(menu().player_label.label, "Player1");
    EXPECT_EQ(saved(), (Names{"0", "Player1"}));
}

class ManyPlayers : public ChangePlayer {
protected:
    ManyPlayers() : ChangePlayer("0\nP1\nP2\nP3\nP4\nP5\nP6\nP7\n") {}
};

TEST_F(ManyPlayers, TheArrowsScrollOneRowAtATimeToTheEnds)
{
    ListWidget& list = menu().player_list;
    ASSERT_EQ(list.items.size(), 8u);
    click_list(k_up_arrow);
    EXPECT_EQ(list.first_shown, 0u);
    // The five rows, 0 to 4, each show one item, so with 8 items the first shown item stops at 8 −
    // 5 = 3.
    for (unsigned want : {1u, 2u, 3u, 3u}) {
        click_list(k_down_arrow);
        EXPECT_EQ(list.first_shown, want);
    }
    EXPECT_FALSE(list.can_scroll_down);
    EXPECT_TRUE(list.can_scroll_up);
    // Scrolled, the top row has a delete mark too.
    click_list(row(0));
    // With the first shown item at 3, row 0 shows item 3, which is P3, and no longer "New Player".
    EXPECT_EQ(players().current_name(), "P3");
    click_list(delete_mark(0));
    EXPECT_EQ(players().names.size(), 6u);
    EXPECT_EQ(list.first_shown, 0u) << "the list is rebuilt from the top";
    click_list(k_down_arrow);
    click_list(k_up_arrow);
    EXPECT_EQ(list.first_shown, 0u);
}

}  // namespace
