/*
 * Turns Cairo drawings into BMP files and gives the painters their shared tools for colours,
 * shapes, repeatable random numbers and lettering. The shape helpers just add to the current path,
 * and the caller then fills or strokes it. Lettering is laid out by Pango, turned into a path and
 * passed to one routine that paints shadow, outline and fill in that order. When a painter is
 * done, writePictureBmp reads the surface's pixels, settles transparency, optionally dithers, and
 * writes the file in one go.
 */
#include "artgen/pictures_canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Low byte first, as BMP requires. Bits above the sixteenth are dropped, which put32 relies on:
// 0x01020304 comes out as 04 03 02 01.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v);
    put16(out, v >> 16);
}

// The key's 16-bit value is what pure green becomes in RGB565.
bool convertsToKey(uint8_t r, uint8_t g, uint8_t b) {
    // True for red and blue of 0 to 7 with green of 252 to 255, so (7, 252, 7) would vanish in the
    // game just like pure green.
    return (r >> 3) == 0 && (g >> 2) == 63 && (b >> 3) == 0;
}

// A 4 x 4 ordered dither: the thresholds 0..15 spread evenly over every 4 x 4 block.
constexpr uint8_t bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The channel narrowed to `bits` as the game narrows it (by dropping low bits), dithered: the
// level below or above the channel's true value, chosen so that a block's levels average to
// it; written back as an 8-bit value that narrows to exactly that level.
uint8_t dithered(uint8_t v, int bits, int x, int y) {
    const int top = (1 << bits) - 1;
    // Thresholds run from 1/32 to 31/32, so black and full intensity stay unchanged. For v = 100
    // at 5 bits the true level is 12.16: three of the sixteen thresholds lift it to 13 and the
    // rest give 12, an average of 12.19.
    const double threshold = (bayer[y & 3][x & 3] + 0.5) / 16;
    const int level = std::min(top, int(v * top / 255.0 + threshold));
    // Repeats the level's high bits in the freed low bits: level 13 of 5 bits becomes 104 | 3 =
    // 107, and 107 >> 3 is 13 again. The shifts need bits to lie between 4 and 8.
    return uint8_t((level << (8 - bits)) | (level >> (2 * bits - 8)));
}

}  // namespace

