// Emblems, the poster, the medals and the player's own things: gun, flash, shell, sights.
#include <cmath>
#include <iterator>

#include "artgen/pictures_parts.h"

namespace art {
namespace {

// Draws the emblems, poster, medals and player graphics as layered vector shapes on a cairo
// context supplied by the caller. The routines build a path, set a colour or gradient and then
// fill or stroke it, so later shapes cover earlier ones and statement order is picture order. The
// star outline built here serves the medals, the badge and the gun flash, while the three medals
// share one routine and the full health bar is painted over the empty one. Context state carries
// over from step to step, so changes of clip or transform sit between a save and a restore.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    // Leaves no current point, so the first line_to in the loop acts as a move_to and no stray
    // line joins the star to an earlier shape.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Begins straight up and turns clockwise by half a point per step. With 5 points that is
        // 36 degrees: i = 0 is an outer tip at -90 degrees, i = 1 an inner corner at -54.
        const double a = -M_PI / 2 + i * M_PI / points;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// The dark colour makes the rim, the edge of the gradient and the faint star; the light one makes
// the body of the gradient and the lower part of the number. Width only centres the medal, as its
// size is fixed: the disc spans rows 36 to 120.
void medal(cairo_t* cr, int w, uint32_t light, uint32_t dark, const char* number) {
    // Ribbon, then the disc with a star and the rank on it. The score screen draws the medal in
    // its top right corner, so the disc ends well above the score table's frame at row 130.
    const double cx = w / 2.0, cy = 78, r = 42;
    // The blue left band is drawn first and the red right one overlaps it by 4 units at the
    // bottom. Both end at row 56, 20 below the top of the disc, so the disc drawn next hides their
    // cut ends.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * 8, 0);
        cairo_line_to(cr, cx + side * 36, 0);
        cairo_line_to(cr, cx + side * 16, cy - r + 20);
        cairo_line_to(cr, cx - side * 2, cy - r + 20);
        cairo_close_path(cr);
        color(cr, side < 0 ? 0x2040A0 : 0xB02020);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    color(cr, dark);
    cairo_fill(cr);
    // The small inner circle sits up and to the left of the centre, which puts the highlight
    // there. The outer circle is 4 smaller than the disc, leaving a dark rim of that width.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 13, cy - 13, 3, cx, cy, r - 4);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.95);
    // Cairo wants channels from 0 to 1, so each byte is shifted out and divided by 255: 0xF8C830
    // gives about 0.97, 0.78 and 0.19.
    cairo_pattern_add_color_stop_rgb(p, 0.35, ((light >> 16) & 0xFF) / 255.0,
                                     ((light >> 8) & 0xFF) / 255.0, (light & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((dark >> 16) & 0xFF) / 255.0,
                                     ((dark >> 8) & 0xFF) / 255.0, (dark & 0xFF) / 255.0);
    cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this gives up just the one from the
    // create call.
    cairo_pattern_destroy(p);
    star(cr, cx, cy, r * 0.76, r * 0.32, 5);
    color(cr, dark, 0.55);
    cairo_fill(cr);
    TextStyle style;
    style.top = 0xFFFFFF;
    style.bottom = light;
    style.outline = 0x201000;
    style.shadow = false;
    textInBox(cr, number, cx - 17, cy - 19, 34, 38, style);
}

}  // namespace

void wrenkaltLogo(cairo_t* cr, int w, int h) {
    // A wren on a branch inside a ring, the maker's name below.
    const double cx = w / 2.0, cy = 40;
    cairo_arc(cr, cx, cy, 37, 0, 2 * M_PI);
    fillVertical(cr, 3, 0xF8D890, 77, 0xB87830);
    // The gradient fill used up the circle's path, so it is built again for the outline.
    cairo_arc(cr, cx, cy, 37, 0, 2 * M_PI);
    color(cr, 0x3A2008);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 30, cy + 20);
    cairo_curve_to(cr, cx - 10, cy + 14, cx + 10, cy + 18, cx + 32, cy + 10);
    color(cr, 0x4A2A10);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Body, head and tail are gathered in one path and filled together below, giving a single
    // silhouette without seams.
    ellipse(cr, cx - 2, cy + 2, 17, 13);  // body
    cairo_arc(cr, cx + 12, cy - 10, 9, 0, 2 * M_PI);  // head
    cairo_move_to(cr, cx - 14, cy - 2);
    cairo_line_to(cr, cx - 26, cy - 24);
    cairo_line_to(cr, cx - 18, cy - 24);
    cairo_close_path(cr);  // the cocked tail of a wren
    color(cr, 0x5A3010);
    cairo_fill(cr);
    cairo_move_to(cr, cx + 20, cy - 12);
    cairo_line_to(cr, cx + 30, cy - 9);
    cairo_line_to(cr, cx + 20, cy - 7);
    color(cr, 0xE0A020);
    cairo_fill(cr);
    cairo_arc(cr, cx + 14, cy - 12, 2, 0, 2 * M_PI);
    color(cr, 0xFFFFFF);
    cairo_fill(cr);
    TextStyle style;
    style.outlineWidth = 3;
    style.shadow = false;
    // The ring ends at row 77 and its outline adds 1.5, so a text box starting at row 80 clears it
    // and takes the rest of the height.
    textInBox(cr, "WRENKALT", 2, 80, w - 4, h - 80, style);
}

void badge(cairo_t* cr, int w, int h) {
    // A tin star.
    const double cx = w / 2.0, cy = h / 2.0;
    // A dark star 3 units larger lies under the gold one and shows as its outline.
    star(cr, cx, cy, 32, 15, 6);
    color(cr, 0x3A2A08);
    cairo_fill(cr);
    star(cr, cx, cy, 29, 13, 6);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 8, cy - 8, 2, cx, cy, 30);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.98, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.55, 0.15);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 6; ++i) {
        // These are the angles of the star's outer tips, two of its half steps at a time. Balls of
        // radius 3 centred 29 out reach 32, level with the tips of the dark star; changing the
        // star's size means changing these too.
        const double a = -M_PI / 2 + i * M_PI / 3;
        cairo_arc(cr, cx + 29 * std::cos(a), cy + 29 * std::sin(a), 3, 0, 2 * M_PI);
        color(cr, 0xF8E8A0);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 10, 0, 2 * M_PI);
    color(cr, 0x8A6010);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The height goes unused in all three, since the medal is laid out from the top edge in fixed
