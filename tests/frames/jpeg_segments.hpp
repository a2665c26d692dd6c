#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One marker of a JPEG file with the bytes that follow it: for a marker with a length field, the
// payload after the length; for a start of scan, also the entropy-coded data after its header.
struct JpegSegment {
    std::uint8_t marker = 0; // the byte after 0xFF, as 0xD8 for SOI
    std::size_t offset = 0;  // where the marker's 0xFF stands in the file
    std::vector<std::uint8_t> payload;
    std::vector<std::uint8_t> entropy_coded;
};

// Walks the markers of a whole JPEG file, from SOI to EOI. Restart markers met inside
// entropy-coded data come out as segments of their own. Throws std::runtime_error if the bytes
// are not a well-formed marker sequence or anything follows EOI.
std::vector<JpegSegment> walk_jpeg_segments(const std::vector<std::uint8_t>& bytes);

// Reads a big-endian 16-bit number at at.
std::uint16_t big_endian_16(const std::vector<std::uint8_t>& bytes, std::size_t at);
