// The monsters, their guns and white flags, the barrel flash and the explosion.
#include <cmath>

#include "artgen/pictures_parts.h"

namespace art {
namespace {

// Runs `drawFrame` once per cell of a strip, each clipped to its cell with the origin at the
// cell's top-left corner.
template <typename DrawFrame>
void strip(cairo_t* cr, int frames, int cellW, int cellH, DrawFrame drawFrame) {
    for (int f = 0; f < frames; ++f) {
        cairo_save(cr);
        cairo_translate(cr, f * cellW, 0);
        cairo_rectangle(cr, 0, 0, cellW, cellH);
        cairo_clip(cr);
        drawFrame(f);
        cairo_restore(cr);
    }
}

void outlineFill(cairo_t* cr, uint32_t fill, uint32_t line = 0x180808, double width = 2.5) {
    color(cr, fill);
    cairo_fill_preserve(cr);
    color(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void gradientOutline(cairo_t* cr, double y0, uint32_t top, double y1, uint32_t bottom,
                     uint32_t line = 0x180808, double width = 2.5) {
    cairo_path_t* path = cairo_copy_path(cr);
    fillVertical(cr, y0, top, y1, bottom);
    cairo_append_path(cr, path);
    color(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

void eye(cairo_t* cr, double x, double y, double r, double lookX, uint32_t iris) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    outlineFill(cr, 0xFFFBE0, 0x180808, 1.5);
    cairo_arc(cr, x + lookX * r * 0.35, y + r * 0.1, r * 0.5, 0, 2 * M_PI);
    color(cr, iris);
    cairo_fill(cr);
    cairo_arc(cr, x + lookX * r * 0.35, y + r * 0.1, r * 0.22, 0, 2 * M_PI);
    color(cr, 0x000000);
    cairo_fill(cr);
}

void teethFrame(cairo_t* cr, int f) {
    // A green, round-bodied biter with a wide toothy grin: frame 0 jaws open, frame 1 shut. The
    // same face waves the white flag, so it grins rather than snarls; the gun tells the armed.
    const double open = f == 0 ? 1.0 : 0.0;
    ellipse(cr, 51, 58, 46, 44);
    gradientOutline(cr, 14, 0x8ADC50, 102, 0x2E6A18);
    for (int i = 0; i < 5; ++i) {  // spines
        const double x = 22 + i * 14;
        cairo_move_to(cr, x - 6, 20 + std::abs(i - 2) * 4);
        cairo_line_to(cr, x, 4 + std::abs(i - 2) * 5);
        cairo_line_to(cr, x + 6, 20 + std::abs(i - 2) * 4);
        cairo_close_path(cr);
        outlineFill(cr, 0xE8C040, 0x3A2008, 1.5);
    }
    eye(cr, 34, 36, 10, 0.2, 0x6A4010);
    eye(cr, 66, 36, 10, -0.2, 0x6A4010);
    for (double ex : {34.0, 66.0}) {  // brows raised in an arch
        cairo_arc(cr, ex, 34, 14, M_PI * 1.2, M_PI * 1.8);
        color(cr, 0x1A3008);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    // The grin: its corners turn up.
    const double corners = 52, middle = 60, bottom = 66 + 22 * open;
    cairo_move_to(cr, 14, corners);
    cairo_curve_to(cr, 30, middle, 72, middle, 88, corners);
    cairo_curve_to(cr, 78, bottom + 6, 24, bottom + 6, 14, corners);
    cairo_path_t* mouth = cairo_copy_path(cr);
    outlineFill(cr, 0x4A0808);
    cairo_save(cr);
    cairo_append_path(cr, mouth);
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {  // square teeth along both jaws
        const double x = 20 + i * 9;
        roundedRect(cr, x, middle - 10 + std::abs(i - 3) * 1.2, 8, 10, 2);
        if (open > 0) roundedRect(cr, x + 1, bottom - 6 - std::abs(i - 3) * 1.0, 7, 8, 2);
    }
    outlineFill(cr, 0xFFFFF0, 0x402020, 1);
    if (open > 0) {
        ellipse(cr, 51, bottom - 10, 12, 5);
        color(cr, 0xD04060);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_path_destroy(mouth);
    // Stubby hands on the ledge.
    ellipse(cr, 14, 96, 12, 8);
    outlineFill(cr, 0x5AAA30);
    ellipse(cr, 88, 96, 12, 8);
    outlineFill(cr, 0x5AAA30);
}

void evilFrame(cairo_t* cr, int f) {
    // A red horned devil in a black cloak, bobbing and smirking over four frames. He stands left
    // of the cell's middle: his white flag's pole stands at column 63 of his cell, right of his
    // face.
    const double bob = std::sin(f * M_PI / 2) * 3;
    const double cx = 43;
    cairo_move_to(cr, cx - 43, 144);  // cloak
    cairo_curve_to(cr, cx - 40, 90, cx - 28, 70, cx, 70 + bob);
    cairo_curve_to(cr, cx + 30, 70, cx + 52, 90, cx + 56, 144);
    cairo_close_path(cr);
    gradientOutline(cr, 70, 0x3A2440, 144, 0x100810);
    cairo_move_to(cr, cx - 18, 78 + bob);  // collar
    cairo_line_to(cr, cx, 120 + bob);
    cairo_line_to(cr, cx + 18, 78 + bob);
    outlineFill(cr, 0x8A1010, 0x180808, 2);
    for (int side : {-1, 1}) {  // horns
        cairo_move_to(cr, cx + side * 18, 30 + bob);
        cairo_curve_to(cr, cx + side * 34, 20 + bob, cx + side * 40, 6 + bob, cx + side * 34,
                       -2 + bob);
        cairo_curve_to(cr, cx + side * 30, 12 + bob, cx + side * 24, 18 + bob, cx + side * 8,
                       24 + bob);
        cairo_close_path(cr);
        outlineFill(cr, 0xE8E0C8, 0x201008, 2);
    }
    ellipse(cr, cx, 52 + bob, 30, 34);  // head
    gradientOutline(cr, 18 + bob, 0xF05030, 86 + bob, 0x8A1008);
    for (int side : {-1, 1}) {  // pointed ears
        cairo_move_to(cr, cx + side * 26, 44 + bob);
        cairo_line_to(cr, cx + side * 44, 36 + bob);
        cairo_line_to(cr, cx + side * 28, 58 + bob);
        outlineFill(cr, 0xD03820, 0x180808, 2);
    }
    // Yellow eyes under level brows, and a sly closed smile that widens in frames 1 and 2: the
    // same face waves the white flag, so it smiles rather than sneers.
    const double look = f == 3 ? -0.3 : 0.3;
    for (int side : {-1, 1}) {
        eye(cr, cx + side * 11, 47 + bob, 7, look, 0xE0B020);
        cairo_move_to(cr, cx + side * 4, 37 + bob);
        cairo_line_to(cr, cx + side * 18, 36 + bob);
        color(cr, 0x300404);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    const double grin = f == 1 || f == 2 ? 4 : 1;
    cairo_move_to(cr, cx - 16, 63 + bob - grin);
    cairo_curve_to(cr, cx - 8, 71 + bob, cx + 8, 71 + bob, cx + 16, 63 + bob - grin);
    color(cr, 0x300000);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Goatee.
    cairo_move_to(cr, cx - 6, 82 + bob);
    cairo_line_to(cr, cx, 96 + bob);
    cairo_line_to(cr, cx + 6, 82 + bob);
    color(cr, 0x200808);
    cairo_fill(cr);
    // Clawed hands at the sides, rising and falling.
    for (int side : {-1, 1}) {
        const double hy = 112 - side * bob * 2;
        ellipse(cr, cx + side * 38, hy, 10, 9);
        outlineFill(cr, 0xD04028);
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, cx + side * 38 + k * 5, hy - 7);
            cairo_line_to(cr, cx + side * 40 + k * 6, hy - 16);
        }
        color(cr, 0xF0E8D0);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Where the fire monsters' props stand, in the monster's cell: the muzzle of the gun (the barrel's
// middle) and the foot of the flag's pole, as the play screen places them for each facing.
struct FireHands {
    double gunX, gunY, poleX, poleY;
};
constexpr FireHands leftHands = {6, 51, 54.5, 52};
constexpr FireHands rightHands = {67, 51, 26.5, 52};

void fireFrame(cairo_t* cr, int f, int facing) {
    // A living flame with a coal face, facing -1 looks left, +1 right; bright, and edged in dark,
    // so it stands out from the dim doors it comes out of. Its two fists hold the gun and the
    // white flag's pole, whichever it has, so the flag is plainly its own.
    Dice dice(uint32_t(101 + f * 17));
    const double cx = 37.5;
    const struct {
        double scale;
        uint32_t top, bottom;
    } layers[] = {{1.0, 0xFF6A20, 0xE03A08}, {0.78, 0xFFA830, 0xF06010}, {0.52, 0xFFE870, 0xFFA020}};
    for (const auto& layer : layers) {
        const double base = 100, width = 34 * layer.scale;
        cairo_move_to(cr, cx - width, base - 8);
        const int tongues = 5;
        for (int i = 0; i <= tongues; ++i) {
            const double t = double(i) / tongues;
            const double x = cx - width + 2 * width * t;
            const double lean = facing * -6 + dice.range(-5, 5);
            const double tipY = 100 - (40 + 55 * layer.scale * (1 - std::abs(t - 0.5))) -
                                dice.range(0, 12) * layer.scale;
            cairo_line_to(cr, x + lean, std::max(2.0, tipY));
            if (i < tongues) {
                cairo_line_to(cr, x + width / tongues, base - 45 * layer.scale -
                                                           dice.range(0, 10));
            }
        }
        cairo_curve_to(cr, cx + width + 4, base, cx - width - 4, base, cx - width, base - 8);
        cairo_close_path(cr);
        if (layer.scale == 1.0) {
            gradientOutline(cr, 10, layer.top, 100, layer.bottom, 0x3A0C00, 2);
        } else {
            fillVertical(cr, 10, layer.top, 100, layer.bottom);
        }
    }
    // Face, looking the way it faces, between the gun and the flag's pole and below the fists.
    const double fx = cx + facing * 1.5;
    const double blink = f == 6 ? 0.25 : 1.0;
    for (int side : {-1, 1}) {
        ellipse(cr, fx + side * 9, 66, 5, 6 * blink);
        color(cr, 0x200800);
        cairo_fill(cr);
        cairo_arc(cr, fx + side * 9 + facing * 2, 66, 2, 0, 2 * M_PI);
        color(cr, 0xFFFFFF);
        cairo_fill(cr);
    }
    cairo_move_to(cr, fx - 10, 81);
    cairo_curve_to(cr, fx - 4, 87 + (f % 3), fx + 4, 87 + (f % 3), fx + 10, 81);
    color(cr, 0x200800);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A fist at each prop: the flag's pole or the gun stands in it.
    const FireHands& hands = facing < 0 ? leftHands : rightHands;
    for (const auto& [x, y] : {std::pair{hands.gunX, hands.gunY}, std::pair{hands.poleX, hands.poleY}}) {
        ellipse(cr, x, y - 3, 7, 5.5);
        outlineFill(cr, 0xFFC048, 0x3A0C00, 1.8);
    }
}

void walkerLegs(cairo_t* cr, double hipX, double hipY, double stride, double length,
                uint32_t skin) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, hipX + side * 10, hipY);
        cairo_line_to(cr, hipX + side * 10 + side * stride, hipY + length);
        color(cr, 0x180808);
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
        cairo_move_to(cr, hipX + side * 10, hipY);
        cairo_line_to(cr, hipX + side * 10 + side * stride, hipY + length);
        color(cr, skin);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        ellipse(cr, hipX + side * 10 + side * stride + 4, hipY + length + 2, 12, 6);
        outlineFill(cr, 0x3A2410);
    }
}

void axeFrame(cairo_t* cr, int f) {
    // A hulking grey troll carrying an axe; the legs swap over between the two frames.
    const double stride = f == 0 ? 14 : -14;
    const double bob = f == 0 ? 0 : 3;
    walkerLegs(cr, 56, 100, stride, 36, 0x7A8A70);
    ellipse(cr, 56, 78 + bob, 36, 36);  // body with a leather jerkin
    gradientOutline(cr, 42, 0x8A9A80, 114, 0x4A5A40);
    cairo_rectangle(cr, 28, 84 + bob, 56, 10);
    outlineFill(cr, 0x5A3A18, 0x180808, 2);
    ellipse(cr, 56, 34 + bob, 22, 22);  // head
    gradientOutline(cr, 12, 0x9AAA88, 56, 0x5A6A50);
    eye(cr, 48, 30 + bob, 5, 1, 0xC02000);
    eye(cr, 64, 30 + bob, 5, 1, 0xC02000);
    cairo_move_to(cr, 42, 44 + bob);  // tusked jaw
    cairo_line_to(cr, 70, 44 + bob);
    color(cr, 0x180808);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double tx : {46.0, 66.0}) {
        cairo_move_to(cr, tx - 3, 44 + bob);
        cairo_line_to(cr, tx, 36 + bob);
        cairo_line_to(cr, tx + 3, 44 + bob);
        color(cr, 0xFFFFF0);
        cairo_fill(cr);
    }
    // Arm and axe raised over the shoulder, swinging a little with the step.
    const double swing = f == 0 ? 0 : 0.12;
    cairo_save(cr);
    cairo_translate(cr, 86, 70 + bob);
    cairo_rotate(cr, -0.5 + swing);
    cairo_rectangle(cr, -3, -70, 6, 100);  // haft
    outlineFill(cr, 0x8A5A28, 0x180808, 2);
    cairo_move_to(cr, 0, -66);  // blade
    cairo_curve_to(cr, 24, -80, 34, -60, 30, -38);
    cairo_curve_to(cr, 20, -44, 10, -46, 0, -44);
    cairo_close_path(cr);
    gradientOutline(cr, -80, 0xE8ECF0, -38, 0x7A808A);
    cairo_restore(cr);
    ellipse(cr, 86, 72 + bob, 10, 10);  // fist
    outlineFill(cr, 0x7A8A70);
    ellipse(cr, 24, 88 + bob - stride * 0.3, 9, 9);
    outlineFill(cr, 0x7A8A70);
}

void barrelFrame(cairo_t* cr, int f) {
    // The gun's muzzle seen end-on: it swings up, aims and fires in frame 2, swings back.
    const double offsets[6][2] = {{0, 0}, {-2, -3}, {0, 0}, {2, 2}, {1, -2}, {0, -1}};
    const double squash[6] = {1.0, 0.8, 1.0, 0.9, 0.85, 0.95};
    const double cx = 14 + offsets[f][0], cy = 14 + offsets[f][1];
    ellipse(cr, cx, cy, 12 * squash[f], 12);
    cairo_pattern_t* steel = cairo_pattern_create_radial(cx - 4, cy - 4, 1, cx, cy, 12);
    cairo_pattern_add_color_stop_rgb(steel, 0, 0.85, 0.88, 0.92);
    cairo_pattern_add_color_stop_rgb(steel, 1, 0.2, 0.22, 0.26);
    cairo_set_source(cr, steel);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(steel);
    color(cr, 0x101010);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, cx, cy, 5 * squash[f], 5);
    color(cr, f == 2 ? 0xFF8020 : 0x080808);
    cairo_fill(cr);
}

void flagFrame(cairo_t* cr, int f) {
    // A big white cloth with a black edge on a pole held at its foot, waving in four phases. It
    // is drawn up and to the right of its monster. Behind a foreground only the part left of
    // x 54 and below row 32 shows through a single window, so the cloth sits there; and Clonmel's
    // top-right window puts rows above 46 of the flag under the health number, so the whole
    // flag, pole and all, stands below that row.
    cairo_rectangle(cr, 2, 50, 5, 36);
    outlineFill(cr, 0x7A4A20, 0x180808, 1.5);
    cairo_arc(cr, 4.5, 50, 3, 0, 2 * M_PI);
    outlineFill(cr, 0xF8D040, 0x302010, 1.5);
    const double phase = f * M_PI / 2;
    const double top = 50, height = 33, length = 46;
    auto wave = [phase](int i) { return 2 * std::sin(phase + i * 0.6) * i / 10.0; };
    const double left = 7;
    cairo_move_to(cr, left, top);
    for (int i = 1; i <= 10; ++i) cairo_line_to(cr, left + length * i / 10.0, top + wave(i));
    for (int i = 10; i >= 0; --i) {
        cairo_line_to(cr, left + length * i / 10.0, top + height + wave(i));
    }
    cairo_close_path(cr);
    gradientOutline(cr, top, 0xFFFFFF, top + height, 0xECF0F8, 0x101018, 2.5);
    for (int i = 1; i < 3; ++i) {  // folds
        const double x = left + length * i / 3.0;
        const double dy = wave(int(i * 3.3));
        cairo_move_to(cr, x, top + 5 + dy);
        cairo_line_to(cr, x, top + height - 5 + dy);
    }
    color(cr, 0xC8D0DC);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void explosionFrame(cairo_t* cr, int f) {
    // A hit must show at once: frame 0 is a white-hot flash nearly the size of the cell, frames
    // 1..7 a full fireball cooling from yellow to red, then smoke that thins out and drifts up.
    Dice dice(uint32_t(900 + f));
    const double grow = std::min(1.0, 0.8 + 0.07 * f);
    const double fade = f < 8 ? 0 : (f - 8) / 12.0;
    const int puffs = f < 8 ? 16 : int(14 * (1 - fade)) + 2;
    if (f < 6) {  // the billowing body of the fireball, shrinking as the puffs take over
        const double size = 1 - 0.08 * f;
        ellipse(cr, 45, 22, 30 * size, 12 * size);
        for (int k = 0; k < 12; ++k) {
            const double a = k * M_PI / 6 + f * 0.4;
            cairo_new_sub_path(cr);
            cairo_arc(cr, 45 + std::cos(a) * 29 * size, 22 + std::sin(a) * 10 * size,
                      (9 + 2 * (k % 3)) * size, 0, 2 * M_PI);
        }
        color(cr, f == 0 ? 0xFFC040 : 0xF06018);
        cairo_fill(cr);
    }
    for (int i = 0; i < puffs; ++i) {
        const double a = dice.range(0, 2 * M_PI), d = dice.range(0, 1);
        const double x = 45 + std::cos(a) * d * 32 * grow;
        const double y = 22 + std::sin(a) * d * 13 * grow - fade * 8;
        const double r = (7 + dice.range(0, 7)) * grow * (1 - 0.5 * fade);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        if (f == 0) {
            color(cr, d < 0.6 ? 0xFFFFF0 : 0xFFE070);
        } else if (f < 8) {
            const double hot = 0.45 - 0.04 * f;
            color(cr, d < hot ? 0xFFF0A0 : d < hot + 0.3 ? 0xFFA020 : 0xE04010);
        } else {
            const uint32_t grey = uint32_t(0x70 - 0x30 * fade);
            const uint32_t warm = f < 11 && d < 0.4 ? 0xFF8020 : (grey << 16) | (grey << 8) | grey;
            color(cr, warm);
        }
        cairo_fill(cr);
    }
}

void apeBody(cairo_t* cr) {
    // A brown ape in mid-stride, knuckles down.
    ellipse(cr, 46, 60, 34, 30);
    gradientOutline(cr, 30, 0x8A5A30, 90, 0x4A2A10);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 46 + side * 24, 52);
        cairo_line_to(cr, 46 + side * 36, 92);
        color(cr, 0x180808);
        cairo_set_line_width(cr, 17);
        cairo_stroke(cr);
        cairo_move_to(cr, 46 + side * 24, 52);
        cairo_line_to(cr, 46 + side * 36, 92);
        color(cr, 0x6A4020);
        cairo_set_line_width(cr, 13);
        cairo_stroke(cr);
        ellipse(cr, 46 + side * 36, 96, 9, 6);
        outlineFill(cr, 0x3A2010);
        ellipse(cr, 46 + side * 14, 98, 10, 5);
        outlineFill(cr, 0x3A2010);
    }
    ellipse(cr, 46, 30, 22, 22);  // head
    gradientOutline(cr, 8, 0x8A5A30, 52, 0x5A3418);
    ellipse(cr, 46, 38, 15, 11);  // muzzle
    outlineFill(cr, 0xD0A070, 0x3A2010, 1.5);
    eye(cr, 38, 24, 5, 0, 0x602000);
    eye(cr, 54, 24, 5, 0, 0x602000);
    cairo_move_to(cr, 32, 17);
    cairo_line_to(cr, 60, 17);
    color(cr, 0x2A1408);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 38, 43);
    cairo_curve_to(cr, 42, 40, 50, 40, 54, 43);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 40, 42, 12, 4);
    color(cr, 0xFFFFF0);
    cairo_fill(cr);
}

void squirrelBody(cairo_t* cr) {
    // A flying squirrel gliding with its skin spread between the legs, bushy tail behind.
    cairo_move_to(cr, 6, 40);
    cairo_curve_to(cr, 30, 20, 86, 20, 112, 40);
    cairo_curve_to(cr, 104, 56, 104, 66, 108, 78);
    cairo_curve_to(cr, 80, 68, 36, 68, 10, 78);
    cairo_curve_to(cr, 14, 66, 14, 54, 6, 40);
    cairo_close_path(cr);
    gradientOutline(cr, 20, 0xC89060, 80, 0x7A4A20);
    cairo_move_to(cr, 58, 70);  // tail
    cairo_curve_to(cr, 40, 84, 60, 96, 80, 92);
    cairo_curve_to(cr, 72, 86, 66, 80, 70, 70);
    outlineFill(cr, 0xA06A38);
    ellipse(cr, 58, 46, 18, 22);  // body
    gradientOutline(cr, 24, 0xE8C8A0, 68, 0xB08050);
    ellipse(cr, 58, 22, 15, 13);  // head
    gradientOutline(cr, 9, 0xC89060, 35, 0x8A5A30);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 58 + side * 8, 12);
        cairo_line_to(cr, 58 + side * 14, 2);
        cairo_line_to(cr, 58 + side * 15, 14);
        outlineFill(cr, 0xA06A38, 0x180808, 1.5);
    }
    eye(cr, 52, 20, 5, 0, 0x200800);
    eye(cr, 64, 20, 5, 0, 0x200800);
    cairo_move_to(cr, 54, 30);  // buck teeth in a snarl
    cairo_line_to(cr, 62, 30);
    color(cr, 0x200808);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 55, 30, 6, 5);
    outlineFill(cr, 0xFFFFF0, 0x200808, 1);
    for (double px : {10.0, 108.0}) {  // claws at the corners of the skin
        ellipse(cr, px, 40, 5, 4);
        outlineFill(cr, 0x5A3418);
        ellipse(cr, px, 78, 5, 4);
        outlineFill(cr, 0x5A3418);
    }
}

}  // namespace