// units.
void goldMedal(cairo_t* cr, int w, int) { medal(cr, w, 0xF8C830, 0x8A5A08, "1"); }
void silverMedal(cairo_t* cr, int w, int) { medal(cr, w, 0xD8DCE4, 0x606878, "2"); }
void bronzeMedal(cairo_t* cr, int w, int) { medal(cr, w, 0xD8894A, 0x6A3010, "3"); }

void wanted(cairo_t* cr, int w, int h) {
    // The poster: torn paper, the headline, the face in (103, 168)-(254, 356), the reward.
    Dice dice(7);
    cairo_move_to(cr, 6, 4);
    // The four loops go clockwise round the sheet, and each moves its points inward by a random 0
    // to 5 for the torn look. Their order and directions matter: reversing one would make the
    // outline cross itself.
    for (double x = 6; x < w - 6; x += 12) cairo_line_to(cr, x, 4 + dice.range(0, 5));
    for (double y = 4; y < h - 6; y += 14) cairo_line_to(cr, w - 4 - dice.range(0, 5), y);
    for (double x = w - 6; x > 6; x -= 12) cairo_line_to(cr, x, h - 4 - dice.range(0, 5));
    for (double y = h - 6; y > 6; y -= 14) cairo_line_to(cr, 4 + dice.range(0, 5), y);
    cairo_close_path(cr);
    fillVertical(cr, 0, 0xF2DCA8, h, 0xD0A868);
    for (int i = 0; i < 40; ++i) {
        ellipse(cr, dice.range(20, w - 20), dice.range(20, h - 20), dice.range(3, 14),
                dice.range(2, 8));
        // At 8 percent opacity a single stain barely shows, but overlapping ones add up to darker
        // patches.
        color(cr, 0x8A5A20, 0.08);
        cairo_fill(cr);
    }
    TextStyle ink;
    ink.font = "DejaVu Serif Condensed Bold";
    ink.top = 0x3A1A08;
    ink.bottom = 0x200800;
    ink.outline = 0x200800;
    ink.outlineWidth = 1;
    ink.shadow = false;
    textInBox(cr, "WANTED", 24, 30, w - 48, 84, ink);
    textInBox(cr, "DEAD OR ALIVE", 60, 122, w - 120, 32, ink);

    // The face: a horned outlaw with a black hat and a grin.
    const double fx = 103, fy = 168, fw = 151, fh = 188;
    cairo_rectangle(cr, fx, fy, fw, fh);
    fillVertical(cr, fy, 0xE8D0A0, fy + fh, 0xC8A878);
    cairo_rectangle(cr, fx, fy, fw, fh);
    color(cr, 0x3A1A08);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double cx = fx + fw / 2;
    // Half of the 4-wide frame line lies inside the panel, so the clip is inset by 2 and the
    // portrait cannot paint over the frame. The restore after the moustache lifts the clip;
    // without it the reward text below the panel would not appear.
    cairo_save(cr);
    cairo_rectangle(cr, fx + 2, fy + 2, fw - 4, fh - 4);
    cairo_clip(cr);
    // Shoulders and neck.
    ellipse(cr, cx, fy + fh + 10, 70, 44);
    // The shoulders are centred at y 366, below the panel, so the clip leaves just their upper
    // curve from row 322 down.
    color(cr, 0x5A3A2A);
    cairo_fill(cr);
    ellipse(cr, cx, fy + 118, 44, 52);  // head
    fillVertical(cr, fy + 60, 0x8AB060, fy + 170, 0x4A7A30);
    // The horns come after the head and before the hat, so the hat covers their roots. Multiplying
    // x offsets by the side mirrors one shape to both sides.
    for (int side : {-1, 1}) {  // horns
        cairo_move_to(cr, cx + side * 30, fy + 72);
        cairo_curve_to(cr, cx + side * 52, fy + 60, cx + side * 62, fy + 40, cx + side * 58,
                       fy + 20);
        cairo_curve_to(cr, cx + side * 50, fy + 42, cx + side * 40, fy + 52, cx + side * 18,
                       fy + 62);
        cairo_close_path(cr);
        color(cr, 0xF0E8D0);
        cairo_fill_preserve(cr);
        color(cr, 0x3A2A18);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Hat.
    ellipse(cr, cx, fy + 74, 62, 11);
    color(cr, 0x201410);
    cairo_fill(cr);
    // The crown needs no colour call because the brim's colour is still the current source.
    roundedRect(cr, cx - 34, fy + 26, 68, 50, 10);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 34, fy + 60, 68, 8);
    color(cr, 0x8A2010);
    cairo_fill(cr);
    // Eyes under heavy brows.
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * 17, fy + 104, 10, 8);
        color(cr, 0xFFF8C0);
        cairo_fill(cr);
        // The pupils sit 2 units nearer the nose than the whites, giving a slight squint.
        cairo_arc(cr, cx + side * 15, fy + 105, 4, 0, 2 * M_PI);
        color(cr, 0xA01000);
        cairo_fill(cr);
        // The inner end of each brow is 8 units lower than the outer end, which makes the scowl.
        cairo_move_to(cr, cx + side * 5, fy + 98);
        cairo_line_to(cr, cx + side * 30, fy + 90);
        color(cr, 0x1A2A08);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // Nose, then the grin with teeth and a drooping moustache.
    ellipse(cr, cx, fy + 122, 7, 9);
    color(cr, 0x3A6A20);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 26, fy + 142);
    cairo_curve_to(cr, cx - 10, fy + 160, cx + 10, fy + 160, cx + 26, fy + 142);
    cairo_close_path(cr);
    color(cr, 0x3A0808);
    cairo_fill(cr);
    for (int i = -2; i <= 2; ++i) {
        // Each tooth is an open path of three points; filling closes it implicitly. Steps of 9 put
        // the tips at -18, -9, 0, 9 and 18 from the centre.
        cairo_move_to(cr, cx + i * 9 - 3, fy + 144);
        cairo_line_to(cr, cx + i * 9, fy + 152);
        cairo_line_to(cr, cx + i * 9 + 3, fy + 144);
        color(cr, 0xFFFFF0);
        cairo_fill(cr);
    }
    // One closed outline: from the top centre to the left tip, back along the lower edge, out to
    // the right tip and home.
    cairo_move_to(cr, cx, fy + 134);
    cairo_curve_to(cr, cx - 20, fy + 128, cx - 34, fy + 140, cx - 36, fy + 156);
    cairo_curve_to(cr, cx - 26, fy + 144, cx - 12, fy + 142, cx, fy + 140);
    cairo_curve_to(cr, cx + 12, fy + 142, cx + 26, fy + 144, cx + 36, fy + 156);
    cairo_curve_to(cr, cx + 34, fy + 140, cx + 20, fy + 128, cx, fy + 134);
    color(cr, 0x201008);
    cairo_fill(cr);
    cairo_restore(cr);

    textInBox(cr, "REWARD", 70, 372, w - 140, 44, ink);
    textInBox(cr, "5000 GOLD", 50, 420, w - 100, 50, ink);
    // The style object is shared by all the poster's text, so this font change must come after the
    // lines set in serif.
    ink.font = "DejaVu Sans Condensed Bold";
    textInBox(cr, "for the leader of the monster gang", 40, 478, w - 80, 20, ink);
}

