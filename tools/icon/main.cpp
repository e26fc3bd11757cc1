// Writes the game's icon for the desktops that show it:
//   DIR/hicolor/NxN/apps/shooting-gallery.png  for N = 16, 32, 48, 64, 128, 256 (freedesktop)
//   DIR/shooting-gallery.ico                   16, 32 and 48 as 32-bit DIBs, 256 as PNG (Windows)
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/icon.h"

namespace {

constexpr const char* iconName = "shooting-gallery";
constexpr int32_t pngSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int32_t icoSizes[] = {16, 32, 48, 256};
// Windows reads a 256-pixel icon as PNG; the smaller ones as DIBs, which every version reads.
constexpr int32_t smallestPngInIco = 256;

using Bytes = std::vector<uint8_t>;

void putU16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void putU32(Bytes& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Cairo keeps premultiplied alpha; the icon's pixels are straight.
bool encodePng(int32_t size, Bytes& out) {
    const std::vector<uint32_t> pixels = sys::drawIcon(size);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int32_t x = 0; x < size; ++x) {
            const uint32_t p = pixels[size_t(y) * size_t(size) + size_t(x)];
            const uint32_t a = p >> 24;
            const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | premultiply((p >> 16) & 0xFF) << 16 |
                     premultiply((p >> 8) & 0xFF) << 8 | premultiply(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &out);
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS;
}

// An icon image as Windows stores it: a BITMAPINFOHEADER of twice the height (the colour rows,
// then the transparency mask), rows from the bottom, each pixel B, G, R, A.
Bytes encodeDib(int32_t size) {
    const std::vector<uint32_t> pixels = sys::drawIcon(size);
    const uint32_t maskStride = uint32_t((size + 31) / 32 * 4);
    Bytes out;
    putU32(out, 40);
    putU32(out, uint32_t(size));
    putU32(out, uint32_t(size) * 2);
    putU16(out, 1);   // planes
    putU16(out, 32);  // bits per pixel
    putU32(out, 0);   // uncompressed
    putU32(out, uint32_t(size) * uint32_t(size) * 4 + maskStride * uint32_t(size));
    for (int i = 0; i < 4; ++i) putU32(out, 0);  // resolution and palette: unused
    for (int32_t y = size - 1; y >= 0; --y)
        for (int32_t x = 0; x < size; ++x) putU32(out, pixels[size_t(y) * size_t(size) + size_t(x)]);
    // The mask is for readers that ignore alpha: set where the icon is mostly transparent.
    for (int32_t y = size - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        for (int32_t x = 0; x < size; ++x)
            if ((pixels[size_t(y) * size_t(size) + size_t(x)] >> 24) < 128)
                row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "gallery-icon: cannot write %s\n", path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) std::fprintf(stderr, "gallery-icon: cannot write %s\n", path.c_str());
    return written && closed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gallery-icon DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    for (int32_t size : pngSizes) {
        Bytes png;
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        if (!encodePng(size, png) ||
            !writeFile(dir / "hicolor" / square / "apps" / (std::string(iconName) + ".png"), png))
            return 1;
    }

    // The ICO: a directory of 16-byte entries after a 6-byte header, then the images.
    std::vector<Bytes> images;
    for (int32_t size : icoSizes) {
        Bytes image;
        if (size >= smallestPngInIco) {
            if (!encodePng(size, image)) return 1;
        } else {
            image = encodeDib(size);
        }
        images.push_back(image);
    }
    Bytes ico;
    putU16(ico, 0);  // reserved
    putU16(ico, 1);  // an icon, not a cursor
    putU16(ico, uint32_t(images.size()));
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int32_t size = icoSizes[i];
        ico.push_back(uint8_t(size >= 256 ? 0 : size));  // 0 stands for 256
        ico.push_back(uint8_t(size >= 256 ? 0 : size));
        ico.push_back(0);  // no palette
        ico.push_back(0);  // reserved
        putU16(ico, 1);    // planes
        putU16(ico, 32);   // bits per pixel
        putU32(ico, uint32_t(images[i].size()));
        putU32(ico, offset);
        offset += uint32_t(images[i].size());
    }
    for (const Bytes& image : images) ico.insert(ico.end(), image.begin(), image.end());
    return writeFile(dir / (std::string(iconName) + ".ico"), ico) ? 0 : 1;
}
