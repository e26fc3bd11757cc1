// Lettering: the glyph strips of the bitmap text, the menu captions, banners and pages.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "artgen/pictures_parts.h"

namespace art {
namespace {

constexpr const char* glyphFont = "DejaVu Sans Condensed Bold";

struct GlyphStyle {
    uint32_t top, bottom, outline;
};
constexpr GlyphStyle brightGlyphs = {0xFFF6D0, 0xF2B84A, 0x2A1406};
constexpr GlyphStyle darkGlyphs = {0x9C8A62, 0x7A5A26, 0x1E1008};

// One glyph, its baseline at `baseline`, its ink (outline included) centred in the span
// x .. x + room and narrowed when it would not fit: text is set 22 pixels apart.
void glyph(cairo_t* cr, char ch, double x, double room, double baseline, double size,
           const GlyphStyle& style, double gradientTop, double gradientBottom) {
    const double outline = 2.4;
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(glyphFont);
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    const char text[2] = {ch, 0};
    pango_layout_set_text(layout, text, 1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double inkX = double(ink.x) / PANGO_SCALE, inkW = double(ink.width) / PANGO_SCALE;
    const double layoutBaseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    const double sx = std::min(1.0, (room - outline) / inkW);
    const double left = x + (room - inkW * sx) / 2;

    cairo_save(cr);
    cairo_translate(cr, left - inkX * sx, baseline - layoutBaseline);
    cairo_scale(cr, sx, 1.0);
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, layout);
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    color(cr, style.outline);
    cairo_set_line_width(cr, outline);
    cairo_stroke_preserve(cr);
    fillVertical(cr, gradientTop, style.top, gradientBottom, style.bottom);
    g_object_unref(layout);
}

// 'A'..'Z' then 'a'..'z' in cells of 31 x 40; capitals stand from row 4 to the baseline at
// row 30, where the digits of a line stand too.
void letterStrip(cairo_t* cr, const GlyphStyle& style) {
    for (int i = 0; i < 52; ++i) {
        const char ch = char(i < 26 ? 'A' + i : 'a' + i - 26);
        glyph(cr, ch, 31.0 * i, 21, 30, 32, style, 5, 30);
    }
}

// A caption drawn twice side by side: normal on the left, lit up on the right. The normal
// text keeps `margin` pixels from the cell's sides.
void caption(cairo_t* cr, int w, int h, const char* text, double margin = 0) {
    TextStyle normal;
    normal.top = 0xF8EAC0;
    normal.bottom = 0xC8924A;
    normal.outlineWidth = 3;
    TextStyle lit = normal;
    lit.top = 0xFFFFB0;
    lit.bottom = 0xFF7A10;
    lit.outline = 0x5A0E00;
    const int cell = w / 2;
    textInBox(cr, text, margin, 0, cell - 2 * margin, h, normal);
    // The hovered cell sits on a lit plaque.
    roundedRect(cr, cell + 1.5, 1.5, cell - 3, h - 3, h / 3.0);
    fillVertical(cr, 0, 0x8A2A0A, h, 0x3A0A02);
    roundedRect(cr, cell + 1.5, 1.5, cell - 3, h - 3, h / 3.0);
    color(cr, 0xFFC040);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    textInBox(cr, text, cell + h / 4.0, 2, cell - h / 2.0, h - 4, lit);
}

TextStyle bannerStyle(uint32_t top, uint32_t bottom) {
    TextStyle style;
    style.top = top;
    style.bottom = bottom;
    style.outline = 0x200800;
    style.outlineWidth = 4;
    return style;
}

// A banner: a ribbon-like wooden board with its words burnt in.
void board(cairo_t* cr, int w, int h, uint32_t wood) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 10);
    fillVertical(cr, 0, wood, h, 0x301808);
    roundedRect(cr, 2, 2, w - 4, h - 4, 10);
    color(cr, 0xE8C070);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double nx : {10.0, w - 10.0}) {
        for (double ny : {10.0, h - 10.0}) {
            cairo_arc(cr, nx, ny, 2.5, 0, 2 * M_PI);
            color(cr, 0xF0D890);
            cairo_fill(cr);
        }
    }
}

void townName(cairo_t* cr, int w, int h, const char* text, uint32_t top, uint32_t bottom) {
    TextStyle style = bannerStyle(top, bottom);
    style.font = "DejaVu Serif Condensed Bold";
    style.outlineWidth = 5;
    textInBox(cr, text, 0, 0, w, h, style);
}

}  // namespace

void brightLetters(cairo_t* cr, int, int) { letterStrip(cr, brightGlyphs); }
void darkLetters(cairo_t* cr, int, int) { letterStrip(cr, darkGlyphs); }

void digits(cairo_t* cr, int, int) {
    for (int i = 0; i < 10; ++i) {
        glyph(cr, char('0' + i), 16.0 * i, 16, 24.6, 31, brightGlyphs, 1, 25);
    }
}

