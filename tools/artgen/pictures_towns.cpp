// The three towns and the backdrop of the score screens. Each town's windows and doors are cut
// where that level's monsters pop up, read from the spawn tables, so art and play agree.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "artgen/pictures_parts.h"
#include "gameplay/spawn_tables.h"

namespace art {
namespace {

struct Box {
    double x, y, w, h;
};

template <size_t N>
std::vector<Box> popUpBoxes(const SpawnRow (&rows)[N]) {
    std::vector<Box> boxes;
    for (const SpawnRow& row : rows) {
        if (row.entry == Entry::Fixed) {
            boxes.push_back({double(row.x), double(row.y), double(row.width),
                             double(row.height)});
        }
    }
    return boxes;
}

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Box around(const Box& a, const Box& b) {
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

// Replaces any two items that `meet` by what `join` makes of them, until no two meet.
template <typename Item, typename Meet, typename Join>
std::vector<Item> joinWhileMeeting(std::vector<Item> items, Meet meet, Join join) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < items.size() && !joined; ++i) {
            for (size_t j = i + 1; j < items.size() && !joined; ++j) {
                if (!meet(items[i], items[j])) continue;
                items[i] = join(items[i], items[j]);
                items.erase(items.begin() + std::ptrdiff_t(j));
                joined = true;
            }
        }
    }
    return items;
}

// Pop-up places that overlap share one opening as wide and tall as all of them (a shop window,
// a double door): no frame ever crosses a monster standing in the other place.
std::vector<Box> sharedOpenings(const std::vector<Box>& boxes) {
    return joinWhileMeeting(boxes, overlap, around);
}

void sky(cairo_t* cr, int w, int h, uint32_t top, uint32_t bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, top, h, bottom);
}

// Stone courses and joints over the current clip.
void stonework(cairo_t* cr, double x, double y, double w, double h, double course,
               uint32_t joint, uint32_t seed) {
    Dice dice(seed);
    color(cr, joint, 0.55);
    cairo_set_line_width(cr, 1);
    int row = 0;
    for (double cy = y + course; cy < y + h; cy += course, ++row) {
        cairo_move_to(cr, x, cy + 0.5);
        cairo_line_to(cr, x + w, cy + 0.5);
        for (double cx = x + (row % 2) * course; cx < x + w; cx += course * dice.range(1.4, 2.4)) {
            cairo_move_to(cr, cx + 0.5, cy - course);
            cairo_line_to(cr, cx + 0.5, cy);
        }
    }
    cairo_stroke(cr);
}

// Mortar and edges: warm in the towns by day and at dusk, cold in the castle at night, where
// only the doors glow warm.
struct Masonry {
    uint32_t joint, edge;
};
constexpr Masonry warmMasonry{0x302418, 0x201810};
constexpr Masonry coldMasonry{0x1C1C30, 0x101020};

