// The player list drawn with the game's own pictures: the click codes that
// each drawing leaves, and what the rows look like.
#include "widgets_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gl/panel_world.h"
#include "harness/x_client.h"

namespace {

// The list's frame in the world: large enough to count pixels in.
const Vec2 k_origin{0.6f, 0.5f};
// The list is drawn translated to k_origin and scaled by 0.4, so a list point p lands at world
// k_origin + 0.4 * p; at and count use that same map to read pixels.
const float k_scale = 0.4f;

class ListTest : public PanelTest {
protected:
    // Names repeat every seven items, so item 0 is always "New Player". update_arrows runs after
    // first_shown is set directly, because a direct assignment does not refresh the scroll flags.
    ListWidget make_list(unsigned count, unsigned first_shown = 0)
    {
        ListWidget list;
        const char* names[] = {"New Player", "Alice", "Bob", "Carol", "Dave", "Erin", "Frank"};
        for (unsigned i = 0; i < count; ++i)
            list.add_item(names[i % 7]);
        list.first_shown = first_shown;
        list.update_arrows();
        return list;
    }

    // Push and pop keep the list's translate and scale from leaking into later draws or pixel
    // maps.
    void draw(ListWidget& list, float alpha = 1)
    {
        glPushMatrix();
        glTranslatef(k_origin.x, k_origin.y, 0);
        glScalef(k_scale, k_scale, 1);
        list.draw(alpha);
        glPopMatrix();
    }

    // Clears, draws once at full alpha, reads the window and keeps a screenshot under name for
    // inspection.
    Image frame(ListWidget& list, const std::string& name)
    {
        clear();
        draw(list);
        Image image = window.read_pixels();
        keep_screenshot(image, name);
        return image;
    }

    Rgb at(const Image& image, const Vec2& p) const
    {
        int x = 0, y = 0;
        window.world_to_pixel(k_origin + k_scale * p, &x, &y);
        return image.at(x, y);
    }

    // Pixels of a rectangle of the list's frame that pass the test.
    int count(const Image& image, const Vec2& a, const Vec2& b,
              const std::function<bool(const Rgb&)>& test) const
    {
        // As in brightest, the corner (a.x, b.y) gives the start pixel. Nothing clamps the loops,
        // so the rectangle must stay inside the window.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        window.world_to_pixel(k_origin + k_scale * Vec2{a.x, b.y}, &x0, &y0);
        window.world_to_pixel(k_origin + k_scale * Vec2{b.x, a.y}, &x1, &y1);
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += test(image.at(x, y)) ? 1 : 0;
        return n;
    }
    int count_in_row(const Image& image, float y, const std::function<bool(const Rgb&)>& test)
    {
        // A row's band: 0.7 either side of the centre across, and 0.13 above and below the row
        // centre.
        return count(image, Vec2{-0.7f, y - 0.13f}, Vec2{0.7f, y + 0.13f}, test);
    }

    // Rows step down by a third from the top: k = 0 gives 2/3, k = 2 gives 0, and k = 4 gives
    // -2/3. The tests place the up and down scroll rows at y = 1 and y = -1.
    static float row_y(unsigned k) { return 1 - (1.0f / 3) * float(k + 1); }
    static float mark_x(const ListWidget& list)
    {
        // A mark starts a tenth of a row height past the row's right edge; the edge cases below
        // expect that gap to hit nothing.
        return list.row_width / 2 + list.row_height / 10;
    }
    static Vec2 mark_centre(const ListWidget& list, unsigned k)
    {
        // Half a row height in from its left edge; the edge cases treat a mark as h wide.
        return Vec2{mark_x(list) + list.row_height / 2, row_y(k)};
    }