void blinker(cairo_t* cr, int, int h) {
    // Frame 0: the caret and dash bar; frame 1 stays empty so the caret blinks.
    roundedRect(cr, 2, 2, 24, h - 4, 2);
    color(cr, brightGlyphs.outline);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke_preserve(cr);
    fillVertical(cr, 2, brightGlyphs.top, h - 2, brightGlyphs.bottom);
}

void colon(cairo_t* cr, int, int) {
    for (double y : {9.0, 20.0}) {
        cairo_arc(cr, 5, y, 3, 0, 2 * M_PI);
        color(cr, brightGlyphs.outline);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke_preserve(cr);
        color(cr, brightGlyphs.bottom);
        cairo_fill(cr);
    }
}

void captionStart(cairo_t* cr, int w, int h) { caption(cr, w, h, "Start"); }
void captionHelp(cairo_t* cr, int w, int h) { caption(cr, w, h, "Help"); }
void captionHighScores(cairo_t* cr, int w, int h) { caption(cr, w, h, "High Scores"); }
void captionMusic(cairo_t* cr, int w, int h) { caption(cr, w, h, "Music"); }
void captionSound(cairo_t* cr, int w, int h) { caption(cr, w, h, "Sound"); }
void captionCredits(cairo_t* cr, int w, int h) { caption(cr, w, h, "Credits"); }
void captionExit(cairo_t* cr, int w, int h) { caption(cr, w, h, "Exit"); }
void captionBack(cairo_t* cr, int w, int h) { caption(cr, w, h, "Back"); }
void captionClose(cairo_t* cr, int w, int h) { caption(cr, w, h, "Close"); }
// The links are lines of the credits: their text keeps clear of the words around them.
void linkWrenkalt(cairo_t* cr, int w, int h) {
    caption(cr, w, h, "www.wrenkalt.example", 10);
}
void linkQuorbex(cairo_t* cr, int w, int h) {
    caption(cr, w, h, "More games: www.quorbex.example", 10);
}