bool writePictureBmp(cairo_surface_t* surface, bool keyed, bool dither, const std::string& path) {
    // Cairo may hold pending drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    // BMP rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
    const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;

    std::vector<uint8_t> out;
    // 54 is the 14-byte file header plus the 40-byte info header. The fields below must keep their
    // order and widths, because the pixel offset written into the header is also 54.
    out.reserve(54 + rowBytes * uint32_t(height));
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + rowBytes * uint32_t(height));
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, uint32_t(width));
    put32(out, uint32_t(height));  // positive: rows run bottom-up
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // BI_RGB
    put32(out, rowBytes * uint32_t(height));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        // The stride counts bytes, so it is applied to the byte pointer before the cast.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];  // premultiplied ARGB
            const uint32_t a = p >> 24;
            uint8_t r = 0, g = 0, b = 0;
            // Alpha 0 would divide by zero below; such a pixel stays black unless it becomes the
            // key.
            if (a > 0) {
                // Un-premultiply: a half-covered edge keeps its true colour, not a darker one.
                r = uint8_t(std::min<uint32_t>(255, (((p >> 16) & 0xFF) * 255 + a / 2) / a));
                // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives 16384 / 128 =
                // 128.
                g = uint8_t(std::min<uint32_t>(255, (((p >> 8) & 0xFF) * 255 + a / 2) / a));
                b = uint8_t(std::min<uint32_t>(255, ((p & 0xFF) * 255 + a / 2) / a));
            }
            if (!keyed && a < 255) {
                // Opaque pictures are seen on black wherever they were left uncovered.
                r = uint8_t(r * a / 255);
                g = uint8_t(g * a / 255);
                b = uint8_t(b * a / 255);
            }
            // A keyed pixel is either shown or not: alpha 127 becomes the key, while 128 is
            // written at full strength in its true colour.
            const bool transparent = keyed && a < 128;
            if (dither && !transparent) {
                r = dithered(r, 5, x, y);
                g = dithered(g, 6, x, y);
                b = dithered(b, 5, x, y);
            }
            // This must follow the dither, which can itself round a near-green to the key's value.
            // Red 8 is the smallest that survives the drop to 5 bits, so the drawn pixel stays
            // visible with the least change.
            if (transparent) {
                r = 0;
                g = 255;
                b = 0;
            } else if (keyed && convertsToKey(r, g, b)) {
                r = 8;
            }
            out.push_back(b);
            out.push_back(g);
            out.push_back(r);
        }
        for (uint32_t pad = uint32_t(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose comes first so that the file is closed even after a short write; it can also report
    // an error from flushing buffered data.
    return std::fclose(file) == 0 && written;
}

namespace art {

void color(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0, alpha);
}

// The caller owns the returned pattern and must destroy it. Beyond y0 and y1 the end colours
// continue.
cairo_pattern_t* vertical(double y0, uint32_t top, double y1, uint32_t bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, ((top >> 16) & 0xFF) / 255.0,
                                     ((top >> 8) & 0xFF) / 255.0, (top & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((bottom >> 16) & 0xFF) / 255.0,
                                     ((bottom >> 8) & 0xFF) / 255.0, (bottom & 0xFF) / 255.0);
    return p;
}

// Fills and clears the current path. Cairo keeps its own reference to the source, so the pattern
// can be released here.
void fillVertical(cairo_t* cr, double y0, uint32_t top, double y1, uint32_t bottom) {
    cairo_pattern_t* p = vertical(y0, top, y1, bottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 20 x 10 box asked for radius 8 gets 5.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Traces a unit circle under a scale. The scale is undone before returning, while the path stays,
// so a later stroke has an even width. Both radii must be nonzero, or the matrix cannot be
// inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// With y pointing down, the arc from pi to 2 pi passes over the top. The height should be at least
// half the width, or the sides would run upwards from the arch.
void archRect(cairo_t* cr, double x, double y, double w, double h) {
    const double r = w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + r);
    cairo_arc(cr, x + r, y + r, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
}

// The state wraps modulo 2^32 and its upper 24 bits are divided by 2^24, so the result never
// reaches 1. Changing the constants, or the order of draws in a painter, changes its picture.
double Dice::next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 24);
}

namespace {

// The caller owns the layout and must unref it. The absolute size makes the font independent of
// the screen's resolution setting. With markup on, a literal & or < in the text must be escaped.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const char* font, double size,
                        bool markup) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(font);
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (markup) {
        pango_layout_set_markup(layout, text.c_str(), -1);
    } else {
        pango_layout_set_text(layout, text.c_str(), -1);
    }
    return layout;
}

// The text laid out at a reference size, with its ink and the scale that makes the ink fill a
// box h high; the outline and the shadow take `pad` on every side.
struct FittedText {
    PangoLayout* layout;
    double inkX, inkY, inkW, inkH;
    double pad, scale;
};

// The caller must unref t.layout. The text needs visible ink, since its height is a divisor, and h
// must exceed twice the pad. With outline 3 and a shadow the pad is 1.5 + 1.5 = 3, so h = 50
// leaves 44 for the ink.
FittedText fitText(cairo_t* cr, const std::string& text, double h, const TextStyle& style) {
    const double reference = 100;
    FittedText t;
    t.layout = makeLayout(cr, text, style.font, reference, false);
    PangoRectangle ink, logical;
    pango_layout_get_extents(t.layout, &ink, &logical);
    t.inkX = double(ink.x) / PANGO_SCALE;
    t.inkY = double(ink.y) / PANGO_SCALE;
    t.inkW = double(ink.width) / PANGO_SCALE;
    t.inkH = double(ink.height) / PANGO_SCALE;
    t.pad = style.outlineWidth / 2 + (style.shadow ? 1.5 : 0);
    t.scale = (h - 2 * t.pad) / t.inkH;
    return t;
}

