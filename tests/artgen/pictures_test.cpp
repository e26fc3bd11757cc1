// The default pictures: gallery-art writes every file the game loads, at its size, with a clean
// colour key; and a contact sheet of them all is written for a person to look at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "artgen/generated_art.h"
#include "display/texture_table.h"
#include "gameplay/spawn_tables.h"
#include "platform/platform.h"

namespace {

using art_test::keyValue;

// Backslashes become slashes in the whole path, directory included, so a table path written with
// backslashes opens on a POSIX system: "a" and "b\c" give "a/b/c".
std::string pathOf(const std::string& dir, const char* file) {
    std::string path = dir + "/" + file;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The pictures are decoded once for all tests of the program.
class PicturesTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the suite's first test. Pictures are stored under their id,
    // not their position in the table, and the pointers are only borrowed: nothing here frees
    // them.
    static void SetUpTestSuite() {
        dir = art_test::artDir();
        written = art_test::artWritten();
        for (const TextureFile& file : textureFiles) images[file.id] = art_test::picture(file.id);
    }
    // Static, because GoogleTest makes a new fixture object for each test and they all read the
    // same results.
    static std::string dir;
    static bool written;
    // Null until filled, so a test must check an entry before it reads through it.
    static const sys::Bitmap* images[TextureCount];
};
std::string PicturesTest::dir;
bool PicturesTest::written = false;
const sys::Bitmap* PicturesTest::images[TextureCount];

TEST_F(PicturesTest, EveryPictureIsWrittenAtItsSize) {
    // An EXPECT, so the sizes below are still checked when writing reported a failure.
    EXPECT_TRUE(written);
    for (const TextureFile& file : textureFiles) {
        SCOPED_TRACE(file.path);
        // Must stop the test here: the next two lines read through the pointer.
        ASSERT_NE(images[file.id], nullptr);
        EXPECT_EQ(images[file.id]->width, textureSizes[file.id].width);
        EXPECT_EQ(images[file.id]->height, textureSizes[file.id].height);
    }
}

TEST_F(PicturesTest, KeyedPicturesAreTransparentOnlyWherePureGreenWasMeant) {
    for (const TextureFile& file : textureFiles) {
        // A missing picture is passed over here because the size test above already fails for it.
        if (!file.keyed || !images[file.id]) continue;
        SCOPED_TRACE(file.path);
        // Every keyed picture has some transparency, and every key-valued pixel is pure
        // green in the file: no drawn colour collapses onto the key.
        FILE* f = std::fopen(pathOf(dir, file.path).c_str(), "rb");
        ASSERT_NE(f, nullptr);
        // The buffer caps the read at 4 MiB. An 800 by 600 picture needs 1,440,054 bytes; a file
        // above the cap would be cut short and fail the length check below.
        std::vector<uint8_t> bytes(1 << 22);
        // Shrinks the buffer to what was read, so its size stands for the file's length from here
        // on.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        const int32_t w = images[file.id]->width, h = images[file.id]->height;
        // BMP rows are padded to a multiple of 4 bytes. A width of 90 gives 270 bytes of colour,
        // and (270 + 3) with its low two bits cleared is 272.
        const size_t rowBytes = (size_t(w) * 3 + 3) & ~size_t(3);
        // The 54 bytes are the two BMP headers, 14 and 40. The exact match also keeps the row
        // pointers below inside the buffer, so it has to come before the loops.
        ASSERT_EQ(bytes.size(), 54 + rowBytes * size_t(h));
        int32_t green = 0;
        for (int32_t y = 0; y < h; ++y) {
            // The file stores its rows bottom up while the decoded picture runs top down: y = 0
            // reads the last row of the file.
            const uint8_t* row = bytes.data() + 54 + rowBytes * size_t(h - 1 - y);
            for (int32_t x = 0; x < w; ++x) {
                // The file holds each pixel as blue, green, red.
                const uint8_t b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
                const bool pure = r == 0 && g == 255 && b == 0;
                green += pure;
                if (!pure) {
                    // Narrowing to 16 bits maps several 24-bit colours to one value, so a drawn
                    // green close to the pure one could turn into the key and leave a hole in the
                    // picture.
                    ASSERT_NE(sys::toRgb565(r, g, b), keyValue) << "at " << x << "," << y;
                }
                // Ties the decoded picture to the file pixel by pixel, so a flipped row order or
                // swapped channels would fail here.
                ASSERT_EQ(images[file.id]->pixels[size_t(y) * w + x], sys::toRgb565(r, g, b));
            }
        }
        EXPECT_GT(green, 0);
    }
}

TEST_F(PicturesTest, BackgroundsAreOpaqueScenesWithoutTheKey) {
    for (const TextureFile& file : textureFiles) {
        if (file.keyed || !images[file.id]) continue;
        SCOPED_TRACE(file.path);
        const std::vector<uint16_t>& pixels = images[file.id]->pixels;
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), keyValue), 0);
        // A scene, not a flat fill.
        std::vector<uint16_t> distinct(pixels);
        // std::unique drops only neighbouring duplicates, so the values must be sorted first. This
        // works on a copy because the picture is shared with the other tests.
        std::sort(distinct.begin(), distinct.end());
        EXPECT_GT(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 50);
    }
}

