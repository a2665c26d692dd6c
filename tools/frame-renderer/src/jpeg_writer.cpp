/*
 * Compresses an Image into a libjpeg memory buffer with fixed, explicit settings, then writes that
 * buffer to path in one go and frees it.
 */
#include "jpeg_writer.hpp"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

void write_jpeg(const Image& image, const std::filesystem::path& path)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows buffer itself and sets size to the final length once compression
    // finishes.
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must come after it; the assignments below
    // override the defaults it picks.
    jpeg_set_defaults(&info);
    // Quality 100 makes every quantisation step 1; forcing baseline keeps the tables 8-bit.
    jpeg_set_quality(&info, 100, TRUE);
    info.optimize_coding = FALSE;
    info.dct_method = JDCT_ISLOW;
    info.restart_interval = 0;
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = 1;
    info.density_unit = 1;
    info.X_density = 100;
    info.Y_density = 100;
    // Luma sampled 2×2 against chroma 1×1 gives the 4:2:0 layout.
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = 2;
    for (int chroma = 1; chroma < 3; ++chroma) {
        info.comp_info[chroma].h_samp_factor = 1;
        info.comp_info[chroma].v_samp_factor = 1;
    }

    jpeg_start_compress(&info, TRUE);
    const auto stride = static_cast<std::size_t>(image.width) * 3;
    while (info.next_scanline < info.image_height) {
        // The API takes non-const row pointers; each row starts width × 3 bytes after the last, so
        // scanline 10 of a 700-wide image starts at byte 21000.
        auto* row = const_cast<JSAMPLE*>(image.rgb.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(buffer), static_cast<std::streamsize>(size));
    std::free(buffer);
    // Catches both a file that could not be opened and a failed write.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}