void indicator(cairo_t* cr, int, int) {
    // Off: a dark red lamp; on: a lit green one.
    const struct {
        double cx;
        uint32_t inner, outer;
    } lamps[] = {{12, 0x803020, 0x301008}, {36, 0xC0FF90, 0x208010}};
    for (const auto& lamp : lamps) {
        cairo_arc(cr, lamp.cx, 12, 10.5, 0, 2 * M_PI);
        color(cr, 0x201810);
        cairo_fill(cr);
        cairo_arc(cr, lamp.cx, 12, 9, 0, 2 * M_PI);
        color(cr, 0xC8A060);
        cairo_fill(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(lamp.cx - 2, 10, 1, lamp.cx, 12, 7);
        cairo_pattern_add_color_stop_rgb(p, 0, ((lamp.inner >> 16) & 0xFF) / 255.0,
                                         ((lamp.inner >> 8) & 0xFF) / 255.0,
                                         (lamp.inner & 0xFF) / 255.0);
        cairo_pattern_add_color_stop_rgb(p, 1, ((lamp.outer >> 16) & 0xFF) / 255.0,
                                         ((lamp.outer >> 8) & 0xFF) / 255.0,
                                         (lamp.outer & 0xFF) / 255.0);
        cairo_arc(cr, lamp.cx, 12, 7, 0, 2 * M_PI);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void bannerGameOver(cairo_t* cr, int w, int h) {
    board(cr, w, h, 0x7A1E10);
    textInBox(cr, "Game Over", 16, 8, w - 32, h - 16, bannerStyle(0xFFE0A0, 0xE04018));
}
void bannerSuccess(cairo_t* cr, int w, int h) {
    board(cr, w, h, 0x2E6A20);
    textInBox(cr, "Success!", 16, 8, w - 32, h - 16, bannerStyle(0xFFFFD0, 0xF0C030));
}
void bannerLevelWon(cairo_t* cr, int w, int h) {
    board(cr, w, h, 0x6A4A18);
    textInBox(cr, "Level Won!", 14, 6, w - 28, h - 12, bannerStyle(0xFFFFD0, 0xF0B030));
}
void bannerBigScore(cairo_t* cr, int w, int h) {
    textInBox(cr, "Your score made the table!", 0, 0, w, h, bannerStyle(0xFFFFD0, 0xF0A020));
}
void bannerSmallScore(cairo_t* cr, int w, int h) {
    textInBox(cr, "Your score was", 0, 0, w, h, bannerStyle(0xF0E8D0, 0xB0A080), 1);
}

namespace {

// The level intro draws the Level caption at x 270 and the digit's 50-pixel cell at x 481 of
// the 800-pixel screen. The word and each digit are placed in them so that "LEVEL n" as a
// whole is centred on the screen, the widest digit standing at the start of its cell.
constexpr double levelWordAt = 270, levelDigitAt = 481, screenMiddle = 400;
constexpr double levelGapLeast = 12;
constexpr const char* levelNumbers[] = {"1", "2", "3"};

TextStyle levelStyle() {
    TextStyle style = bannerStyle(0xFFF6D0, 0xF2B84A);
    style.font = "DejaVu Serif Bold";
    return style;
}

struct LevelCaption {
    double wordLeft, wordWidth;  // in the Level picture
    double digitLeft[3];         // in each digit's cell
};

LevelCaption levelCaption(cairo_t* cr, double h) {
    const TextStyle style = levelStyle();
    double digitWidth[3], widest = 0;
    for (int i = 0; i < 3; ++i) {
        digitWidth[i] = textWidth(cr, levelNumbers[i], h, style);
        widest = std::max(widest, digitWidth[i]);
    }
    // With a shadow the ink starts 1.5 pixels into the text's width and reaches its end.
    const double inkStart = 1.5;
    const double groupRight = levelDigitAt + widest;
    LevelCaption c;
    c.wordLeft = 2 * screenMiddle - groupRight - inkStart - levelWordAt;
    c.wordWidth = std::min(textWidth(cr, "LEVEL", h, style),
                           levelDigitAt - levelGapLeast - levelWordAt - c.wordLeft);
    for (int i = 0; i < 3; ++i) c.digitLeft[i] = widest - digitWidth[i];
    return c;
}

}  // namespace

void levelWord(cairo_t* cr, int, int h) {
    const LevelCaption c = levelCaption(cr, h);
    textInBox(cr, "LEVEL", c.wordLeft, 0, c.wordWidth, h, levelStyle());
}
void levelDigits(cairo_t* cr, int, int h) {
    const LevelCaption c = levelCaption(cr, h);
    for (int i = 0; i < 3; ++i) {
        textInBox(cr, levelNumbers[i], 50.0 * i + c.digitLeft[i], 0, 50 - c.digitLeft[i], h,
                  levelStyle(), -1);
    }
}

void nameFethard(cairo_t* cr, int w, int h) { townName(cr, w, h, "Fethard", 0xFFF0B0, 0xD08A30); }
void nameClonmel(cairo_t* cr, int w, int h) { townName(cr, w, h, "Clonmel", 0xFFD8C0, 0xC05070); }
void nameCashel(cairo_t* cr, int w, int h) { townName(cr, w, h, "Cashel", 0xE0F0FF, 0x6080D0); }

void gameName(cairo_t* cr, int w, int h) {
    TextStyle style = bannerStyle(0xFFF4B0, 0xE05A10);
    style.font = "DejaVu Serif Condensed Bold";
    style.outlineWidth = 6;
    textInBox(cr, "Shooting Gallery", 4, 4, w - 8, h - 8, style);
}

void ideaLayout(cairo_t* cr, int w, int) {
    // Drawn at (87, 290); the maker's link button covers (297, 35)-(578, 77) of it, beside the
    // maker's name on the second line, with room all around.
    TextStyle head = bannerStyle(0xFFF0C0, 0xE0A040);
    textInBox(cr, "IDEA AND LAYOUT", 0, 0, w, 23, head);
    TextStyle plain = bannerStyle(0xF0E8D8, 0xC0B090);
    plain.outlineWidth = 3;
    textInBox(cr, "Wrenkalt Games", 20, 39, 250, 34, plain, 1);
    textInBox(cr, "Orla Brennock  -  Tam Vellory", 0, 92, w, 28, plain);
    textInBox(cr, "Pictures and sounds drawn in code", 0, 132, w, 26, plain);
}

void prog(cairo_t* cr, int w, int) {
    // Drawn at (149, 469), above the publisher's link at row 536.
    TextStyle head = bannerStyle(0xFFF0C0, 0xE0A040);
    textInBox(cr, "PROGRAMMING", 0, 0, w, 24, head);
    TextStyle plain = bannerStyle(0xF0E8D8, 0xC0B090);
    plain.outlineWidth = 3;
    textInBox(cr, "Quorbex Software Works", 0, 29, w, 26, plain);
}

void helpPage(cairo_t* cr, int w, int h) {
    // A parchment sheet pinned under the poster's face.
    roundedRect(cr, 20, 6, w - 40, h - 12, 14);
    fillVertical(cr, 0, 0xF0DDB0, h, 0xD8B880);
    roundedRect(cr, 20, 6, w - 40, h - 12, 14);
    color(cr, 0x5A3A18);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle head = bannerStyle(0xFFE8A0, 0xC04010);
    textInBox(cr, "How to play", 250, 14, 300, 40, head);
    const std::string left =
        "<b>Aim</b> with the mouse and <b>click</b> to shoot.\n\n"
        "Monsters pop up in the windows and doors of the town, and others walk across it. "
        "Armed monsters fire at you: <b>every volley costs 10 health</b>.\n\n"
        "You have <b>three lives of 100 health</b> each.";
    const std::string right =
        "<b>Spare the monsters waving white flags!</b> Shooting one costs points, and "
        "shooting <b>six</b> of them ends the game.\n\n"
        "A level is won after <b>20 frags</b>, once every hostile monster left in it has been "
        "shot too.\n\n"
        "<b>Escape</b>: back to the menu\n<b>Space</b>: skip the level intro\n"
        "<b>F9</b>: save a screenshot";
    paragraph(cr, left, 48, 64, 340, 21, 0x2A1808);
    paragraph(cr, right, 412, 64, 350, 21, 0x2A1808);
}

}  // namespace art
