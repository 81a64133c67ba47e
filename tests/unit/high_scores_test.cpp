/*
 * Tests that a HighScores table starts as five dashed rows of zero, saves one "score, tab, name"
 * line per row and reads such a file back unchanged. Loading a missing file logs a warning and
 * keeps the rows, while a file that breaks off or goes wrong resets every row from the first one
 * not read whole. The file and log helpers come from saved_data_fixture.h. The print test runs in
 * a child process so its output can be captured. A last test traces the highlight bar's colour
 * through one cycle and into the next.
 */
#include "high_scores.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/child.h"
#include "saved_data_fixture.h"

namespace {

using Rows = std::vector<std::pair<std::string, int>>;

// Fifteen dashes and a score of 0: what a new table holds and what every row that is not read
// becomes.
const std::pair<std::string, int> k_default_row{"---------------", 0};

// Flattens the entries into (name, score) pairs so that a whole table can be checked with one
// EXPECT_EQ and shown row by row when the check fails.
Rows rows_of(const HighScores& table)
{
    Rows rows;
    for (const HighScoreEntry& entry : table.entries)
        rows.emplace_back(entry.name, entry.score);
    return rows;
}

// Indexes rows without a size check, so the caller must pass at least HIGH_SCORE_ROWS of them.
void set_rows(HighScores& table, const Rows& rows)
{
    for (int i = 0; i < HIGH_SCORE_ROWS; ++i)
        table.entries[i] = HighScoreEntry{rows[size_t(i)].first, rows[size_t(i)].second};
}

// Gives the suite a name of its own over the fixture's temporary directory and log.
class HighScoresTest : public SavedDataTest {};

TEST_F(HighScoresTest, DefaultTableIsFiveDashedRowsOfZero)
{
    HighScores table;
    EXPECT_EQ(rows_of(table), Rows(5, k_default_row));
    table.path = dir.file("high_scores_easy.dat");
    table.save();
    // Rows are written in table order, score before name, each ending in a newline, with no
    // header.
    EXPECT_EQ(read_file(table.path), "0\t---------------\n0\t---------------\n0\t---------------\n"
                                     "0\t---------------\n0\t---------------\n");
}

TEST_F(HighScoresTest, SavedFileReadsBackToTheSameRows)
{
    // Unsorted, negative and default rows are kept as they are.
    const Rows rows = {{"Anna", 300}, {"Bert", 900}, k_default_row, {"Carl", -40}, {"Dora", 0}};
    HighScores saved;
    saved.path = dir.file("high_scores_hard.dat");
    set_rows(saved, rows);
    saved.save();
    // Save keeps the rows unsorted, with the negative score and the default row exactly as given.
    EXPECT_EQ(read_file(saved.path),
              "300\tAnna\n900\tBert\n0\t---------------\n-40\tCarl\n0\tDora\n");
    HighScores loaded;
    loaded.load(saved.path);
    EXPECT_EQ(rows_of(loaded), rows);
    EXPECT_EQ(log_text(), "");
}

TEST_F(HighScoresTest, MissingFileWarnsWithThePathAndKeepsTheRows)
{
    HighScores table;
    table.entries[2] = HighScoreEntry{"Kept", 5};
    const std::string path = dir.file("high_scores_normal.dat");
    table.load(path);
    expect_one_warning("src/high_scores", "High score file " + path + " does not exist");
    EXPECT_EQ(table.entries[2].name, "Kept");
    // The path is kept even though the file is missing, so a later save writes to it.
    EXPECT_EQ(table.path, path);
}

TEST_F(HighScoresTest, FromTheFirstRowNotReadWhollyEveryRowIsADefault)
{
    struct Case {
        const char* content;
        Rows rows;  // the rows read; the rest are default rows
    };
    const Case cases[] = {
        {"", {}},
        {"30\tAnna\n20\tBert\n10\tCarl\n", {{"Anna", 30}, {"Bert", 20}, {"Carl", 10}}},
        {"1\tA\n3\tB\n2\tC\n", {{"A", 1}, {"B", 3}, {"C", 2}}},
        // The next score read fails on Smith.
        {"100\tBob Smith\n50\tCarl\n", {{"Bob", 100}}},
        // Reading the last name runs into the end of the file.
        {"5\tA\n4\tB\n3\tC\n2\tD\n1\tE", {{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}}},
        {"6\tA\n5\tB\n4\tC\n3\tD\n2\tE\n1\tF\n",
         {{"A", 6}, {"B", 5}, {"C", 4}, {"D", 3}, {"E", 2}}},
        {"12abc\tAnna\n7\tBert\n", {{"abc", 12}}},
        {"99999999999\tAnna\n5\tBert\n", {}},
        {"Anna\t10\n", {}},
        {"10\n", {}},
        {"  7 \t Anna \r\n 8\tBert\r\n", {{"Anna", 7}, {"Bert", 8}}},
        {"7\n\nAnna\n8 Bert\n", {{"Anna", 7}, {"Bert", 8}}},
        {"-5\tNeg\n0\t---------------\n", {{"Neg", -5}, k_default_row}},
    };
    for (const Case& c : cases) {
        HighScores table;
        // The rows start as "Old" 7 so that any row the load does not read is seen to be reset to
        // the default rather than kept, unlike the missing-file case.
        set_rows(table, Rows(5, {"Old", 7}));
        table.load(file_with(c.content));
        Rows expected = c.rows;
        expected.resize(5, k_default_row);
        EXPECT_EQ(rows_of(table), expected) << '"' << c.content << '"';
    }
    // Bad content is not reported: none of these cases writes to the log.
    EXPECT_EQ(log_text(), "");
}

TEST_F(HighScoresTest, PrintWritesTheRowsInTheFileFormat)
{
    ChildResult child = run_in_child([] {
        HighScores table;
        table.entries[0] = HighScoreEntry{"Anna", 1250};
        table.print();
    });
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(child.output, "1250\tAnna\n0\t---------------\n0\t---------------\n"
                            "0\t---------------\n0\t---------------\n");
}

TEST(HighlightBarColor, RunsThroughYellowMagentaCyanAndBackEachCycle)
{
    struct Case {
        float cycle;  // the fraction of the cycle
        Color expected;
    };
    const Case cases[] = {
        {0.0f, {1, 1, 0, 1}},
        {1.0f / 6, {1, 0.5f, 0.5f, 1}},
        {1.0f / 3, {1, 0, 1, 1}},
        {0.5f, {0.5f, 0.5f, 1, 1}},
        {2.0f / 3, {0, 1, 1, 1}},
        {5.0f / 6, {0.5f, 1, 0.5f, 1}},
        // The next cycle starts over.
        {1.0f, {1, 1, 0, 1}},
        {2.5f, {0.5f, 0.5f, 1, 1}},
    };
    for (const Case& c : cases) {
        // Passing the fraction over 0.3 means the colour goes through one cycle each time its
        // argument grows by 1/0.3; at a sixth the bar is half way from yellow to magenta, giving
        // (1, 0.5, 0.5).
        Color color = highlight_bar_color(c.cycle / 0.3f);
        EXPECT_NEAR(color.r, c.expected.r, 1e-4) << c.cycle;
        EXPECT_NEAR(color.g, c.expected.g, 1e-4) << c.cycle;
        EXPECT_NEAR(color.b, c.expected.b, 1e-4) << c.cycle;
        EXPECT_EQ(color.a, 1.0f) << c.cycle;
    }
}

}  // namespace
