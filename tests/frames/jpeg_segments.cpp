/*
 * Splits a whole JPEG file into its marker segments, in file order, for the frame tests.
 * walk_jpeg_segments steps from SOI one marker at a time. For each marker that has a length, it
 * reads the 16-bit length and copies the payload. After a start of scan it hands over to
 * read_entropy_coded, which gathers the scan's data bytes, turns each stuffed 0xFF 0x00 back into
 * 0xFF and collects restart markers until it meets the next real marker. Every malformed step goes
 * through fail, which throws std::runtime_error with the byte offset.
 */
#include "jpeg_segments.hpp"

#include <stdexcept>
#include <string>

namespace {

constexpr std::uint8_t soi = 0xD8;
constexpr std::uint8_t eoi = 0xD9;
constexpr std::uint8_t sos = 0xDA;

bool is_restart(std::uint8_t marker)
{
    // RST0 to RST7, which may only appear inside entropy-coded data.
    return marker >= 0xD0 && marker <= 0xD7;
}

// Markers that stand alone, with no length field after them.
bool stands_alone(std::uint8_t marker)
{
    // Besides SOI, EOI and the restarts, 0x01 is also taken as having no length field.
    return marker == soi || marker == eoi || marker == 0x01 || is_restart(marker);
}

void fail(const std::string& what, std::size_t at)
{
    throw std::runtime_error(what + " at byte " + std::to_string(at));
}

// Reads entropy-coded data from at up to the next marker other than a restart, recording any
// restarts on the way, and returns where that marker starts.
std::size_t read_entropy_coded(
    const std::vector<std::uint8_t>& bytes, std::size_t at, JpegSegment& scan, std::vector<JpegSegment>& segments)
{
    while (at < bytes.size()) {
        // A plain data byte; only 0xFF can start anything else.
        if (bytes[at] != 0xFF) {
            scan.entropy_coded.push_back(bytes[at++]);
            continue;
        }
        // A 0xFF as the very last byte can be neither stuffing nor a marker.
        if (at + 1 >= bytes.size())
            fail("entropy-coded data ends inside a marker", at);
        const std::uint8_t next = bytes[at + 1];
        // A stuffed zero: the pair 0xFF 0x00 stands for one data byte 0xFF, so 0xFF is kept and
        // both bytes are skipped.
        if (next == 0x00) {
            scan.entropy_coded.push_back(0xFF);
            at += 2;
        } else if (is_restart(next)) {
            // Restarts go into a separate list so the caller can place them after the scan segment
            // that owns this data; the offset is the restart's own 0xFF.
            segments.push_back({ next, at, {}, {} });
            at += 2;
        } else {
            // Returns the position of the 0xFF, so the caller reads that marker as the next
            // segment.
            return at;
        }
    }
    // fail throws, so the return after it is never reached; it is there because fail is not
    // declared to never return.
    fail("entropy-coded data runs to the end of the file", at);
    return at;
}

} // namespace

std::uint16_t big_endian_16(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // Both reads use at(), so an offset past the end throws std::out_of_range; the bytes 0x02 0xBC
    // give 700.
    return static_cast<std::uint16_t>((bytes.at(at) << 8) | bytes.at(at + 1));
}

std::vector<JpegSegment> walk_jpeg_segments(const std::vector<std::uint8_t>& bytes)
{
    // Four bytes is the least a file can have: SOI plus EOI.
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != soi)
        fail("no SOI", 0);
    std::vector<JpegSegment> segments { { soi, 0, {}, {} } };
    std::size_t at = 2;
    while (true) {
        // A marker needs two bytes, the 0xFF and its code.
        if (at + 1 >= bytes.size())
            fail("file ends before EOI", at);
        if (bytes[at] != 0xFF)
            fail("expected a marker", at);
        const std::size_t start = at;
        const std::uint8_t marker = bytes[at + 1];
        at += 2;
        // Runs of 0xFF fill bytes, which the standard allows before a marker, are rejected here
        // rather than skipped.
        if (marker == 0xFF || marker == 0x00)
            fail("fill byte or stuffed zero where a marker belongs", start);
        if (marker == eoi) {
            segments.push_back({ marker, start, {}, {} });
            // Anything after EOI fails, so EOI must end the file exactly.
            if (at != bytes.size())
                fail("bytes after EOI", at);
            return segments;
        }
        if (stands_alone(marker)) {
            segments.push_back({ marker, start, {}, {} });
            continue;
        }
        // The length counts its own two bytes but not the marker, so anything under 2 is invalid
        // and the payload runs from at + 2 to at + length: a length of 16 read at byte 20 gives
        // payload bytes 22 to 35, and the next marker is at 36.
        const std::size_t length = big_endian_16(bytes, at);
        if (length < 2 || at + length > bytes.size())
            fail("segment length out of bounds", at);
        JpegSegment segment { marker, start,
            { bytes.begin() + static_cast<std::ptrdiff_t>(at + 2),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + length) },
            {} };
        at += length;
        std::vector<JpegSegment> restarts;
        // An SOS length covers only the scan header; the coded data follows it and ends only at
        // the next marker.
        if (marker == sos)
            at = read_entropy_coded(bytes, at, segment, restarts);
        segments.push_back(std::move(segment));
        // The scan's restarts come straight after their SOS in the result, so the segments stay in
        // file order.
        segments.insert(segments.end(), restarts.begin(), restarts.end());
    }
}
