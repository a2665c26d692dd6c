#pragma once

#include <filesystem>

#include "image.hpp"

// Writes image as a baseline JFIF 1.01 file: 4:2:0 YCbCr, quantisation tables of all ones,
// the standard Huffman tables, one interleaved scan, no restarts or extra markers, and a density
// of 100 dots per inch.
void write_jpeg(const Image& image, const std::filesystem::path& path);
