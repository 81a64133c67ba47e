/*
 * Mouse and keyboard handling for the main menu. mouse_move sets hover flags, mouse_down starts
 * zooms towards a planet or panel and runs the buttons, and key_down closes panels or edits a new
 * player's name. mode, mode_start, target and target_index drive each zoom, and close_panel keeps
 * target so the zoom runs back the way it came. In the idle view points are used as given; in a
 * panel they pass through to_scene and then into_frame into the panel's own frame. entering_name
 * and name_text hold an unfinished name, which player_label shows while it is typed.
 */
#include "game.h"
#include "main_menu.h"

namespace {

// Longest name edit_name builds; further characters are dropped.
constexpr unsigned k_name_length = 12;

// The position in circles of the last circle containing p (the rim counts),
// or -1.
int circle_at(const std::vector<Circle*>& circles, const Vec2& p)
{
    // Later circles overwrite earlier hits, so where circles overlap the later one in the vector
    // wins.
    int hit = -1;
    for (int i = 0; i < int(circles.size()); ++i) {
        float dx = p.x - circles[i]->x;
        float dy = p.y - circles[i]->y;
        float r = circles[i]->radius;
        // Squared distances avoid a square root; a point exactly on the rim counts as inside.
        if (dx * dx + dy * dy <= r * r)
            hit = i;
    }
    return hit;
}

// A scene point in a panel's own frame.
Vec2 into_frame(const PanelFrame& frame, const Vec2& q)
{
    // Undoes push_frame's translate and then scale: frame x 0.2 with scale_x 0.5 turns scene x 0.3
    // into (0.3 - 0.2) / 0.5 = 0.2.
    return Vec2{(q.x - frame.x) / frame.scale_x, (q.y - frame.y) / frame.scale_y};
}

}  // namespace

void edit_name(std::string& name, int sym, unsigned unicode)
{
    // Backspace on an empty name does nothing; the listed keys are ignored without adding a
    // character.
    switch (sym) {
    case SDLK_BACKSPACE:
        if (!name.empty())
            name.pop_back();
        return;
    case SDLK_RETURN:
    case SDLK_TAB:
    case SDLK_ESCAPE:
    case SDLK_DELETE:
    case SDLK_INSERT:
    case SDLK_HOME:
    case SDLK_END:
        return;
    default:
        break;
    }
    // A character outside ASCII becomes the ASCII character of its low bits.
    char c = char(unicode & 0x7F);
    // 0 is a key without a character. Other control characters (a tab or a
    // line end from a key not excluded above) would split the stored name,
    // and 0x7F would show as the font's scroll arrow.
    if (c < 0x20 || c == 0x7F)
        return;
    // Spaces are stored as underscores, so typing "a b" gives "a_b".
    if (c == ' ')
        c = '_';
    // At 12 characters new characters are dropped, while backspace still works.
    if (name.size() < k_name_length)
        name += c;
}

void StateMenu::set_player_label(const std::string& text)
{
    // The label is centred above the alien's centre, with offset and text scale proportional to
    // the alien's radius.
    player_label = Button::centered(Vec2{alien.x, alien.y + 0.24f * alien.radius}, text,
                                    0.003f * alien.radius);
}

void StateMenu::refresh_player_list()
{
    // Resets scrolling and the click code, so the rebuilt list shows from its top with no earlier
    // click left.
    player_list.items.clear();
    player_list.first_shown = 0;
    player_list.can_scroll_up = false;
    player_list.can_scroll_down = false;
    player_list.click = LIST_NOTHING;
    // Item 0 is always the new-name entry, so player i is item i + 1, which click_player_list
    // relies on.
    player_list.add_item("New Player");
    for (const std::string& name : g_game->players.names)
        player_list.add_item(name);
}

void StateMenu::start_zoom(Circle* to, int index)
{
    mode = MENU_ZOOM_IN;
    target = to;
    // panel_alpha and draw_high_scores_panel time the zoom's fade from this moment.
    mode_start = seconds();
    target_index = index;
}

void StateMenu::close_panel()
{
    // target and target_index stay: the zoom goes back from the panel.
    mode = MENU_ZOOM_OUT;
    mode_start = seconds();
}

void StateMenu::mouse_move(const Vec2& p)
{
    switch (mode) {
    case MENU_IDLE: {
        for (Button& button : buttons)
            button.hover = button.contains(p);
        // Label i lights when the pointer is in circle i, so labels and circles must be kept in
        // the same order.
        int lit = circle_at(circles, p);
        for (int i = 0; i < int(labels.size()); ++i)
            labels[i].hover = i == lit;
        web_button.hover = web_button.contains(p);
        break;
    }
    case MENU_HIGH_SCORES:
        // The panel views are zoomed, so window points go through to_scene first.
        high_scores_close.hover = high_scores_close.contains(to_scene(p));
        break;
    case MENU_CHANGE_PLAYER: {
        Vec2 q = to_scene(p);
        panel_close.hover = panel_close.contains(q);
        if (entering_name) {
            name_ok.hover = name_ok.contains(q);
            name_cancel.hover = name_cancel.contains(q);
        }
        player_list.set_mouse(into_frame(list_frame, q));
        break;
    }
    case MENU_OPTIONS: {
        Vec2 q = to_scene(p);
        panel_close.hover = panel_close.contains(q);
        options_panel.mouse_move(into_frame(options_frame, q));
        break;
    }
    default:
        // Fading or zooming: the hover flags keep what they had.
        break;
    }
}