void block(cairo_t* cr, double x, double y, double w, double h, uint32_t top, uint32_t bottom,
           double course, uint32_t seed, Masonry masonry = warmMasonry) {
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, top, y + h, bottom);
    if (course > 0) stonework(cr, x, y, w, h, course, masonry.joint, seed);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    color(cr, masonry.edge, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A plain dark roof over a tower of width w whose top is at y, reaching 4 pixels past its sides.
void slateRoof(cairo_t* cr, double x, double y, double w, double rise) {
    cairo_move_to(cr, x - 4, y);
    cairo_line_to(cr, x + w / 2, y - rise);
    cairo_line_to(cr, x + w + 4, y);
    color(cr, 0x22222E);
    cairo_fill(cr);
}

void gable(cairo_t* cr, double x, double y, double w, double rise, uint32_t top,
           uint32_t bottom) {
    cairo_move_to(cr, x - 6, y);
    cairo_line_to(cr, x + w / 2, y - rise);
    cairo_line_to(cr, x + w + 6, y);
    cairo_close_path(cr);
    fillVertical(cr, y - rise, top, y, bottom);
    // Tile rows.
    for (double ty = y - rise + 8; ty < y; ty += 8) {
        const double half = (ty - (y - rise)) / rise * (w / 2 + 6);
        cairo_move_to(cr, x + w / 2 - half, ty);
        cairo_line_to(cr, x + w / 2 + half, ty);
    }
    color(cr, 0x000000, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, x - 6, y);
    cairo_line_to(cr, x + w / 2, y - rise);
    cairo_line_to(cr, x + w + 6, y);
    color(cr, 0x180c08);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void battlements(cairo_t* cr, double x, double y, double w, double merlon, uint32_t top,
                 uint32_t bottom, Masonry masonry = warmMasonry) {
    for (double mx = x; mx < x + w - 1; mx += 2 * merlon) {
        const double mw = std::min(merlon, x + w - mx);
        cairo_rectangle(cr, mx, y - merlon, mw, merlon + 1);
    }
    fillVertical(cr, y - merlon, top, y, bottom);
    for (double mx = x; mx < x + w - 1; mx += 2 * merlon) {
        const double mw = std::min(merlon, x + w - mx);
        cairo_rectangle(cr, mx + 0.5, y - merlon + 0.5, mw - 1, merlon);
    }
    color(cr, masonry.edge, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A wide opening is a shop: shelves of bottles and jars along its back wall.
void shopShelves(cairo_t* cr, const Box& b) {
    Dice dice(uint32_t(b.x * 7 + b.y));
    const uint32_t glass[] = {0x3A6A3A, 0x8A5A20, 0x3A4A7A, 0x7A2A2A};
    for (double shelf : {0.38, 0.72}) {
        const double y = b.y + b.h * shelf;
        for (double x = b.x + 10; x < b.x + b.w - 18; x += dice.range(14, 22)) {
            const double w = dice.range(7, 11), h = dice.range(10, 20);
            roundedRect(cr, x, y - h, w, h, 2.5);
            color(cr, glass[int(dice.range(0, 4))], 0.85);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, b.x + 4, y, b.w - 8, 4);
        color(cr, 0x3A2210);
        cairo_fill(cr);
    }
}

// Openings: what is seen through them in the background, what frames them in front.
void interior(cairo_t* cr, const Box& b, uint32_t lit, uint32_t dark) {
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_pattern_t* p = cairo_pattern_create_radial(b.x + b.w / 2, b.y + b.h * 0.4, 4,
                                                     b.x + b.w / 2, b.y + b.h / 2, b.w * 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0, ((lit >> 16) & 0xFF) / 255.0, ((lit >> 8) & 0xFF) / 255.0,
                                     (lit & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((dark >> 16) & 0xFF) / 255.0,
                                     ((dark >> 8) & 0xFF) / 255.0, (dark & 0xFF) / 255.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (b.w > 130) shopShelves(cr, b);
}

void frame(cairo_t* cr, const Box& b, uint32_t wood) {
    cairo_rectangle(cr, b.x - 3, b.y - 3, b.w + 6, b.h + 6);
    color(cr, wood);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_rectangle(cr, b.x - 6, b.y - 6, b.w + 12, b.h + 12);
    color(cr, 0x100804);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, b.x - 10, b.y + b.h + 6, b.w + 20, 7);  // sill
    fillVertical(cr, b.y + b.h + 6, 0xD0C0A0, b.y + b.h + 13, 0x7A6A50);
}

void cutOpenings(cairo_t* cr, const std::vector<Box>& boxes) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const Box& b : boxes) cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Frames first, then the openings over them, so a frame that reaches a close neighbour becomes
// the post between the two: in front the openings are cut out, behind they show the room.
void openUp(cairo_t* cr, const std::vector<Box>& openings, bool front, uint32_t lit,
            uint32_t dark, uint32_t wood) {
    for (const Box& b : openings) frame(cr, b, wood);
    if (front) {
        cutOpenings(cr, openings);
        return;
    }
    for (const Box& b : openings) interior(cr, b, lit, dark);
}

// ---- Fethard: a walled town by day -------------------------------------------------------

void fethardSky(cairo_t* cr, int w, int h) {
    sky(cr, w, h, 0x3A78C8, 0xC8E4F8);
    Dice dice(11);
    for (int i = 0; i < 7; ++i) {  // clouds
        const double cx = dice.range(0, w), cy = dice.range(20, 110);
        for (int k = 0; k < 5; ++k) {
            ellipse(cr, cx + k * 18 - 36, cy + dice.range(-6, 6), dice.range(18, 30),
                    dice.range(9, 14));
        }
        color(cr, 0xFFFFFF, 0.85);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, 260);  // far hills
    for (double x = 0; x <= w; x += 40) cairo_line_to(cr, x, 230 + 25 * std::sin(x / 90.0));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillVertical(cr, 200, 0x6A9A58, 600, 0x3A6A30);
}

// The houses and the town wall; `openings` are cut out or painted as rooms behind.
void fethardTown(cairo_t* cr, const std::vector<Box>& openings, bool front) {
    struct House {
        double x, top, w, rise;
        uint32_t wallTop, wallBottom, roofTop, roofBottom;
        bool timbered;
    };
    const House houses[] = {
        {0, 190, 186, 60, 0xE8DCC0, 0xB8A888, 0xA04828, 0x602010, true},
        {186, 128, 118, 52, 0xE0C8A0, 0xA89070, 0x704030, 0x3A1A10, false},
        {582, 148, 128, 54, 0xF0E0C8, 0xC0A888, 0x8A3A20, 0x4A1A0A, true},
        {710, 200, 90, 48, 0xD8C8B0, 0xA89880, 0x5A5A68, 0x30303A, false},
    };
    for (const House& h : houses) {
        gable(cr, h.x, h.top, h.w, h.rise, h.roofTop, h.roofBottom);
        block(cr, h.x, h.top, h.w, 600 - h.top, h.wallTop, h.wallBottom, h.timbered ? 0 : 14,
              uint32_t(h.x) + 3);
        if (h.timbered) {
            cairo_save(cr);
            cairo_rectangle(cr, h.x, h.top, h.w, 600 - h.top);
            cairo_clip(cr);
            color(cr, 0x3A2414);
            cairo_set_line_width(cr, 6);
            for (double by = h.top + 4; by < 600; by += 70) {
                cairo_move_to(cr, h.x, by);
                cairo_line_to(cr, h.x + h.w, by);
            }
            for (double bx = h.x + 4; bx < h.x + h.w; bx += 46) {
                cairo_move_to(cr, bx, h.top);
                cairo_line_to(cr, bx, 600);
                cairo_move_to(cr, bx, h.top + 4);
                cairo_line_to(cr, bx + 46, h.top + 74);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    // The gatehouse tower in the middle, crenellated.
    block(cr, 300, 98, 282, 502, 0xC8BCA8, 0x8A7E6A, 16, 77);
    battlements(cr, 296, 98, 290, 14, 0xC8BCA8, 0xA89C88);
    // The town wall along the bottom, walked in front of by the axe men.
    block(cr, 0, 440, 800, 160, 0xB8AC98, 0x6A6050, 18, 91);
    battlements(cr, 0, 440, 800, 16, 0xB8AC98, 0x9A8E7A);
    cairo_rectangle(cr, 0, 438, 800, 4);
    color(cr, 0x5A5040);
    cairo_fill(cr);

    openUp(cr, openings, front, 0x7A5030, 0x1A0C06, 0x5A3418);
}

// ---- Clonmel: a river town at dusk -------------------------------------------------------

void clonmelSky(cairo_t* cr, int w, int h) {
    sky(cr, w, h, 0x281848, 0xF08848);
    cairo_arc(cr, 560, 300, 44, 0, 2 * M_PI);  // the low sun
    color(cr, 0xFFC070, 0.9);
    cairo_fill(cr);
    // Far roofs and a spire against the glow.
    cairo_move_to(cr, 0, 330);
    const double skyline[][2] = {{40, 300}, {90, 310}, {130, 280}, {190, 300}, {240, 270},
                                 {250, 180}, {260, 270}, {330, 290}, {420, 275}, {520, 300},
                                 {600, 280}, {680, 295}, {760, 270}, {800, 290}};
    for (const auto& p : skyline) cairo_line_to(cr, p[0], p[1]);
    cairo_line_to(cr, 800, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    color(cr, 0x3A2040);
    cairo_fill(cr);
}

void clonmelTown(cairo_t* cr, const std::vector<Box>& openings, bool front) {
    struct House {
        double x, top, w, rise;
        uint32_t wallTop, wallBottom, roofTop, roofBottom;
    };
    // Tall quayside houses in dusk colours; their fronts run down to the quay at 500.
    const House houses[] = {
        {-10, 130, 90, 40, 0x9A6A78, 0x5A3A48, 0x3A2030, 0x1A1018},
        {80, 210, 120, 50, 0xB08A60, 0x6A5038, 0x4A2A28, 0x201010},
        {200, 240, 70, 34, 0x8A7A90, 0x4A4058, 0x302838, 0x181020},
        {270, 60, 160, 50, 0xA87860, 0x604030, 0x402828, 0x1A0C0C},
        {430, 180, 46, 30, 0x907068, 0x504040, 0x302020, 0x100808},
        {476, 140, 156, 54, 0xB89870, 0x705838, 0x4A3030, 0x201010},
        {632, 40, 168, 40, 0x9A7A88, 0x584050, 0x382838, 0x181018},
    };
    for (const House& h : houses) {
        gable(cr, h.x, h.top, h.w, h.rise, h.roofTop, h.roofBottom);
        block(cr, h.x, h.top, h.w, 500 - h.top, h.wallTop, h.wallBottom, 12,
              uint32_t(h.x + 20));
    }
    // Lit windows of the dusk, away from the pop-up places.
    const Box lamps[] = {{110, 250, 22, 30}, {150, 250, 22, 30}, {214, 280, 20, 28},
                         {440, 220, 18, 26}, {440, 300, 18, 26}, {110, 330, 22, 30},
                         {700, 250, 24, 30}, {740, 250, 24, 30}, {520, 340, 24, 30}};
    for (const Box& b : lamps) {
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        fillVertical(cr, b.y, 0xFFE080, b.y + b.h, 0xE08020);
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        color(cr, 0x201010);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Quay wall and the river in front of it.
    block(cr, 0, 500, 800, 70, 0x8A7A70, 0x4A4038, 14, 55);
    cairo_rectangle(cr, 0, 496, 800, 6);
    color(cr, 0xA89888);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 570, 800, 30);
    fillVertical(cr, 570, 0xC07050, 600, 0x402848);
    color(cr, 0xFFC080, 0.7);
    cairo_set_line_width(cr, 1.5);
    for (double y = 576; y < 600; y += 6) {
        for (double x = std::fmod(y * 7, 60); x < 800; x += 60) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 18, y);
        }
    }
    cairo_stroke(cr);

    openUp(cr, openings, front, 0x5A3020, 0x0E0608, 0x3A2018);
}

// A round-arched door: straight sides from its bottom up to the springing line, a half circle
// over them.
struct Door {
    double x, w, springing, bottom;
    double top() const { return springing - w / 2; }
    // Whether the point lies in the door grown by `margin` on every side.
    bool holds(double px, double py, double margin = 0) const {
        if (px < x - margin || px > x + w + margin || py > bottom + margin) return false;
        if (py >= springing) return true;
        const double dx = px - (x + w / 2), dy = py - springing;
        return dx * dx + dy * dy <= (w / 2 + margin) * (w / 2 + margin);
    }
};

constexpr double stoneWidth = 6;

// The door of one pop-up place: 2 pixels inside the box at the sides and the top.
Door doorFor(const Box& b) { return {b.x + 2, b.w - 4, b.y + 2 + (b.w - 4) / 2, b.y + b.h}; }

// Whether two doors come so close that no stone would stand between them.
bool doorsMeet(const Door& a, const Door& b) {
    const double left = std::max(a.x, b.x) - stoneWidth, right = std::min(a.x + a.w, b.x + b.w);
    const double top = std::max(a.top(), b.top()) - stoneWidth;
    const double bottom = std::min(a.bottom, b.bottom);
    for (double y = top; y <= bottom + stoneWidth; y += 1) {
        for (double x = left; x <= right + stoneWidth; x += 1) {
            if (a.holds(x, y) && b.holds(x, y, stoneWidth / 2)) return true;
        }
    }
    return false;
}

// One wide door over two: as wide as both, its arch springing low enough to hold both arches.
Door doorAround(const Door& a, const Door& b) {
    Door d;
    d.x = std::min(a.x, b.x);
    d.w = std::max(a.x + a.w, b.x + b.w) - d.x;
    d.bottom = std::max(a.bottom, b.bottom);
    const double r = d.w / 2, cx = d.x + r;
    d.springing = std::max(a.springing, b.springing);
    for (const Door& inner : {a, b}) {
        for (int step = 0; step <= 32; ++step) {
            const double angle = M_PI * step / 32;
            const double px = inner.x + inner.w / 2 * (1 + std::cos(angle));
            const double py = inner.springing - inner.w / 2 * std::sin(angle);
            const double dx = px - cx;
            d.springing = std::min(d.springing, py + std::sqrt(std::max(0.0, r * r - dx * dx)));
        }
    }
    return d;
}

// Doors that would meet become one wide door, until every two stand apart.
std::vector<Door> sharedDoors(const std::vector<Door>& doors) {
    return joinWhileMeeting(doors, doorsMeet, doorAround);
}

// ---- Cashel: a castle on a rock at night -------------------------------------------------

void cashelScene(cairo_t* cr, int w, int h) {
    sky(cr, w, h, 0x050818, 0x1A2850);
    Dice dice(5);
    for (int i = 0; i < 140; ++i) {
        const double x = dice.range(0, w), y = dice.range(0, 300), r = dice.range(0.6, 1.6);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        color(cr, 0xFFFFF0, dice.range(0.5, 1));
        cairo_fill(cr);
    }
    cairo_arc(cr, 640, 110, 34, 0, 2 * M_PI);  // moon
    color(cr, 0xFFF8D8);
    cairo_fill(cr);
    cairo_arc(cr, 652, 102, 30, 0, 2 * M_PI);
    color(cr, 0x0A1028);
    cairo_fill(cr);

    // The rock, rising from the plain.
    cairo_move_to(cr, 0, 600);
    const double rock[][2] = {{0, 300}, {40, 270}, {120, 250}, {220, 330}, {330, 300},
                              {450, 320}, {560, 300}, {660, 220}, {760, 210}, {800, 230}};
    for (const auto& p : rock) cairo_line_to(cr, p[0], p[1]);
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    fillVertical(cr, 200, 0x4A4A5A, 600, 0x1A1A24);
    color(cr, 0x000000, 0.35);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 40; ++i) {
        const double x = dice.range(0, w), y = dice.range(330, 590);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dice.range(-20, 20), y + dice.range(10, 30));
    }
    cairo_stroke(cr);

    // The castle: towers at both ends, a hall with a round tower between.
    constexpr uint32_t stoneTop = 0x6A6A80, stoneBottom = 0x34344A;
    auto castleBlock = [cr](double x, double y, double width, double height, uint32_t seed) {
        block(cr, x, y, width, height, stoneTop, stoneBottom, 14, seed, coldMasonry);
    };
    auto castleTop = [cr](double x, double y, double width, double merlon) {
        battlements(cr, x, y, width, merlon, stoneTop, 0x50506A, coldMasonry);
    };
    castleBlock(40, 160, 130, 300, 201);
    castleTop(36, 160, 138, 12);
    castleBlock(230, 150, 110, 200, 202);
    slateRoof(cr, 230, 150, 110, 70);
    castleBlock(340, 230, 120, 120, 203);
    castleTop(340, 230, 120, 10);
    castleBlock(460, 240, 120, 140, 204);
    slateRoof(cr, 460, 240, 120, 60);
    castleBlock(636, 200, 164, 250, 205);
    castleTop(632, 200, 168, 12);
    ellipse(cr, 405, 200, 26, 10);  // round tower with a conical cap
    cairo_rectangle(cr, 379, 200, 52, 40);
    fillVertical(cr, 190, stoneTop, 240, stoneBottom);
    cairo_move_to(cr, 376, 200);
    cairo_line_to(cr, 405, 140);
    cairo_line_to(cr, 434, 200);
    color(cr, 0x22222E);
    cairo_fill(cr);

    // Arched doorways, where the fire spirits come out, dimly lit by embers from inside, so the
    // bright spirits stand out in front of them: all the stone
    // first, then the doors, so a door is never crossed by a neighbour's stonework.
    std::vector<Door> doors;
    for (const SpawnRow* table : {cashelSpawnsOdd, cashelSpawnsEven}) {
        for (int i = 0; i < 7; ++i) {
            const SpawnRow& row = table[i];
            if (row.entry != Entry::Fixed) continue;
            doors.push_back(doorFor({double(row.x), double(row.y), double(row.width),
                                     double(row.height)}));
        }
    }
    doors = sharedDoors(doors);
    for (const Door& d : doors) {
        archRect(cr, d.x - stoneWidth, d.top() - stoneWidth, d.w + 2 * stoneWidth,
                 d.bottom - d.top() + 2 * stoneWidth - 2);
        fillVertical(cr, d.top(), 0x9A9AAA, d.bottom, 0x50506A);
    }
    for (const Door& d : doors) {
        archRect(cr, d.x, d.top(), d.w, d.bottom - d.top());
        const double tall = d.bottom - d.top(), cx = d.x + d.w / 2;
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, d.bottom - tall * 0.3, 4, cx,
                                                         d.bottom - tall * 0.4, tall * 0.7);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.24, 0.07, 0.03);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.09, 0.025, 0.02);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

}  // namespace

void backGnd(cairo_t* cr, int w, int h) {
    // Dark panelled wood behind the name entry and the score table.
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, 0x3A2010, h, 0x1A0C06);
    color(cr, 0x000000, 0.35);
    cairo_set_line_width(cr, 2);
    for (double x = 0; x < w; x += 50) {
        cairo_move_to(cr, x + 1, 0);
        cairo_line_to(cr, x + 1, h);
    }
    cairo_stroke(cr);
    Dice dice(3);
    color(cr, 0x5A3418, 0.35);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 160; ++i) {
        const double x = dice.range(0, w), y = dice.range(0, h);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 3, y + 30, x - 3, y + 60, x, y + 90);
    }
    cairo_stroke(cr);
    roundedRect(cr, 20, 130, 760, 240, 16);  // the score board
    color(cr, 0x000000, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 20, 130, 760, 240, 16);
    color(cr, 0xC89040);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void fethardBack(cairo_t* cr, int w, int h) {
    fethardSky(cr, w, h);
    fethardTown(cr, sharedOpenings(popUpBoxes(fethardSpawns)), false);
}

void fethardFront(cairo_t* cr, int, int) {
    fethardTown(cr, sharedOpenings(popUpBoxes(fethardSpawns)), true);
}

void clonmelBack(cairo_t* cr, int w, int h) {
    clonmelSky(cr, w, h);
    clonmelTown(cr, sharedOpenings(popUpBoxes(clonmelSpawns)), false);
}

void clonmelFront(cairo_t* cr, int, int) {
    // Drawn at (0, 88) on the screen: draw the town 88 rows up; what lies above is the sky's.
    cairo_translate(cr, 0, -88);
    clonmelTown(cr, sharedOpenings(popUpBoxes(clonmelSpawns)), true);
}

void cashelBack(cairo_t* cr, int w, int h) { cashelScene(cr, w, h); }

}  // namespace art
