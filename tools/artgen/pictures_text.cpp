// Lettering: the glyph strips of the bitmap text, the menu captions, banners and pages.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "artgen/pictures_parts.h"
#include "screens/button_table.h"

namespace art {
namespace {

// Letters are of a face made for a fixed advance: every letter fills its 22 pixels alike, so
// a word's letters stand evenly and every label ends as close to its last advance as another.
constexpr const char* glyphFont = "DejaVu Sans Mono Bold";
// Digits have narrower cells than letters: they are of a condensed cut.
constexpr const char* digitFont = "DejaVu Sans Condensed Bold";

// Letters and digits stand equally tall on one baseline, outline included. Text draws a line's
// digits 4 rows lower than its letters, and so does the play screen (labels at y 5, numbers at
// y 9), so the digits' line stands 4 rows higher in their cell.
constexpr double glyphSize = 28;
constexpr double glyphOutline = 2.4;
constexpr double letterBaseline = 28.5;
constexpr double digitLine = letterBaseline - 4;
// Numbers are lit white, so a number set right after its label reads apart from it, and their
// outline is broad enough to carry them over the lightest sky (the health over Fethard's
// clouds). They are a little smaller than the letters, so with that outline they reach exactly
// as high and as low.
constexpr double digitOutline = 4.8;
constexpr double digitSize = glyphSize - (digitOutline - glyphOutline) / capHeightOf(1);
constexpr double digitBaseline = digitLine - (digitOutline - glyphOutline) / 2;

struct GlyphStyle {
    uint32_t top, bottom, outline;
    double size, outlineWidth;
};
constexpr GlyphStyle brightGlyphs = {0xFFF6D0, 0xF2B84A, 0x2A1406, glyphSize, glyphOutline};
constexpr GlyphStyle darkGlyphs = {0x9C8A62, 0x7A5A26, 0x1E1008, glyphSize, glyphOutline};
constexpr GlyphStyle digitGlyphs = {0xFFFFFF, 0xE0D8C0, 0x2A1406, digitSize, digitOutline};
// A vertical stroke of the face is about this wide. A glyph narrowed to its cell gets back half
// of what narrowing took from its strokes: it keeps most of the others' weight, and its
// counters stay open.
constexpr double stemShare = 0.18;

// Where a glyph's ink (outline included) may lie in its cell, and the column its middle keeps
// to when it is narrower than that.
struct GlyphRoom {
    double left, right, middle;
};

// Every 22 pixels a letter: capitals keep 3 pixels from the left of their advance, so a line
// that starts at the screen's edge keeps clear of it; small letters stand a little left of the
// advance's middle, so a number drawn right after a word (the play screen's labels end exactly
// where their numbers start) stands apart from it. Digits keep to the right of their 16-pixel
// cell, 18 apart, and are narrowed to it.
constexpr GlyphRoom capitalRoom = {3, 20.5, 12};
constexpr GlyphRoom smallRoom = {0, 22, 10};
constexpr GlyphRoom digitRoom = {3, 16, 9.5};

// One glyph with its baseline at `baseline`. A glyph wider than its room is narrowed, and its
// vertical strokes are widened back.
void glyph(cairo_t* cr, char ch, double x, const GlyphRoom& room, double baseline,
           const GlyphStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    const bool digit = ch >= '0' && ch <= '9';
    PangoFontDescription* desc = pango_font_description_from_string(digit ? digitFont : glyphFont);
    pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    const char text[2] = {ch, 0};
    pango_layout_set_text(layout, text, 1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double inkX = double(ink.x) / PANGO_SCALE, inkW = double(ink.width) / PANGO_SCALE;
    const double layoutBaseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    const double space = room.right - room.left - style.outlineWidth;
    const double stemRestored = style.size * stemShare / 2;
    double sx = 1, bold = 0;
    if (inkW > space) {
        sx = (space - stemRestored) / (inkW - stemRestored);
        bold = stemRestored * (1 - sx);
    }
    const double width = inkW * sx + bold + style.outlineWidth;
    const double left = std::clamp(room.middle - width / 2, room.left, room.right - width);

    cairo_save(cr);
    cairo_translate(cr, x + left + (style.outlineWidth + bold) / 2 - inkX * sx,
                    baseline - layoutBaseline);
    cairo_scale(cr, sx, 1.0);
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, layout);
    cairo_restore(cr);
    // The path widened by `bold`: stroked with a pen that is only wide, never tall.
    auto strokeWide = [cr](double halfWidth, double halfHeight) {
        cairo_save(cr);
        cairo_scale(cr, halfWidth, halfHeight);
        cairo_set_line_width(cr, 2);
        cairo_stroke_preserve(cr);
        cairo_restore(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    color(cr, style.outline);
    strokeWide(bold / 2 + style.outlineWidth / 2, style.outlineWidth / 2);
    cairo_pattern_t* fill =
        vertical(baseline - capHeightOf(style.size), style.top, baseline, style.bottom);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    if (bold > 0) strokeWide(bold / 2, 0.01);
    cairo_new_path(cr);
    cairo_pattern_destroy(fill);
    g_object_unref(layout);
}

// 'A'..'Z' then 'a'..'z' in cells of 31 x 40.
void letterStrip(cairo_t* cr, const GlyphStyle& style) {
    for (int i = 0; i < 52; ++i) {
        const bool capital = i < 26;
        const char ch = char(capital ? 'A' + i : 'a' + i - 26);
        glyph(cr, ch, 31.0 * i, capital ? capitalRoom : smallRoom, letterBaseline, style);
    }
}

// Captions of buttons: one size for all, so every label stands as tall as the others, and
// small enough that the lowest of the menu's cells keeps room around a caption with a
// descender on its plaque.
constexpr double captionSize = 20;

// The plaque a hovered button lights up: its rim is the cell's outermost pixel, and a caption
// keeps `plaqueClearance` pixels of the plaque's body between its ink and the rim.
constexpr double plaqueRim = 1, plaqueClearance = 3;
constexpr double plaqueMargin = plaqueRim + plaqueClearance + 0.5;
constexpr double plaqueRadius(double h) { return h / 3; }

// The first column of a plaque h high that ink in its rows [top, bottom] may take: where the
// rounded corners bend the rim inwards, the ink keeps its margin from the bend.
double plaqueInkLeft(double h, double top, double bottom) {
    const double radius = plaqueRadius(h), inner = radius - plaqueMargin;
    const double bend = std::max({radius - top, bottom - (h - radius), 0.0});
    if (bend <= 0) return plaqueMargin;
    return radius - std::sqrt(std::max(0.0, inner * inner - bend * bend));
}

TextStyle captionStyle() {
    TextStyle style;
    style.top = 0xF8EAC0;
    style.bottom = 0xC8924A;
    style.outlineWidth = 3;
    return style;
}

// How far a line's ink (outline and shadow included) reaches above and below its baseline.
struct InkSpan {
    double above, below;
};
InkSpan inkSpan(cairo_t* cr, const char* text, double size, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(style.font);
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text, -1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    g_object_unref(layout);
    const double pad = style.outlineWidth / 2;
    return {baseline - double(ink.y) / PANGO_SCALE + pad,
            double(ink.y + ink.height) / PANGO_SCALE - baseline + pad + (style.shadow ? 1.5 : 0)};
}

// The baseline that centres a line's ink in a cell h high.
double centredBaseline(cairo_t* cr, const char* text, double size, double h) {
    const InkSpan span = inkSpan(cr, text, size, captionStyle());
    return (h - span.above - span.below) / 2 + span.above;
}

// A caption drawn twice side by side on its baseline, centred on the column `centre` of its cell
// (its middle when negative): normal on the left, lit up on a plaque on the right, where it
// stands just as large and just as high, so it does not jump when the pointer comes onto it.
void caption(cairo_t* cr, int w, int h, const char* text, double baseline,
             double size = captionSize, double centre = -1) {
    const TextStyle normal = captionStyle();
    TextStyle lit = normal;
    lit.top = 0xFFFFB0;
    lit.bottom = 0xFF7A10;
    lit.outline = 0x5A0E00;
    const int cell = w / 2;
    if (centre < 0) centre = cell / 2.0;
    textOnBaseline(cr, text, centre, baseline, size, normal);
    roundedRect(cr, cell, 0, cell, h, plaqueRadius(h));
    fillVertical(cr, 0, 0x8A2A0A, h, 0x3A0A02);
    roundedRect(cr, cell + plaqueRim / 2, plaqueRim / 2, cell - plaqueRim, h - plaqueRim,
                plaqueRadius(h) - plaqueRim / 2);
    color(cr, 0xFFC040);
    cairo_set_line_width(cr, plaqueRim);
    cairo_stroke(cr);
    textOnBaseline(cr, text, cell + centre, baseline, size, lit);
}

// The main menu's captions, in the order of its buttons.
struct MenuCaption {
    int32_t texture;
    const char* text;
};
constexpr MenuCaption menuCaptions[] = {
    {TextureId::Start, "Start"},
    {TextureId::Help, "Help"},
    {TextureId::HighScores, "High Scores"},
    {TextureId::Music, "Music"},
    {TextureId::Sound, "Sound"},
    {TextureId::Credits, "Credits"},
    {TextureId::Exit, "Exit"},
};
constexpr size_t menuCount = std::size(menuCaptions);

const ButtonSpot& menuSpot(int32_t texture) {
    for (const ButtonSpot& s : buttonSpots)
        if (s.screen == Screen::MainMenu && s.texture == texture) return s;
    return buttonSpots[0];
}

// The main menu's captions stand on baselines evenly spaced on the screen, however unevenly
// their buttons are spaced, to within `menuUnevenness`: each may stand where its cell keeps it
// clear of the plaque's rim, and of the evenly spaced rows clamped into those ranges, the ones
// that keep the captions nearest the middle of their plaques are taken. Baselines are whole
// rows, so every caption meets the pixel grid alike and stands as tall as the others. The
// baseline of one caption within its cell.
constexpr double menuUnevenness = 1.5;

double menuBaseline(cairo_t* cr, size_t index) {
    double lowest[menuCount], highest[menuCount], middle[menuCount];
    for (size_t i = 0; i < menuCount; ++i) {
        const ButtonSpot& spot = menuSpot(menuCaptions[i].texture);
        const InkSpan span = inkSpan(cr, menuCaptions[i].text, captionSize, captionStyle());
        lowest[i] = std::ceil(spot.top + plaqueMargin + span.above);
        highest[i] = std::floor(spot.bottom - plaqueMargin - span.below);
        middle[i] = spot.top + (spot.bottom - spot.top - span.above - span.below) / 2 + span.above;
    }
    // Were no rows even enough, each caption would stand in the middle of its plaque.
    double best[menuCount], bestOffMiddle = 1e9;
    for (size_t i = 0; i < menuCount; ++i) best[i] = std::clamp(middle[i], lowest[i], highest[i]);
    constexpr double step = 0.05;
    for (double pitch = 40; pitch <= 60; pitch += step) {
        for (double first = lowest[0]; first <= highest[0]; first += step) {
            double rows[menuCount];
            for (size_t i = 0; i < menuCount; ++i)
                rows[i] = std::clamp(std::round(first + pitch * double(i)), lowest[i], highest[i]);
            const double mean = (rows[menuCount - 1] - rows[0]) / double(menuCount - 1);
            double unevenness = 0, offMiddle = 0;
            for (size_t i = 0; i < menuCount; ++i) {
                if (i > 0)
                    unevenness = std::max(unevenness, std::abs(rows[i] - rows[i - 1] - mean));
                offMiddle += (rows[i] - middle[i]) * (rows[i] - middle[i]);
            }
            if (unevenness <= menuUnevenness && offMiddle < bestOffMiddle) {
                bestOffMiddle = offMiddle;
                std::copy(rows, rows + menuCount, best);
            }
        }
    }
    return best[index] - menuSpot(menuCaptions[index].texture).top;
}

void menuCaption(cairo_t* cr, int w, int h, int32_t texture) {
    for (size_t i = 0; i < menuCount; ++i)
        if (menuCaptions[i].texture == texture)
            caption(cr, w, h, menuCaptions[i].text, menuBaseline(cr, i));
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
    for (int i = 0; i < 10; ++i) glyph(cr, char('0' + i), 16.0 * i, digitRoom, digitBaseline, digitGlyphs);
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

void captionStart(cairo_t* cr, int w, int h) { menuCaption(cr, w, h, TextureId::Start); }
void captionHelp(cairo_t* cr, int w, int h) { menuCaption(cr, w, h, TextureId::Help); }
void captionHighScores(cairo_t* cr, int w, int h) {
    menuCaption(cr, w, h, TextureId::HighScores);
}
void captionMusic(cairo_t* cr, int w, int h) { menuCaption(cr, w, h, TextureId::Music); }
void captionSound(cairo_t* cr, int w, int h) { menuCaption(cr, w, h, TextureId::Sound); }
void captionCredits(cairo_t* cr, int w, int h) {
    menuCaption(cr, w, h, TextureId::Credits);
}
void captionExit(cairo_t* cr, int w, int h) { menuCaption(cr, w, h, TextureId::Exit); }
// Back stands at the screen's top edge on the help and credits screens: centred in its cell, it
// keeps clear of it.
void captionBack(cairo_t* cr, int w, int h) {
    caption(cr, w, h, "Back", centredBaseline(cr, "Back", captionSize, h));
}
void captionClose(cairo_t* cr, int w, int h) {
    caption(cr, w, h, "Close", centredBaseline(cr, "Close", captionSize, h));
}

namespace {

// The credits under the game's name: six lines centred on the screen's middle, one below the
// other at one spacing, each drawn by the picture it falls in: the headings, the people and the
// maker's name (left of its link) by Idea_Layout at (87, 290), 170 rows high, the publisher's
// name by Prog at (149, 469). The links' buttons fix the spacing: the publisher's link stands
// in the middle of its button and the maker's as low in its own as the plaque's rim lets it,
// which is what leaves room above it for the first heading; so spaced, every other line keeps
// 10 rows from the buttons and stays inside its picture.
constexpr const char* wrenkaltLink = "www.wrenkalt.example";
constexpr const char* quorbexLink = "More games: www.quorbex.example";
constexpr double creditsAxis = 400, creditsHeadingSize = 17;
struct PictureAt {
    double x, y;
};
constexpr PictureAt ideaLayoutAt = {87, 290}, progAt = {149, 469};
enum CreditsLine { IdeaHeading, Maker, People, ProgrammingHeading, Publisher, PublisherLink };
constexpr int creditsLines = PublisherLink + 1;

const ButtonSpot& creditsSpot(int32_t id) {
    for (const ButtonSpot& s : buttonSpots)
        if (s.screen == Screen::Credits && s.id == id) return s;
    return buttonSpots[0];
}

TextStyle headingStyle() { return bannerStyle(0xFFF0C0, 0xE0A040); }
TextStyle plainStyle() {
    TextStyle style = bannerStyle(0xF0E8D8, 0xC0B090);
    style.outlineWidth = 3;
    return style;
}

// Each line's baseline on the screen.
struct CreditsLayout {
    double baseline[creditsLines];
};
CreditsLayout creditsLayout(cairo_t* cr) {
    const ButtonSpot& maker = creditsSpot(ButtonId::WrenkaltLink);
    const ButtonSpot& publisher = creditsSpot(ButtonId::QuorbexLink);
    const double makerBaseline =
        maker.bottom - plaqueMargin - inkSpan(cr, wrenkaltLink, captionSize, captionStyle()).below;
    const double publisherBaseline =
        publisher.top +
        centredBaseline(cr, quorbexLink, captionSize, publisher.bottom - publisher.top);
    const double pitch = (publisherBaseline - makerBaseline) / (PublisherLink - Maker);
    CreditsLayout layout;
    for (int i = 0; i < creditsLines; ++i) layout.baseline[i] = makerBaseline + pitch * (i - Maker);
    return layout;
}

// Where the maker's link starts, in its button: as far left as the plaque's rim lets it, its
// rounded corners included, so the whole line, name and link, can stand centred.
double makerLinkLeft(cairo_t* cr) {
    const ButtonSpot& maker = creditsSpot(ButtonId::WrenkaltLink);
    const double h = maker.bottom - maker.top;
    const InkSpan span = inkSpan(cr, wrenkaltLink, captionSize, captionStyle());
    const double baseline = creditsLayout(cr).baseline[Maker] - maker.top;
    return plaqueInkLeft(h, baseline - span.above, baseline + span.below);
}

}  // namespace

void linkWrenkalt(cairo_t* cr, int w, int h) {
    const ButtonSpot& maker = creditsSpot(ButtonId::WrenkaltLink);
    const double width = lineWidth(cr, wrenkaltLink, captionSize, captionStyle());
    caption(cr, w, h, wrenkaltLink, creditsLayout(cr).baseline[Maker] - maker.top, captionSize,
            makerLinkLeft(cr) + width / 2);
}
void linkQuorbex(cairo_t* cr, int w, int h) {
    const ButtonSpot& publisher = creditsSpot(ButtonId::QuorbexLink);
    caption(cr, w, h, quorbexLink, creditsLayout(cr).baseline[PublisherLink] - publisher.top,
            captionSize, creditsAxis - publisher.left);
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
void bannerSmallScore(cairo_t* cr, int w, int) {
    // The score's digits follow at (445, 410), the banner being drawn at (147, 410): the words
    // are the digits' face and size on the digits' baseline, a word's space before them.
    TextStyle words;
    words.font = glyphFont;
    words.top = brightGlyphs.top;
    words.bottom = brightGlyphs.bottom;
    words.outline = brightGlyphs.outline;
    words.outlineWidth = glyphOutline;
    words.shadow = false;
    textOnBaseline(cr, "Your score was", w - 1, digitLine, glyphSize, words, 1);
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

void ideaLayout(cairo_t* cr, int, int) {
    const CreditsLayout layout = creditsLayout(cr);
    auto row = [&layout](CreditsLine line) { return layout.baseline[line] - ideaLayoutAt.y; };
    const double axis = creditsAxis - ideaLayoutAt.x;
    textOnBaseline(cr, "IDEA AND LAYOUT", axis, row(IdeaHeading), creditsHeadingSize,
                   headingStyle());
    // The maker's name and a dash before the link, the three centred as one line.
    const ButtonSpot& maker = creditsSpot(ButtonId::WrenkaltLink);
    const double linkLeft = maker.left + makerLinkLeft(cr);
    const double lineRight = linkLeft + lineWidth(cr, wrenkaltLink, captionSize, captionStyle());
    const double nameLeft = 2 * creditsAxis - lineRight;
    const double nameRight =
        nameLeft + textOnBaseline(cr, "Wrenkalt Games", nameLeft - ideaLayoutAt.x, row(Maker),
                                  captionSize, plainStyle(), -1);
    textOnBaseline(cr, "-", (nameRight + linkLeft) / 2 - ideaLayoutAt.x, row(Maker), captionSize,
                   plainStyle());
    textOnBaseline(cr, "Orla Brennock  -  Tam Vellory", axis, row(People), captionSize,
                   plainStyle());
    textOnBaseline(cr, "PROGRAMMING, PICTURES AND SOUNDS", axis, row(ProgrammingHeading),
                   creditsHeadingSize, headingStyle());
}

void prog(cairo_t* cr, int, int) {
    const double baseline = creditsLayout(cr).baseline[Publisher] - progAt.y;
    textOnBaseline(cr, "Quorbex Software Works", creditsAxis - progAt.x, baseline, captionSize,
                   plainStyle());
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