// Paints the lettering whose path is the current path: shadow, outline, then the fill running
// from `fillTop` to `fillBottom`.
void paintLettering(cairo_t* cr, const TextStyle& style, double fillTop, double fillBottom) {
    // Stroking and filling use up the current path, so a copy is kept for both passes. Appending
    // it under the shifted origin is what moves the shadow.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadow) {
        cairo_save(cr);
        cairo_translate(cr, 1.5, 1.5);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        color(cr, 0x000000, 0.6);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    color(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth);
    // The stroke straddles the path, and the fill that follows covers its inner half, so about
    // half the outline width shows outside the letters.
    cairo_stroke_preserve(cr);
    fillVertical(cr, fillTop, style.top, fillBottom, style.bottom);
    cairo_path_destroy(path);
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& text, double h, const TextStyle& style) {
    const FittedText t = fitText(cr, text, h, style);
    g_object_unref(t.layout);
    return t.inkW * t.scale + 2 * t.pad;
}

double textInBox(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                 const TextStyle& style, int align) {
    // Measured at a reference size, then scaled so the ink fills the box's height.
    const FittedText fitted = fitText(cr, text, h, style);
    PangoLayout* layout = fitted.layout;
    const double inkX = fitted.inkX, inkY = fitted.inkY, inkW = fitted.inkW, pad = fitted.pad;
    const double sy = fitted.scale;
    double sx = sy;
    // Only the width is squeezed. With w = 100, pad 3, inkW 200 and scale 0.6, the ink would take
    // 120 of the 94 available, so sx becomes 0.47 and usedW exactly 100.
    if (inkW * sx > w - 2 * pad) sx = (w - 2 * pad) / inkW;
    const double usedW = inkW * sx + 2 * pad;
    double left = x + (w - usedW) / 2;
    if (align < 0) left = x;
    if (align > 0) left = x + w - usedW;

    cairo_save(cr);
    // The ink rarely starts at the layout's origin, so its scaled offset is subtracted to put the
    // ink's corner at the padded corner of the box.
    cairo_translate(cr, left + pad - inkX * sx, y + pad - inkY * sy);
    cairo_scale(cr, sx, sy);
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, layout);
    // Undoing the scale before painting keeps the outline and shadow at their set sizes; the path
    // already holds its final position.
    cairo_restore(cr);
    paintLettering(cr, style, y + pad, y + h - pad);
    g_object_unref(layout);
    return usedW;
}

double lineWidth(cairo_t* cr, const std::string& text, double size, const TextStyle& style) {
    PangoLayout* layout = makeLayout(cr, text, style.font, size, false);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    g_object_unref(layout);
    return double(ink.width) / PANGO_SCALE + style.outlineWidth + (style.shadow ? 1.5 : 0);
}

double textOnBaseline(cairo_t* cr, const std::string& text, double x, double baseline,
                      double size, const TextStyle& style, int align) {
    PangoLayout* layout = makeLayout(cr, text, style.font, size, false);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double inkX = double(ink.x) / PANGO_SCALE;
    const double width = lineWidth(cr, text, size, style);
    double left = x - width / 2;
    if (align < 0) left = x;
    if (align > 0) left = x - width;
    const double layoutBaseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_new_path(cr);
    // Pango places a layout by its top left corner, so the layout's own baseline is subtracted to
    // land the letters on the requested one. Half the outline is left free at the left edge.
    cairo_move_to(cr, left + style.outlineWidth / 2 - inkX, baseline - layoutBaseline);
    pango_cairo_layout_path(cr, layout);
    paintLettering(cr, style, baseline - capHeightOf(size), baseline);
    g_object_unref(layout);
    return width;
}

double paragraph(cairo_t* cr, const std::string& markup, double x, double y, double width,
                 double size, uint32_t rgb, const char* font) {
    PangoLayout* layout = makeLayout(cr, markup, font, size, true);
    // Pango wraps in its own units, hence the factor. Breaks fall between words, so a single word
    // longer than the width sticks out.
    pango_layout_set_width(layout, int(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    int w = 0, h = 0;
    // This is the logical height in whole pixels, line spacing included, so a caller can add it to
    // y to place the next block.
    pango_layout_get_pixel_size(layout, &w, &h);
    cairo_move_to(cr, x, y);
    color(cr, rgb);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return h;
}

}  // namespace art