// The pop-up boxes of a spawn table, clipped to a picture drawn at row `top` of the screen.
struct Box {
    int32_t left, top, right, bottom;  // right and bottom one past the last pixel
};
// Spawn rows are in screen coordinates and the result is in the picture's own. With the picture at
// row 88, a place at y 57 that is 100 high runs from max(0, -31) = 0 to 57 + 100 - 88 = 69.
// Callers look up the pixel at a box's centre, so each place has to overlap the picture.
std::vector<Box> popUpBoxes(const SpawnRow* rows, size_t count, const sys::Bitmap& picture,
                            int32_t top) {
    std::vector<Box> boxes;
    for (size_t i = 0; i < count; ++i) {
        const SpawnRow& row = rows[i];
        if (row.entry != Entry::Fixed) continue;
        boxes.push_back({std::max(0, row.x), std::max(0, row.y - top),
                         std::min(picture.width, row.x + row.width),
                         std::min(picture.height, row.y + row.height - top)});
    }
    return boxes;
}

// Labels the 4-connected region of pixels that `belongs` accepts, grown from (x, y); returns
// its bounding box and its size.
template <typename Belongs>
int32_t growRegion(const sys::Bitmap& image, int32_t x, int32_t y, int32_t label,
                   std::vector<int32_t>& labels, Belongs belongs, Box& bounds) {
    // The bounds start as the seed pixel alone and stay so when the seed is refused. Only a size
    // above 0 tells the caller that a region was found.
    bounds = {x, y, x + 1, y + 1};
    int32_t size = 0;
    // Pixels still to visit wait on an explicit stack, so a large region does not deepen the call
    // stack.
    std::vector<std::pair<int32_t, int32_t>> todo{{x, y}};
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        // Must come before the index is computed: x = -1 in row 1 would otherwise land on the last
        // pixel of row 0.
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
        const size_t at = size_t(py) * image.width + px;
        // A pixel can be pushed by several neighbours; its label makes later visits stop here. The
        // caller must therefore pass a label other than 0, or the loop would never end on a region
        // of two or more pixels.
        if (labels[at] != 0 || !belongs(image.pixels[at])) continue;
        labels[at] = label;
        ++size;
        bounds = {std::min(bounds.left, px), std::min(bounds.top, py),
                  std::max(bounds.right, px + 1), std::max(bounds.bottom, py + 1)};
        // Only the four side neighbours are followed, so two regions that touch at a corner stay
        // separate.
        todo.insert(todo.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    return size;
}

// Strict comparisons suit the exclusive right and bottom: a box ending at 10 and one starting at
// 10 share no pixel and do not intersect.
bool intersects(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
// Shared edges are allowed, so a box contains itself.
bool contains(const Box& outer, const Box& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Each town's foreground opens one framed window over every pop-up place: pop-up places that
// overlap share one rectangular opening wide enough for all of them, so no frame crosses a
// monster, and every opening has its frame all around it.
TEST_F(PicturesTest, ForegroundsOpenOneFramedWindowOverEveryPopUpPlace) {
    struct Town {
        int32_t front;
        int32_t frontY;
        const SpawnRow* rows;
        size_t count;
    };
    const Town towns[] = {
        {TextureId::FethardFront, 0, fethardSpawns, std::size(fethardSpawns)},
        {TextureId::ClonmelFront, 88, clonmelSpawns, std::size(clonmelSpawns)},
    };
    constexpr int32_t frameWidth = 3;
    for (const Town& town : towns) {
        // Looks the path up by id, which relies on textureFiles being listed in id order. It only
        // names the picture in failure messages.
        SCOPED_TRACE(textureFiles[town.front].path);
        const sys::Bitmap* front = images[town.front];
        ASSERT_NE(front, nullptr);
        const std::vector<Box> boxes = popUpBoxes(town.rows, town.count, *front, town.frontY);
        // One label per pixel, 0 meaning not reached yet. Each town starts afresh because its
        // picture is a different one.
        std::vector<int32_t> labels(front->pixels.size(), 0);
        int32_t label = 0;
        for (const Box& box : boxes) {
            SCOPED_TRACE(testing::Message() << "pop-up box " << box.left << "," << box.top);
            // The centre serves as the seed, so the opening is found from the inside and its
            // extent comes from the picture, not from the box.
            const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
            const int32_t seen = labels[size_t(cy) * front->width + cx];
            // Nothing is lost by skipping: when an opening is found, it is checked against all the
            // boxes, this one included.
            if (seen != 0) continue;  // an opening already found
            Box opening;
            const int32_t size = growRegion(*front, cx, cy, ++label, labels,
                                            [](uint16_t p) { return p == keyValue; }, opening);
            ASSERT_GT(size, 0) << "closed where a monster pops up";
            // A region fills its bounding box only if it is a rectangle. An opening 10 by 5 with
            // one corner pixel painted over has 49 pixels, not 50.
            EXPECT_EQ(size, (opening.right - opening.left) * (opening.bottom - opening.top))
                << "the opening is not one rectangle";
            for (const Box& other : boxes) {
                if (intersects(opening, other)) {
                    EXPECT_TRUE(contains(opening, other))
                        << "the box at " << other.left << "," << other.top << " sticks out";
                }
            }
            // Walks the opening enlarged by the frame's width on each side and tests only the ring
            // around it. Where the ring leaves the picture there is nothing to test, so an opening
            // may lie at the picture's edge.
            for (int32_t y = opening.top - frameWidth; y < opening.bottom + frameWidth; ++y) {
                for (int32_t x = opening.left - frameWidth; x < opening.right + frameWidth; ++x) {
                    if (x < 0 || y < 0 || x >= front->width || y >= front->height) continue;
                    const bool inside = x >= opening.left && x < opening.right &&
                                        y >= opening.top && y < opening.bottom;
                    if (!inside) {
                        ASSERT_NE(front->pixels[size_t(y) * front->width + x], keyValue)
                            << "the frame is broken at " << x << "," << y;
                    }
                }
            }
        }
        // Counts key pixels in the whole picture, those outside the windows too, so a foreground
        // that is mostly empty fails even if its windows are right.
        const int64_t open = std::count(front->pixels.begin(), front->pixels.end(), keyValue);
        EXPECT_LT(open, int64_t(front->pixels.size()) * 6 / 10);
    }
}

// Cashel has no foreground: its monsters come out of glowing doors in the castle. Every pop-up
// place stands in one round-arched door, places whose doors would overlap share one wide door,
// and stone stands between every two doors.
TEST_F(PicturesTest, CashelsDoorsAreWholeArchesApartFromEachOther) {
    const sys::Bitmap* scene = images[TextureId::CashelBackGnd];
    ASSERT_NE(scene, nullptr);
    // The fire inside makes the doors the only warm pixels of the castle: more red than blue.
    auto glows = [](uint16_t p) { return (p >> 11) > (p & 31); };
    std::vector<int32_t> labels(scene->pixels.size(), 0);
    int32_t label = 0;
    // Both tables share one backdrop, so their boxes go into one list and the doors of both are
    // kept apart from each other below.
    std::vector<Box> boxes = popUpBoxes(cashelSpawnsOdd, std::size(cashelSpawnsOdd), *scene, 0);
    const std::vector<Box> even =
        popUpBoxes(cashelSpawnsEven, std::size(cashelSpawnsEven), *scene, 0);
    boxes.insert(boxes.end(), even.begin(), even.end());
    for (const Box& box : boxes) {
        SCOPED_TRACE(testing::Message() << "pop-up box " << box.left << "," << box.top);
        const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        if (labels[size_t(cy) * scene->width + cx] != 0) continue;
        Box door;
        ASSERT_GT(growRegion(*scene, cx, cy, ++label, labels, glows, door), 0);
        // An arch: each row of the door is one run, no narrower than the row above it.
        int32_t widthAbove = 0;
        for (int32_t y = door.top; y < door.bottom; ++y) {
            int32_t first = -1, last = -1, count = 0;
            for (int32_t x = door.left; x < door.right; ++x) {
                // Testing for this door's own label keeps out another door that reaches into the
                // bounding box.
                if (labels[size_t(y) * scene->width + x] != label) continue;
                if (first < 0) first = x;
                last = x;
                ++count;
            }
            // Glowing pixels at columns 4, 5 and 7 count 3, but the span from first to last is 4,
            // so a gap shows up as a mismatch.
            ASSERT_EQ(count, last - first + 1) << "row " << y << " is broken";
            ASSERT_GE(count, widthAbove) << "the door narrows at row " << y;
            widthAbove = count;
        }
    }
    // Stone between doors: no two doors come within 3 pixels of each other.
    constexpr int32_t apart = 3;
    // Runs after all doors are labelled, as it compares labels. Each door pixel looks 3 pixels out
    // in each direction: doors at columns 10 and 13 fail, while 10 and 14, with three pixels
    // between, pass. Warm pixels no box led to keep label 0 and count as stone.
    for (int32_t y = 0; y < scene->height; ++y) {
        for (int32_t x = 0; x < scene->width; ++x) {
            const int32_t mine = labels[size_t(y) * scene->width + x];
            if (mine == 0) continue;
            for (int32_t ny = std::max(0, y - apart); ny <= std::min(scene->height - 1, y + apart);
                 ++ny) {
                for (int32_t nx = std::max(0, x - apart);
                     nx <= std::min(scene->width - 1, x + apart); ++nx) {
                    const int32_t other = labels[size_t(ny) * scene->width + nx];
                    ASSERT_TRUE(other == 0 || other == mine)
                        << "doors meet at " << x << "," << y << " and " << nx << "," << ny;
                }
            }
        }
    }
}

// A hit shows at once: the explosion's first frame is about as large as its largest.
TEST_F(PicturesTest, TheExplosionIsLargeFromItsFirstFrame) {
    const sys::Bitmap* exp = images[TextureId::Exp];
    ASSERT_NE(exp, nullptr);
    // The frames lie side by side, each as high as the picture, so the picture must be at least 90
    // * 20 = 1800 pixels wide.
    constexpr int32_t cellW = 90, frames = 20;
    int32_t drawn[frames] = {}, left[frames], right[frames];
    for (int32_t f = 0; f < frames; ++f) {
        // Start values that any drawn pixel replaces. A blank frame keeps them and gets a width of
        // -1 - 90 + 1 = -90, which fails the width check.
        left[f] = cellW;
        right[f] = -1;
        for (int32_t y = 0; y < exp->height; ++y) {
            for (int32_t x = 0; x < cellW; ++x) {
                if (exp->pixels[size_t(y) * exp->width + f * cellW + x] == keyValue) continue;
                ++drawn[f];
                left[f] = std::min(left[f], x);
                right[f] = std::max(right[f], x);
            }
        }
    }
    const int32_t largest = *std::max_element(drawn, drawn + frames);
    EXPECT_GE(drawn[0], largest * 7 / 10) << drawn[0] << " of " << largest << " pixels";
    // Integer division makes the limit 90 * 3 / 4 = 67 columns.
    EXPECT_GE(right[0] - left[0] + 1, cellW * 3 / 4);
    for (int32_t f = 1; f < 8; ++f) EXPECT_GE(drawn[f], largest / 2) << "frame " << f;
}

// ---- contact sheet ---------------------------------------------------------------------

cairo_surface_t* toSurface(const sys::Bitmap& image, bool keyed) {
    // The caller owns the returned surface and must destroy it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width,
                                                    image.height);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int32_t y = 0; y < image.height; ++y) {
        // Rows are found through the stride in bytes, since cairo may pad them beyond 4 bytes per
        // pixel.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int32_t x = 0; x < image.width; ++x) {
            const uint16_t p = image.pixels[size_t(y) * image.width + x];
            if (keyed && p == keyValue) {
                // ARGB32 holds colours multiplied by their alpha, so a transparent pixel has to be
                // 0 in all channels.
                row[x] = 0;
                continue;
            }
            // Stretches each channel to 0..255 so that its maximum becomes full brightness: red 31
            // gives 255 and red 16 gives 131. Green has 6 bits and divides by 63.
            const uint32_t r = ((p >> 11) & 31) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63,
                           b = (p & 31) * 255 / 31;
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo has to be told that the pixels were changed behind its back before it draws from the
    // surface.
    cairo_surface_mark_dirty(s);
    return s;
}

// Draws the part of the surface at (sx, sy), sized sw by sh, with its corner at (x, y). A negative
// sw, the default, takes the full width and height instead.
void place(cairo_t* cr, cairo_surface_t* s, double x, double y, double sx = 0, double sy = 0,
           double sw = -1, double sh = -1) {
    cairo_save(cr);
    if (sw < 0) {
        sw = cairo_image_surface_get_width(s);
        sh = cairo_image_surface_get_height(s);
    }
    cairo_rectangle(cr, x, y, sw, sh);
    cairo_clip(cr);
    // Shifts the surface so the wanted part meets the clip: for x = 100 and sx = 90 its origin
    // goes to 10, and its column 90 lands on 100.
    cairo_set_source_surface(cr, s, x - sx, y - sy);
    cairo_paint(cr);
    cairo_restore(cr);
}

TEST_F(PicturesTest, WritesAContactSheetOfEveryPicture) {
    cairo_surface_t* pictures[TextureCount] = {};
    for (const TextureFile& file : textureFiles) {
        ASSERT_NE(images[file.id], nullptr);
        pictures[file.id] = toSurface(*images[file.id], file.keyed);
    }
    // Every picture in a grid of 4 columns, scaled down to fit its cell, on a dull blue.
    const int columns = 4, cellW = 420, cellH = 170;
    // Rounds up, so a last row that is only partly filled still gets its space: 9 pictures need (9
    // + 3) / 4 = 3 rows.
    const int rows = (TextureCount + columns - 1) / columns;
    const int scenesY = rows * cellH;
    // The four scenes stand two by two under the grid, each 600 high with a gap of 10. The grid's
    // width of 1680 holds two scenes, which end at 820 + 800 = 1620.
    const int sheetW = columns * cellW, sheetH = scenesY + 2 * 610;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.3, 0.34, 0.42);
    cairo_paint(cr);
    for (int i = 0; i < TextureCount; ++i) {
        const TextureFile& file = textureFiles[i];
        cairo_surface_t* s = pictures[file.id];
        const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Never enlarges. An 800 by 600 picture gets min(1, 410 / 800, 146 / 600), about 0.243,
        // leaving room above it for its path.
        const double scale = std::min({1.0, (cellW - 10) / w, (cellH - 24) / h});
        const double x = (i % columns) * cellW + 5, y = (i / columns) * cellH + 18;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        // The filter belongs to the current source, so it must be set after the source and again
        // for each picture.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_move_to(cr, x, y - 4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_font_size(cr, 12);
        cairo_show_text(cr, file.path);
    }
    // The towns as played: background, pop-ups with their props, foreground, a walker, HUD.
    struct Scene {
        // A front of -1 stands for no foreground and must not be used as an index; the drawing
        // below tests for it.
        int32_t back, front, frontY, monster, barrelDx, barrelDy, flagDx, flagDy;
        const SpawnRow* rows;
        size_t count;
    };
    const Scene scenes[] = {
        {TextureId::FethardBackGnd, TextureId::FethardFront, 0, TextureId::TeethMonster, 73, 53,
         48, -19, fethardSpawns, std::size(fethardSpawns)},
        {TextureId::ClonmelBackGnd, TextureId::ClonmelFront, 88, TextureId::Evil, 75, 65, 61,
         -32, clonmelSpawns, std::size(clonmelSpawns)},
        {TextureId::CashelBackGnd, -1, 0, TextureId::FireMonsterL, -8, 37, 50, -31,
         cashelSpawnsOdd, std::size(cashelSpawnsOdd)},
        {TextureId::CashelBackGnd, -1, 0, TextureId::FireMonsterR, 53, 37, 22, -31,
         cashelSpawnsEven, std::size(cashelSpawnsEven)},
    };
    const int walkers[] = {TextureId::AxeMonster, TextureId::Ape, TextureId::FlyingSquirrel,
                           TextureId::FlyingSquirrel};
    for (int n = 0; n < 4; ++n) {
        const Scene& scene = scenes[n];
        // Scene 3, for example, goes to column 820 and 610 rows below the first pair.
        const double ox = (n % 2) * 820, oy = scenesY + (n / 2) * 610;
        cairo_save(cr);
        cairo_translate(cr, ox, oy);
        cairo_rectangle(cr, 0, 0, 800, 600);
        cairo_clip(cr);
        place(cr, pictures[scene.back], 0, 0);
        int k = 0;
        // k also advances over the rows skipped below, so it follows the table position and varies
        // the pose from place to place.
        for (size_t i = 0; i < scene.count; ++i, ++k) {
            const SpawnRow& row = scene.rows[i];
            if (row.entry != Entry::Fixed) continue;
            place(cr, pictures[scene.monster], row.x, row.y, (k % row.frameCount) * row.width, 0,
                  row.width, row.height);
            if (k % 4 == 3) {
                place(cr, pictures[TextureId::PeaceFlag], row.x + scene.flagDx,
                      row.y + scene.flagDy, 86 * (k % 4), 0, 86, 86);
            } else {
                place(cr, pictures[TextureId::Barrel], row.x + scene.barrelDx,
                      row.y + scene.barrelDy, 28 * (k % 3), 0, 28, 28);
            }
        }
        // Drawn after the pop-ups, so the window frames cover whatever reaches past an opening.
        if (scene.front >= 0) place(cr, pictures[scene.front], 0, scene.frontY);
        // The walker takes only its height on the screen from the table's last row, so the table
        // must not be empty.
        const SpawnRow& walker = scene.rows[scene.count - 1];
        const int32_t wId = walkers[n];
        place(cr, pictures[wId], 600, walker.y, 0, 0, textureSizes[wId].width /
              (wId == TextureId::AxeMonster ? 2 : 1), textureSizes[wId].height);
        place(cr, pictures[TextureId::Exp], 120, 250, 90 * 6, 0, 90, 43);
        // HUD: "Score 0150", health bar, lives.
        const char* label = "Score";
        for (int c = 0; label[c]; ++c) {
            // The letter strip holds the capitals in cells 0 to 25 and the small letters from 26
            // on: S is cell 18, at column 558, and c is cell 28, at column 868. Other characters
            // have no cell in this formula.
            const int cell = label[c] >= 'a' ? label[c] - 'a' + 26 : label[c] - 'A';
            place(cr, pictures[TextureId::BrightLetters], 22 * c, 5, cell * 31, 0, 31, 40);
        }
        const int digits[] = {0, 1, 5, 0};
        for (int c = 0; c < 4; ++c) {
            place(cr, pictures[TextureId::Digit], 122 + 18 * c, 9, digits[c] * 16, 0, 16, 26);
        }
        place(cr, pictures[TextureId::HealthBarEmpty], 780, 18);
        // Takes the bar's part from (4, 13) and puts it at (780 + 4, 18 + 13), the same offset
        // inside the empty bar. The rows above it stay empty, as for reduced health.
        place(cr, pictures[TextureId::HealthBarFull], 784, 31, 4, 13, 5, 25);
        for (int life = 0; life < 3; ++life) {
            place(cr, pictures[TextureId::LifeIndicator], 10 + 70 * life, 530);
        }
        place(cr, pictures[TextureId::MousePtr], 400, 300);
        place(cr, pictures[TextureId::Gun], 640, 477);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const char* out = "contact-sheet.png";
    // An EXPECT rather than an ASSERT, so the surfaces are still released below when the file
    // cannot be written.
    EXPECT_EQ(cairo_surface_write_to_png(sheet, out), CAIRO_STATUS_SUCCESS);
    // PWD may be unset, and printf must not get a null string.
    std::printf("contact sheet: %s/%s\n", std::getenv("PWD") ? std::getenv("PWD") : ".", out);
    cairo_surface_destroy(sheet);
    for (cairo_surface_t* s : pictures) cairo_surface_destroy(s);
}

}  // namespace