void gun(cairo_t* cr, int w, int h) {
    // A revolver seen from behind the shooter's right hand, pointing up and left.
    cairo_save(cr);
    // From here the gun is drawn upright around its own origin, with the barrel towards negative
    // y. The move comes before the turn of about 35 degrees anticlockwise, so the gun turns about
    // this point and not the picture's corner.
    cairo_translate(cr, w * 0.58, h * 0.62);
    cairo_rotate(cr, -0.62);
    // Barrel.
    roundedRect(cr, -10, -98, 20, 70, 4);
    fillVertical(cr, -98, 0x8890A0, -28, 0x303440);
    cairo_rectangle(cr, -4, -106, 8, 10);  // front sight
    color(cr, 0x202428);
    cairo_fill(cr);
    cairo_arc(cr, 0, -97, 5, 0, 2 * M_PI);
    color(cr, 0x101010);
    cairo_fill(cr);
    // Cylinder.
    roundedRect(cr, -20, -40, 40, 34, 8);
    // The gradient runs across the cylinder to make it look round, brightest at x = -4. It is set
    // under the gun's transform and so tilts with it.
    cairo_pattern_t* steel = cairo_pattern_create_linear(-20, 0, 20, 0);
    cairo_pattern_add_color_stop_rgb(steel, 0, 0.25, 0.27, 0.32);
    cairo_pattern_add_color_stop_rgb(steel, 0.4, 0.75, 0.78, 0.85);
    cairo_pattern_add_color_stop_rgb(steel, 1, 0.2, 0.22, 0.26);
    cairo_set_source(cr, steel);
    cairo_fill(cr);
    cairo_pattern_destroy(steel);
    for (double x : {-10.0, 0.0, 10.0}) {
        cairo_move_to(cr, x, -38);
        cairo_line_to(cr, x, -8);
    }
    color(cr, 0x202020, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Frame and hammer.
    roundedRect(cr, -16, -10, 32, 22, 5);
    fillVertical(cr, -10, 0x5A6068, 12, 0x24282C);
    cairo_move_to(cr, -5, 8);
    cairo_line_to(cr, 5, 8);
    cairo_line_to(cr, 3, 22);
    cairo_line_to(cr, -3, 22);
    color(cr, 0x303438);
    cairo_fill(cr);
    // Wooden grip held in a gloved hand.
    cairo_move_to(cr, -16, 8);
    cairo_curve_to(cr, -22, 40, -18, 70, -4, 90);
    cairo_line_to(cr, 22, 80);
    cairo_curve_to(cr, 16, 60, 16, 30, 16, 8);
    cairo_close_path(cr);
    fillVertical(cr, 8, 0x8A4A20, 90, 0x4A2008);
    ellipse(cr, 4, 52, 30, 26);
    fillVertical(cr, 26, 0x9A6A40, 78, 0x5A3818);
    // Four fingers, each 3 right of and 10 below the last. They are 12 tall, so each overlaps the
    // one before by 2.
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, -18 + i * 3, 36 + i * 10, 9, 6);
        color(cr, 0x7A5230);
        cairo_fill_preserve(cr);
        color(cr, 0x3A2410);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Sleeve leaving the picture at the lower right.
    cairo_move_to(cr, -20, 70);
    cairo_line_to(cr, 36, 62);
    cairo_line_to(cr, 60, 140);
    cairo_line_to(cr, -10, 150);
    cairo_close_path(cr);
    fillVertical(cr, 60, 0x6A3A28, 150, 0x2A1208);
    cairo_restore(cr);
}