void teethMonster(cairo_t* cr, int, int h) {
    strip(cr, 2, 102, h, [cr](int f) { teethFrame(cr, f); });
}
void evil(cairo_t* cr, int, int h) {
    strip(cr, 4, 121, h, [cr](int f) { evilFrame(cr, f); });
}
void fireMonsterL(cairo_t* cr, int, int h) {
    strip(cr, 10, 75, h, [cr](int f) { fireFrame(cr, f, -1); });
}
void fireMonsterR(cairo_t* cr, int, int h) {
    strip(cr, 10, 75, h, [cr](int f) { fireFrame(cr, f, 1); });
}
void axeMonster(cairo_t* cr, int, int h) {
    strip(cr, 2, 120, h, [cr](int f) { axeFrame(cr, f); });
}
void ape(cairo_t* cr, int, int) { apeBody(cr); }
void flyingSquirrel(cairo_t* cr, int, int) { squirrelBody(cr); }
void barrel(cairo_t* cr, int, int h) {
    strip(cr, 6, 28, h, [cr](int f) { barrelFrame(cr, f); });
}
void barrelFire(cairo_t* cr, int, int h) {
    strip(cr, 2, 17, h, [cr](int f) {
        const double cx = 8.5, cy = 8;
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4 + f * M_PI / 8;
            const double r = (i % 2 == 0 ? 8 : 5) - f;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + r * std::cos(a - 0.3), cy + r * std::sin(a - 0.3));
            cairo_line_to(cr, cx + r * std::cos(a + 0.3), cy + r * std::sin(a + 0.3));
            cairo_close_path(cr);
        }
        color(cr, 0xFF8010);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 4 - f, 0, 2 * M_PI);
        color(cr, 0xFFF8C0);
        cairo_fill(cr);
    });
}
void peaceFlag(cairo_t* cr, int, int h) {
    strip(cr, 4, 86, h, [cr](int f) { flagFrame(cr, f); });
}
void explosion(cairo_t* cr, int, int h) {
    strip(cr, 20, 90, h, [cr](int f) { explosionFrame(cr, f); });
}

}  // namespace art