void StateMenu::mouse_down(int mouse_button, const Vec2& p)
{
    switch (mode) {
    case MENU_IDLE: {
        // A hit on circle i zooms with index i + 1, so index 0 means no target.
        target_index = 0;
        int hit = circle_at(circles, p);
        if (hit >= 0)
            start_zoom(circles[hit], hit + 1);
        if (web_button.contains(p))
            g_game->open_web_site();
        Button* button = hit_button(buttons, p);
        if (!button)
            break;
        // Buttons are told apart by their text, so the padded "     Change     " must match its
        // label exactly.
        if (button->label == "Exit") {
            g_game->quit = true;
        } else if (button->label == "Help") {
            g_states->switch_to(STATE_HELP);
        } else if (button->label == "     Change     ") {
            // mouse_move changes nothing while zooming, so the flag would otherwise stay lit.
            button->hover = false;
            start_zoom(&panel_focus, TARGET_CHANGE_PLAYER);
        } else if (button->label == "Options") {
            button->hover = false;
            start_zoom(&panel_focus, TARGET_OPTIONS);
        }
        break;
    }
    case MENU_HIGH_SCORES:
        if (high_scores_close.contains(to_scene(p))) {
            close_panel();
            high_scores_close.hover = false;
        }
        break;
    case MENU_OPTIONS: {
        Vec2 q = to_scene(p);
        if (panel_close.contains(q)) {
            close_panel();
            panel_close.hover = false;
        }
        // The options panel can also ask to close itself by returning true.
        if (options_panel.mouse_down(mouse_button, into_frame(options_frame, q)))
            close_panel();
        break;
    }
    case MENU_CHANGE_PLAYER: {
        Vec2 q = to_scene(p);
        Players& players = g_game->players;
        if (panel_close.contains(q)) {
            // Closing during an entry drops the name and shows the current player again.
            if (entering_name) {
                set_player_label(players.current_name());
                entering_name = false;
            }
            close_panel();
            panel_close.hover = false;
        }
        // An empty name cannot be confirmed.
        if (entering_name && name_ok.contains(q) && !name_text.empty()) {
            entering_name = false;
            // A new name goes to the front of the list and becomes current.
            players.select(name_text);
            refresh_player_list();
            players.save();
        }
        if (entering_name && name_cancel.contains(q)) {
            entering_name = false;
            set_player_label(players.current_name());
        }
        // Runs on every click in this mode, after the buttons above.
        click_player_list(q);
        break;
    }
    default:
        break;
    }
}

void StateMenu::click_player_list(const Vec2& q)
{
    Players& players = g_game->players;
    // The pointer is set first so clicked() reports what lies under this point.
    player_list.set_mouse(into_frame(list_frame, q));
    // The code of the last drawing: what the frame showed under the pointer.
    int code = player_list.clicked();
    if (code == LIST_NOTHING)
        return;
    if (code == LIST_SCROLL_UP) {
        // One item per click, only while the arrow allows it; update_arrows then recomputes both
        // flags.
        if (player_list.can_scroll_up)
            --player_list.first_shown;
        player_list.update_arrows();
    } else if (code == LIST_SCROLL_DOWN) {
        if (player_list.can_scroll_down)
            ++player_list.first_shown;
        player_list.update_arrows();
    } else if (code >= LIST_DELETE) {
        // Item i is player i - 1: item 0 is "New Player".
        unsigned item = unsigned(code & ~LIST_DELETE);
        // For example, LIST_DELETE combined with item 3 removes player 2.
        players.remove(item - 1);
        players.save();
        refresh_player_list();
        set_player_label(players.current_name());
    } else if (code >= 1) {
        entering_name = false;
        // The player is selected by the item's text.
        players.select(player_list.items[unsigned(code)]);
        set_player_label(players.current_name());
        players.save();
    } else {
        // "New Player" starts an entry with an empty name, shown in the label as it is typed.
        entering_name = true;
        name_text.clear();
        set_player_label(name_text);
    }
}

void StateMenu::key_down(SDL_keysym key)
{
    switch (mode) {
    case MENU_HIGH_SCORES:
        // Any key closes the high scores.
        close_panel();
        break;
    case MENU_OPTIONS:
        if (key.sym == SDLK_ESCAPE)
            close_panel();
        break;
    case MENU_CHANGE_PLAYER:
        // Escape leaves a name entry open: reopening the panel resumes it.
        if (key.sym == SDLK_ESCAPE)
            close_panel();
        // Escape also reaches the edit below, where edit_name ignores it, so the name is kept.
        if (!entering_name)
            break;
        if (key.sym == SDLK_RETURN) {
            // Return with an empty name keeps the entry open.
            if (!name_text.empty()) {
                entering_name = false;
                g_game->players.select(name_text);
                refresh_player_list();
                g_game->players.save();
            }
        } else {
            edit_name(name_text, key.sym, key.unicode);
        }
        // The label is refreshed after every key; after a confirmed name it shows the newly
        // current player.
        set_player_label(name_text);
        break;
    default:
        break;
    }
}