    static bool yellow(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b < 90; }
    static bool white(const Rgb& c) { return c.r > 220 && c.g > 220 && c.b > 220; }
    // Yellow seen through half alpha: red and green well above blue.
    static bool yellowish(const Rgb& c) { return c.r - c.b > 50 && c.g - c.b > 50; }
};

TEST_F(ListTest, NothingBeforeTheFirstDraw)
{
    ListWidget list = make_list(3);
    list.set_mouse(Vec2{0, row_y(1)});
    // Before any draw, clicked has nothing to report, even with the pointer on a row; the hit is
    // found while drawing.
    EXPECT_EQ(list.clicked(), LIST_NOTHING);
    draw(list);
    EXPECT_EQ(list.clicked(), 1);
}

TEST_F(ListTest, ClickActsOnThePointerOfTheLastDraw)
{
    ListWidget list = make_list(3);
    list.set_mouse(Vec2{0, row_y(1)});
    draw(list);
    // The button-down handler stores the click position; it counts only
    // from the next draw on.
    list.set_mouse(Vec2{0, row_y(2)});
    // Still 1: clicked reports the target of the last draw, not the pointer that set_mouse just
    // stored.
    EXPECT_EQ(list.clicked(), 1);
    draw(list);
    EXPECT_EQ(list.clicked(), 2);
    list.set_mouse(Vec2{-100, -100});
    // Moving the pointer far off the list changes nothing until the next draw, which then finds no
    // target.
    EXPECT_EQ(list.clicked(), 2);
    draw(list);
    EXPECT_EQ(list.clicked(), LIST_NOTHING);
}

TEST_F(ListTest, ClickCodesByPointer)
{
    // The cases take row_width and row_height from an empty list and use them for lists of three
    // and seven items.
    const ListWidget probe = make_list(0);
    const float w = probe.row_width, h = probe.row_height;
    const float mark_left = mark_x(probe);
    struct Case {
        const char* what;
        unsigned items;
        unsigned first_shown;
        Vec2 pointer;
        int code;
    };
    // Codes: an item's index for its row, LIST_DELETE with the index for its mark, and the scroll
    // codes only when that way is open. Down is open while first_shown + 5 < count, for example 1
    // + 5 < 7 but not 2 + 5.
    const Case cases[] = {
        // Three items: two empty rows, and nothing to scroll to.
        {"row of item 0", 3, 0, {0, row_y(0)}, 0},
        {"row of item 2", 3, 0, {0.5f, row_y(2)}, 2},
        {"mark of item 1", 3, 0, mark_centre(probe, 1), LIST_DELETE | 1},
        {"no mark beside item 0", 3, 0, mark_centre(probe, 0), LIST_NOTHING},
        {"empty row", 3, 0, {0, row_y(3)}, LIST_NOTHING},
        {"mark of an empty row", 3, 0, mark_centre(probe, 4), LIST_NOTHING},
        {"up row, cannot scroll", 3, 0, {0, 1}, LIST_NOTHING},
        {"down row, cannot scroll", 3, 0, {0, -1}, LIST_NOTHING},
        // Seven items from item 1: both ways open, the top row has a mark.
        {"top row shows item 1", 7, 1, {0, row_y(0)}, 1},
        {"mark of the top row", 7, 1, mark_centre(probe, 0), LIST_DELETE | 1},
        {"bottom row shows item 5", 7, 1, {0, row_y(4)}, 5},
        {"mark of item 5", 7, 1, mark_centre(probe, 4), LIST_DELETE | 5},
        {"up row", 7, 1, {0, 1}, LIST_SCROLL_UP},
        {"down row", 7, 1, {0, -1}, LIST_SCROLL_DOWN},
        // Scrolled to the end: 2 + 5 is not less than 7.
        {"down row at the end", 7, 2, {0, -1}, LIST_NOTHING},
        {"up row at the end", 7, 2, {0, 1}, LIST_SCROLL_UP},
        {"last row shows item 6", 7, 2, {0, row_y(4)}, 6},
        // Every edge belongs to its target.
        {"right edge of a row", 3, 0, {w / 2, row_y(1)}, 1},
        {"left edge of a row", 3, 0, {-w / 2, row_y(1)}, 1},
        {"top edge of the up row", 7, 1, {0, 1 + h / 2}, LIST_SCROLL_UP},
        {"bottom edge of the down row", 7, 1, {0, -1 - h / 2}, LIST_SCROLL_DOWN},
        {"left edge of a mark", 3, 0, {mark_left, row_y(2)}, LIST_DELETE | 2},
        {"right edge of a mark", 3, 0, {mark_left + h, row_y(2)}, LIST_DELETE | 2},
        // The gap of h/10 between a row and its mark is neither.
        {"gap before a mark", 3, 0, {0.5f * (w / 2 + mark_left), row_y(2)}, LIST_NOTHING},
        {"beyond a mark", 3, 0, {mark_left + h + 0.01f, row_y(2)}, LIST_NOTHING},
        {"between two rows", 3, 0, {0, 0.5f * (row_y(0) + row_y(1))}, LIST_NOTHING},
        {"between the up row and the top row", 7, 1, {0, 0.5f * (1 + row_y(0))}, LIST_NOTHING},
    };
    // Each case builds a fresh list and draws it once, so clicked reflects only that case's
    // pointer.
    for (const Case& c : cases) {
        ListWidget list = make_list(c.items, c.first_shown);
        list.set_mouse(c.pointer);
        draw(list);
        EXPECT_EQ(list.clicked(), c.code) << c.what;
    }
}

TEST_F(ListTest, ScrollFlagsFollowTheItemsAndPosition)
{
    ListWidget list = make_list(5);
    EXPECT_FALSE(list.can_scroll_up);
    EXPECT_FALSE(list.can_scroll_down);
    // Five of five shown: one more makes the list scroll at once.
    list.add_item("Grace");
    EXPECT_FALSE(list.can_scroll_up);
    EXPECT_TRUE(list.can_scroll_down);
    list.first_shown = 1;
    list.update_arrows();
    EXPECT_TRUE(list.can_scroll_up);
    EXPECT_FALSE(list.can_scroll_down);
}

TEST_F(ListTest, RowsWithoutAnItemAndClosedScrollRowsAreAtHalfAlpha)
{
    ListWidget list = make_list(3);
    Image image = frame(list, "list_three_items");
    // x = -1.2 lies left of the list, so this reads the background through the same transform.
    const Rgb grey = at(image, Vec2{-1.2f, 0});
    // Left of the texts, on the body of the row picture.
    const float x = -0.6f;
    const Rgb full = at(image, Vec2{x, row_y(0)});
    // ASSERT stops the test if the row colour is too close to grey, because the half-alpha checks
    // would then pass trivially.
    ASSERT_GT(color_distance(full, grey), 20);
    for (const Vec2& half_point : {Vec2{x, row_y(3)}, Vec2{x, row_y(4)}, Vec2{x, 1}, Vec2{x, -1}}) {
        Rgb half = at(image, half_point);
        // Half alpha is expected as the mean of grey and the full row; for example, grey 128 and a
        // full value of 200 give 164.
        Rgb want{(grey.r + full.r) / 2, (grey.g + full.g) / 2, (grey.b + full.b) / 2};
        EXPECT_LE(color_distance(half, want), 3) << "at y " << half_point.y << ": (" << half.r
                                                 << ", " << half.g << ", " << half.b << ")";
    }
    // A row that holds an item draws its text; the empty ones none.
    EXPECT_GT(count_in_row(image, row_y(2), white), 20);
    EXPECT_EQ(count_in_row(image, row_y(3), white), 0);
    // No mark beside item 0; the marks of empty rows at half alpha too.
    const float corner = mark_x(list) + 0.2f * list.row_height;
    // Row 0 holds item 0, which gets no mark, so only background shows there.
    EXPECT_LE(color_distance(at(image, Vec2{corner, row_y(0)}), grey), 2);
    const Rgb mark_full = at(image, Vec2{corner, row_y(1)});
    const Rgb mark_half = at(image, Vec2{corner, row_y(4)});
    ASSERT_GT(color_distance(mark_full, grey), 20);
    EXPECT_LE(color_distance(mark_half, Rgb{(grey.r + mark_full.r) / 2, (grey.g + mark_full.g) / 2,
                                            (grey.b + mark_full.b) / 2}),
              3);
}

TEST_F(ListTest, ScrolledListHasOpenScrollRowsAndAMarkOnTop)
{
    ListWidget list = make_list(7, 1);
    Image image = frame(list, "list_seven_items_scrolled");
    const float x = -0.6f;
    const Rgb row = at(image, Vec2{x, row_y(0)});
    // With seven items from item 1, both scroll rows are open and the bottom row holds item 5, so
    // all three match a full row.
    EXPECT_LE(color_distance(at(image, Vec2{x, 1}), row), 2);
    EXPECT_LE(color_distance(at(image, Vec2{x, -1}), row), 2);
    EXPECT_LE(color_distance(at(image, Vec2{x, row_y(4)}), row), 2);
    const float corner = mark_x(list) + 0.2f * list.row_height;
    // The top row shows item 1, not item 0, so its mark is drawn like any other full mark.
    EXPECT_LE(color_distance(at(image, Vec2{corner, row_y(0)}), at(image, Vec2{corner, row_y(1)})),
              2);
}

TEST_F(ListTest, TheRowUnderThePointerIsYellow)
{
    ListWidget list = make_list(3);
    list.set_mouse(Vec2{0, row_y(1)});
    Image image = frame(list, "list_hover_row");
    // The hovered row's text turns yellow instead of white, and the neighbouring row stays white.
    EXPECT_GT(count_in_row(image, row_y(1), yellow), 20);
    EXPECT_EQ(count_in_row(image, row_y(1), white), 0);
    EXPECT_EQ(count_in_row(image, row_y(2), yellow), 0);
    EXPECT_GT(count_in_row(image, row_y(2), white), 20);
}

TEST_F(ListTest, AScrollRowThatCannotScrollStillLightsUp)
{
    ListWidget list = make_list(3);
    Image plain = frame(list, "list_up_row_plain");
    // A closed scroll row is drawn at half alpha, so its lit colour is yellow mixed with grey;
    // hence the looser yellowish test.
    EXPECT_EQ(count_in_row(plain, 1, yellowish), 0);
    list.set_mouse(Vec2{0.6f, 1});
    Image lit = frame(list, "list_up_row_lit");
    EXPECT_GT(count_in_row(lit, 1, yellowish), 20);
    // The row lights up but gives no click code, because it cannot scroll.
    EXPECT_EQ(list.clicked(), LIST_NOTHING);
}

TEST_F(ListTest, TheDeleteMarkUnderThePointerIsBrightRed)
{
    ListWidget list = make_list(3);
    list.set_mouse(mark_centre(list, 1));
    Image image = frame(list, "list_hover_mark");
    // The reddest pixel of each mark: the inside of its X.
    auto reddest = [&](unsigned k) {
        Vec2 c = mark_centre(list, k);
        // The search box reaches 0.12 list units either side of the mark centre, and the pixel
        // with the largest red minus green minus blue wins.
        const float r = 0.12f;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        window.world_to_pixel(k_origin + k_scale * Vec2{c.x - r, c.y + r}, &x0, &y0);
        window.world_to_pixel(k_origin + k_scale * Vec2{c.x + r, c.y - r}, &x1, &y1);
        Rgb best;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Rgb p = image.at(x, y);
                if (p.r - p.g - p.b > best.r - best.g - best.b)
                    best = p;
            }
        return best;
    };
    // The hovered mark reads full red, while an unhovered mark stays darker, with 204 for red.
    EXPECT_LE(color_distance(reddest(1), Rgb{255, 0, 0}), 3);
    EXPECT_LE(color_distance(reddest(2), Rgb{204, 0, 0}), 3);
    EXPECT_EQ(list.clicked(), LIST_DELETE | 1);
}

}  // namespace
