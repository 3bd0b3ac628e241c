// The one place that talks to libpng.
#include "gfx/PngWriter.h"

#include <png.h>

#include <csetjmp>

#include "platform/FileSystem.h"

namespace {

// This is libpng's write callback. The io pointer is the output vector set in EncodeRows, and each
// chunk of encoded bytes is appended to it.
void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Output goes to memory, so a flush has nothing to do.
void FlushNothing(png_structp) {}

// libpng reports errors by a long jump back here; nothing in this frame
// needs destroying, so the jump is safe.
bool EncodeRows(png_structp png, png_infop info, int width, int height, png_bytep* rows, std::vector<uint8_t>* out) {
    // A libpng error jumps back here with a nonzero setjmp result, and the encode reports failure.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint32_t* argb) {
    if (width <= 0 || height <= 0 || !argb) return {};
    // Three bytes per pixel, R, G then B, in row order; the alpha byte is dropped.
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        rgb[3 * i] = uint8_t(argb[i] >> 16);
        rgb[3 * i + 1] = uint8_t(argb[i] >> 8);
        rgb[3 * i + 2] = uint8_t(argb[i]);
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // libpng takes one pointer per row. Rows are width * 3 bytes apart with no padding.
    for (int y = 0; y < height; ++y) rows[size_t(y)] = &rgb[size_t(y) * size_t(width) * 3];

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> out;
    const bool ok = info && EncodeRows(png, info, width, height, rows.data(), &out);
    // Both structs are destroyed on every path; a null info is passed on as null.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // A failed encode may already have appended some bytes, so they are discarded to keep the rule
    // that empty means failure.
    if (!ok) out.clear();
    return out;
}

bool WritePngFile(std::string_view path, int width, int height, const uint32_t* argb) {
    const std::vector<uint8_t> bytes = EncodePng(width, height, argb);
    // Nothing is written when encoding produced no bytes.
    return !bytes.empty() && WriteFileAtomic(path, bytes);
}
