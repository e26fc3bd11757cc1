// Shared drawing helpers of the picture generator: colours, shapes, lettering, and the
// flattening of a drawn picture into the BMP the game reads.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

// Draws one picture of the given size onto a transparent Cairo context.
using Painter = void (*)(cairo_t* cr, int width, int height);

// Writes the picture as a 24-bit bottom-up BMP. Keyed pictures turn every pixel less than half
// covered into pure green and nudge drawn colours off the key's 16-bit value; opaque ones are
// written as drawn, on black. A dithered picture is written in colours the game's 16 bits hold
// exactly, spread by an ordered dither so its smooth gradients show no bands.
bool writePictureBmp(cairo_surface_t* surface, bool keyed, bool dither, const std::string& path);

namespace art {

// 0xRRGGBB colours.
void color(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
cairo_pattern_t* vertical(double y0, uint32_t top, double y1, uint32_t bottom);
void fillVertical(cairo_t* cr, double y0, uint32_t top, double y1, uint32_t bottom);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A rectangle with a round arch on top, the arch's radius being half the width.
void archRect(cairo_t* cr, double x, double y, double w, double h);
// A small deterministic random source so every run draws the same pictures.
struct Dice {
    uint32_t state;
    explicit Dice(uint32_t seed) : state(seed) {}
    double next();  // 0 <= value < 1
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
};

// Lettering with a bold condensed face.
struct TextStyle {
    const char* font = "DejaVu Sans Condensed Bold";
    uint32_t top = 0xFFF2C0;      // fill at the top of the letters
    uint32_t bottom = 0xF0B040;   // fill at the bottom
    uint32_t outline = 0x301808;
    double outlineWidth = 3.0;
    bool shadow = true;
};
// Sets text in the box (x, y, w, h): as large as the box allows, shrunk horizontally when too
// wide, centred (align 0), left-aligned (-1) or right-aligned (1). Returns the ink width used.
double textInBox(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                 const TextStyle& style, int align = 0);
// The width textInBox gives the text in a box h high and wide enough for it. The ink starts
// 1.5 pixels in when the style has a shadow, and reaches the full width.
double textWidth(cairo_t* cr, const std::string& text, double h, const TextStyle& style);
// The height of the DejaVu faces' capitals at a font size.
constexpr double capHeightOf(double size) { return size * 0.73; }
// Sets one line of text at a font size with its baseline at `baseline`, its ink starting at x
// (align -1), centred on x (0) or ending at x (1); the fill runs from the capitals' top to the
// baseline. Returns the ink width, outline and shadow included.
double textOnBaseline(cairo_t* cr, const std::string& text, double x, double baseline,
                      double size, const TextStyle& style, int align = 0);
// The ink width textOnBaseline gives the text at that size.
double lineWidth(cairo_t* cr, const std::string& text, double size, const TextStyle& style);
// Sets a paragraph of plain text (Pango markup allowed) at a font size, wrapped to a width.
// Returns the height used.
double paragraph(cairo_t* cr, const std::string& markup, double x, double y, double width,
                 double size, uint32_t rgb, const char* font = "DejaVu Sans Condensed");

}  // namespace art
