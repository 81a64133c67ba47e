/*
 * Tests Players: a std::list of names with an iterator to the current one, saved as a file that
 * holds the current position on its first line and then one name per line. The helpers convert
 * between the list and a position, so each case is written as a vector and an index. After load or
 * remove the list is expected never to be empty, with a single Player1 as the fallback.
 */
#include "players.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "saved_data_fixture.h"

namespace {

using Names = std::vector<std::string>;

Names names_of(const Players& players)
{
    return Names(players.names.begin(), players.names.end());
}

// The position of the current name, counted from the first.
long current_index(const Players& players)
{
    return std::distance(players.names.begin(),
                         std::list<std::string>::const_iterator(players.current));
}

void set_names(Players& players, const Names& names, long current)
{
    players.names.assign(names.begin(), names.end());
    // assign invalidates every old iterator, so current is set again to point into the new list.
    players.current = std::next(players.names.begin(), current);
}

class PlayersTest : public SavedDataTest {};

TEST_F(PlayersTest, SavedFileHoldsThePositionAndOneNamePerLineAndReadsBackWhole)
{
    Players saved;
    saved.path = dir.file("players.dat");
    set_names(saved, {"Anna", "Bert", "Carl"}, 1);
    saved.save();
    EXPECT_EQ(read_file(dir.file("players.dat")), "1\nAnna\nBert\nCarl\n");

    set_names(saved, {"Anna", "Bert", "Carl"}, 2);
    saved.save();
    Players loaded;
    loaded.load(dir.file("players.dat"));
    EXPECT_EQ(names_of(loaded), (Names{"Anna", "Bert", "Carl"}));
    EXPECT_EQ(current_index(loaded), 2);
    EXPECT_EQ(loaded.current_name(), "Carl");
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlayersTest, MissingFileWarnsWithoutThePathAndGivesPlayer1)
{
    Players players;
    players.load(dir.file("players.dat"));
    expect_one_warning("src/players", "Could not read player file");
    EXPECT_EQ(names_of(players), Names{"Player1"});
    EXPECT_EQ(players.current_name(), "Player1");
    EXPECT_EQ(players.path, dir.file("players.dat"));
    EXPECT_FALSE(file_exists(dir.file("players.dat")));
}

TEST_F(PlayersTest, LoadTakesWordsUntilTheFirstThatDoesNotCount)
{
    struct Case {
        const char* content;
        Names names;
        long current;
    };
    // After the position, names are read word by word: spaces split names, blank lines are skipped
    // and \r is dropped. A position past the end of the list, or a negative one, gives the first
    // name. A position alone, or one that fails to read, gives the default list.
    const Case cases[] = {
        {"1\nAnna\nBert\n", {"Anna", "Bert"}, 1},
        {"5\nAnna\nBert\n", {"Anna", "Bert"}, 0},
        // Only a position, or nothing at all: the default list.
        {"0\n", {"Player1"}, 0},
        {"3\n", {"Player1"}, 0},
        {"", {"Player1"}, 0},
        // A last name without a line end is not loaded.
        {"1\nAnna\nBert", {"Anna"}, 0},
        {"0\nAnna Bert\n\n\nCarl\n", {"Anna", "Bert", "Carl"}, 0},
        {"1\nAnna\nAnna\n", {"Anna", "Anna"}, 1},
        {"1\r\nAnna\r\nBert\r\n", {"Anna", "Bert"}, 1},
        // The position's read is not tested: what follows decides.
        {"x\nAnna\n", {"Player1"}, 0},
        {"99999999999\nAnna\n", {"Player1"}, 0},
        {"-1\nAnna\nBert\n", {"Anna", "Bert"}, 0},
        {"1Anna\nBert\n", {"Anna", "Bert"}, 1},
    };
    for (const Case& c : cases) {
        Players players;
        players.load(file_with(c.content));
        EXPECT_EQ(names_of(players), c.names) << '"' << c.content << '"';
        EXPECT_EQ(current_index(players), c.current) << '"' << c.content << '"';
    }
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlayersTest, SelectMakesTheFirstExactMatchCurrentOrInsertsAtTheFront)
{
    struct Case {
        const char* name;
        Names names;
        long current;
    };
    // Matching is exact and case-sensitive, and the first of two equal names wins. A name not
    // found is inserted at the front and made current.
    const Case cases[] = {
        {"Anna", {"Anna", "Bert", "Anna"}, 0},
        {"Bert", {"Anna", "Bert", "Anna"}, 1},
        {"Dora", {"Dora", "Anna", "Bert", "Anna"}, 0},
        {"anna", {"anna", "Anna", "Bert", "Anna"}, 0},
        {"Ann", {"Ann", "Anna", "Bert", "Anna"}, 0},
    };
    for (const Case& c : cases) {
        Players players;
        set_names(players, {"Anna", "Bert", "Anna"}, 2);
        players.select(c.name);
        EXPECT_EQ(names_of(players), c.names) << c.name;
        EXPECT_EQ(current_index(players), c.current) << c.name;
    }
}

TEST_F(PlayersTest, SaveAfterSelectingANewNameWritesPositionZero)
{
    Players players;
    players.path = dir.file("players.dat");
    set_names(players, {"Anna", "Bert"}, 1);
    players.select("Dora");
    players.save();
    EXPECT_EQ(read_file(players.path), "0\nDora\nAnna\nBert\n");
}

TEST_F(PlayersTest, RemoveKeepsTheCurrentNameOrFallsBackToTheFirst)
{
    struct Case {
        Names names;
        long current;
        unsigned index;
        Names left;
        const char* current_after;
    };
    // Erasing the current name makes the first remaining name current, while erasing another name
    // keeps current on its own name. Erasing the only name refills the list with Player1.
    const Case cases[] = {
        {{"Anna", "Bert", "Carl"}, 2, 0, {"Bert", "Carl"}, "Carl"},
        {{"Anna", "Bert", "Carl"}, 0, 0, {"Bert", "Carl"}, "Bert"},
        {{"Anna", "Bert", "Carl"}, 1, 2, {"Anna", "Bert"}, "Bert"},
        // Not the neighbour of the erased name: the first one.
        {{"Anna", "Bert", "Carl"}, 2, 2, {"Anna", "Bert"}, "Anna"},
        {{"Anna", "Bert", "Carl"}, 1, 1, {"Anna", "Carl"}, "Anna"},
        // The list is never empty.
        {{"Zed"}, 0, 0, {"Player1"}, "Player1"},
        {{"Player1"}, 0, 0, {"Player1"}, "Player1"},
    };
    for (const Case& c : cases) {
        Players players;
        set_names(players, c.names, c.current);
        players.remove(c.index);
        EXPECT_EQ(names_of(players), c.left) << c.index << " of " << c.names.size();
        EXPECT_EQ(players.current_name(), c.current_after) << c.index << " of " << c.names.size();
        // current must stay inside the list and never become end().
        EXPECT_LT(current_index(players), long(players.names.size()));
    }
}

TEST_F(PlayersTest, SaveIntoAMissingFolderWritesNothing)
{
    Players players;
    // The failed load still records the path, and saving then creates neither the missing folder
    // nor the file.
    players.load(dir.file("missing/players.dat"));
    players.select("Anna");
    players.save();
    EXPECT_FALSE(file_exists(dir.file("missing")));
}

}  // namespace