void gunFire(cairo_t* cr, int w, int h) {
    // A star-shaped flash, white at the heart.
    const double cx = w / 2.0, cy = h / 2.0;
    // Both stars have eight points at the same angles, so the yellow tips lie inside the orange
    // ones and leave an orange border.
    star(cr, cx, cy, 16, 6, 8);
    color(cr, 0xFF6A00);
    cairo_fill(cr);
    star(cr, cx, cy, 11, 5, 8);
    color(cr, 0xFFD040);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI);
    color(cr, 0xFFFFE0);
    cairo_fill(cr);
}

void bullet(cairo_t* cr, int, int h) {
    // A brass case tumbling: lying, on end, lying the other way.
    const double angles[] = {0.3, 1.7, 3.4};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // The frames are 12 wide, with centres at x = 6, 18 and 30. The save and restore keep one
        // frame's move and turn from adding to the next.
        cairo_translate(cr, 12.0 * i + 6, h / 2.0);
        cairo_rotate(cr, angles[i]);
        cairo_rectangle(cr, -5, -2.5, 9, 5);
        fillVertical(cr, -2.5, 0xFFE080, 2.5, 0xA06A10);
        cairo_rectangle(cr, 4, -3, 1.5, 6);
        color(cr, 0x805010);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void mousePtr(cairo_t* cr, int w, int h) {
    // A white ring and centre mark, each outlined in black, set pixel by pixel: on a dark window
    // the white shows, on sky, flames and pale walls the black does.
    static const char* const rows[] = {
        "....kkkkkkkk....",
        "...kkwwwwwwkk...",
        "..kkwwwwwwwwkk..",
        ".kkwwkkkkkkwwkk.",
        ".kwwkk....kkwwk.",
        "kkwwk.kkkk.kwwkk",
        "kwwkk.kwwk.kkwwk",
        "kwwk..kwwk..kwwk",
        "kwwkk.kwwk.kkwwk",
        "kkwwk.kkkk.kwwkk",
        ".kwwkk....kkwwk.",
        ".kkwwkkkkkkwwkk.",
        "..kkwwwwwwwwkk..",
        "...kkwwwwwwkk...",
        "....kkkkkkkk....",
    };
    // Both the picture's size and the pattern limit the loops: a smaller picture crops the
    // pattern, a larger one keeps its extra area untouched. A row ends at its string terminator.
    for (int y = 0; y < h && y < int(std::size(rows)); ++y) {
        for (int x = 0; x < w && rows[y][x]; ++x) {
            if (rows[y][x] == '.') continue;
            cairo_rectangle(cr, x, y, 1, 1);
            color(cr, rows[y][x] == 'w' ? 0xFFFFFF : 0x000000);
            cairo_fill(cr);
        }
    }
}

void lifeIndicator(cairo_t* cr, int w, int h) {
    // A red heart with a shine.
    const double cx = w / 2.0;
    cairo_move_to(cr, cx, h - 6);
    // Two mirrored curves join the bottom tip to the notch at row 16. Just the tip follows the
    // height, so a taller picture stretches the lower part.
    cairo_curve_to(cr, cx - 40, 34, cx - 26, -2, cx, 16);
    cairo_curve_to(cr, cx + 26, -2, cx + 40, 34, cx, h - 6);
    cairo_close_path(cr);
    cairo_path_t* heart = cairo_copy_path(cr);
    color(cr, 0x2A0404);
    cairo_set_line_width(cr, 4);
    // The path is kept for the gradient fill, which covers the inner half of the 4-wide line and
    // leaves a dark edge of 2.
    cairo_stroke_preserve(cr);
    fillVertical(cr, 6, 0xFF5050, h - 6, 0x900808);
    ellipse(cr, cx - 12, 20, 6, 4);
    color(cr, 0xFFD0D0);
    cairo_fill(cr);
    cairo_path_destroy(heart);
}

// The health gauge: the play screen shows the full bar's columns 4..8 from row 3 + b down to
// row 37 inside the empty one, b growing as health falls. The tube's frame gives the narrow bar
// body; the fill's colour runs from green at the top, which only full health shows, through
// yellow to red at the bottom, which is all that is left at low health.
void healthBarEmpty(cairo_t* cr, int w, int h) {
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 6);
    color(cr, 0x1A0C06);
    cairo_fill_preserve(cr);
    color(cr, 0x0A0402);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, 1.75, 1.75, w - 3.5, h - 3.5, 5);
    fillVertical(cr, 0, 0xFFE8A0, h, 0xB07028);
    cairo_rectangle(cr, 3, 2, 7, 37);
    color(cr, 0x120604);
    cairo_fill(cr);
    for (double quarter : {0.25, 0.5, 0.75}) {  // ticks on the rim
        const double y = 3 + 35 * quarter;
        cairo_rectangle(cr, 1, y - 0.5, 2, 1);
        cairo_rectangle(cr, 10, y - 0.5, 2, 1);
    }
    color(cr, 0x3A2008);
    cairo_fill(cr);
}

void healthBarFull(cairo_t* cr, int w, int h) {
    healthBarEmpty(cr, w, h);
    cairo_rectangle(cr, 4, 3, 5, 35);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 3, 0, 38);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.95, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.98, 0.88, 0.20);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.15, 0.10);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 5, 3, 1, 35);  // the glass's shine and shade
    color(cr, 0xFFFFFF, 0.35);
    cairo_fill(cr);
    cairo_rectangle(cr, 8, 3, 1, 35);
    color(cr, 0x000000, 0.25);
    cairo_fill(cr);
}

}  // namespace art
