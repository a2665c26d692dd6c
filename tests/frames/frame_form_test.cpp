// Checks that every frame the viewer carries is a baseline JFIF file of the one exact form the
// viewer's frames share, by reading the markers straight from the bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "annex_k_tables.hpp"
#include "jpeg_segments.hpp"

namespace {

// Frames are numbered 1 to frame_count; the parameterised suite and both FrameSet tests all use
// this range, so changing it changes which files must exist.
constexpr int frame_count = 24;

// Each value is the byte after 0xFF, as walk_jpeg_segments stores it in JpegSegment::marker, with
// codes from the JPEG standard.
enum Marker : std::uint8_t {
    sof0 = 0xC0,
    dht = 0xC4,
    soi = 0xD8,
    eoi = 0xD9,
    sos = 0xDA,
    dqt = 0xDB,
    dri = 0xDD,
    app0 = 0xE0,
    com = 0xFE,
};

// The folder comes from the BRELVOX_FRAMES_DIR macro, which must be defined when this file is
// built.
const std::filesystem::path frames_folder { BRELVOX_FRAMES_DIR };

std::string frame_name(int number)
{
    // Pads to two digits: 7 gives frame07.jpg and 24 gives frame24.jpg, while 100 or more would
    // give three digits.
    return "frame" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".jpg";
}

std::vector<std::uint8_t> read_file(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector, not an exception, so SetUp checks that
    // the file exists first.
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// Returns pointers into segments, in file order; they stay valid only while that vector is left
// unchanged.
std::vector<const JpegSegment*> segments_with(const std::vector<JpegSegment>& segments, std::uint8_t marker)
{
    std::vector<const JpegSegment*> found;
    for (const JpegSegment& segment : segments) {
        if (segment.marker == marker)
            found.push_back(&segment);
    }
    return found;
}

// The Huffman tables a file defines, by class (0 DC, 1 AC) and slot.
std::map<std::pair<int, int>, HuffmanTable> huffman_tables(const std::vector<JpegSegment>& segments)
{
    std::map<std::pair<int, int>, HuffmanTable> tables;
    for (const JpegSegment* segment : segments_with(segments, dht)) {
        const std::vector<std::uint8_t>& bytes = segment->payload;
        std::size_t at = 0;
        // One DHT payload can hold several tables back to back: a class and slot byte, 16 counts
        // of codes by length, then that many symbols, so a table whose counts sum to 12 takes 29
        // bytes.
        while (at < bytes.size()) {
            HuffmanTable table;
            // The high nibble is the class and the low nibble the slot, split apart into the key
            // below.
            const std::uint8_t slot = bytes.at(at);
            std::size_t symbol_count = 0;
            for (std::size_t length = 0; length < 16; ++length) {
                // at() throws if a table header is cut short, which ends the test instead of
                // reading past the payload.
                table.code_counts[length] = bytes.at(at + 1 + length);
                symbol_count += table.code_counts[length];
            }
            at += 17;
            // Rejects symbol counts that reach past the payload before any symbols are copied.
            if (at + symbol_count > bytes.size())
                throw std::runtime_error("DHT runs past its segment");
            table.symbols.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + symbol_count));
            at += symbol_count;
            const auto key = std::make_pair(slot >> 4, slot & 0x0F);
            // Duplicates are caught across separate DHT segments too, since one map spans all of
            // them.
            if (tables.count(key) != 0)
                throw std::runtime_error("a Huffman table is defined twice");
            tables[key] = table;
        }
    }
    return tables;
}

// The parameter is the frame number; SetUp reads and walks that file, so every test body works on
// bytes and segments that parsed without error.
class FrameForm : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const std::filesystem::path path = frames_folder / frame_name(GetParam());
        // A fatal failure in SetUp keeps the test body from running, so the tests never see an
        // empty or unparsed frame.
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
        bytes = read_file(path);
        ASSERT_NO_THROW(segments = walk_jpeg_segments(bytes)) << path;
    }

    // Throws instead of asserting because ASSERT can only be used in functions returning void;
    // googletest reports the exception as a failure of the test.
    const JpegSegment& only(std::uint8_t marker) const
    {
        const auto found = segments_with(segments, marker);
        if (found.size() != 1)
            throw std::runtime_error("expected exactly one of a marker");
        return *found.front();
    }

    std::vector<std::uint8_t> bytes;
    std::vector<JpegSegment> segments;
};

TEST_P(FrameForm, OpensWithSoiAndJfif101At100DotsPerInchAndClosesWithEoi)
{
    // At least SOI, APP0 and EOI must be present before segments[1] and back() can be read.
    ASSERT_GE(segments.size(), 3U);
    EXPECT_EQ(segments.front().marker, soi);
    EXPECT_EQ(segments.back().marker, eoi);
    // EOI must sit in the last two bytes of the file.
    EXPECT_EQ(segments.back().offset + 2, bytes.size());
    ASSERT_EQ(segments[1].marker, app0) << "JFIF APP0 must follow SOI";

    // The payload starts after the length field, so index 0 is the first byte of the identifier.
    const std::vector<std::uint8_t>& jfif = segments[1].payload;
    // Identifier, version, units, X and Y density, thumbnail width and height: 14 bytes and no
    // thumbnail pixels after them.
    ASSERT_EQ(jfif.size(), 14U);
    // The identifier includes its NUL, so the expected string is built with an explicit length of
    // 5; built from the literal alone, it would stop at the NUL.
    EXPECT_EQ(std::string(jfif.begin(), jfif.begin() + 5), std::string("JFIF\0", 5));
    EXPECT_EQ(jfif[5], 1) << "major version";
    EXPECT_EQ(jfif[6], 1) << "minor version";
    EXPECT_EQ(jfif[7], 1) << "density in dots per inch";
    // X density is at bytes 8 and 9, Y density at 10 and 11, both big-endian.
    EXPECT_EQ(big_endian_16(jfif, 8), 100);
    EXPECT_EQ(big_endian_16(jfif, 10), 100);
    EXPECT_EQ(jfif[12], 0) << "thumbnail width";
    EXPECT_EQ(jfif[13], 0) << "thumbnail height";
}

TEST_P(FrameForm, HasTwoEightBitQuantisationTablesOfOnes)
{
    std::set<int> slots;
    for (const JpegSegment* segment : segments_with(segments, dqt)) {
        const std::vector<std::uint8_t>& table_bytes = segment->payload;
        // An 8-bit table takes 65 bytes: one precision and slot byte plus 64 entries. The stride
        // only holds because the precision nibble is required to be 0.
        for (std::size_t at = 0; at < table_bytes.size(); at += 65) {
            const std::uint8_t precision_and_slot = table_bytes[at];
            EXPECT_EQ(precision_and_slot >> 4, 0) << "8-bit entries";
            // insert returns false in .second when the slot is already in the set, across all DQT
            // segments.
            EXPECT_TRUE(slots.insert(precision_and_slot & 0x0F).second) << "slot defined twice";
            // Stops the test if the last table is cut short, before its entries are read.
            ASSERT_LE(at + 65, table_bytes.size());
            // Every entry of 1 means no coefficient is divided down.
            EXPECT_TRUE(std::all_of(table_bytes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                table_bytes.begin() + static_cast<std::ptrdiff_t>(at + 65),
                [](std::uint8_t entry) { return entry == 1; }));
        }
    }
    // Exactly the slots 0 and 1, no more and no fewer.
    EXPECT_EQ(slots, (std::set<int> { 0, 1 }));
}

TEST_P(FrameForm, IsBaseline700By700YCbCrWith420Sampling)
{
    const std::vector<std::uint8_t>& frame = only(sof0).payload;
    // Precision (1 byte), height (2), width (2) and component count (1), then 3 bytes per
    // component: 15 bytes in all.
    ASSERT_EQ(frame.size(), 6U + 3U * 3U);
    EXPECT_EQ(frame[0], 8) << "sample precision";
    EXPECT_EQ(big_endian_16(frame, 1), 700) << "height";
    EXPECT_EQ(big_endian_16(frame, 3), 700) << "width";
    ASSERT_EQ(frame[5], 3) << "components";
    // Y at 2 x 2 with table 0, then Cb and Cr at 1 x 1 with table 1.
    const std::uint8_t sampling[3] = { 0x22, 0x11, 0x11 };
    const std::uint8_t quantisation[3] = { 0, 1, 1 };
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(frame[6 + 3 * c], c + 1) << "component id";
        EXPECT_EQ(frame[7 + 3 * c], sampling[c]) << "component " << c;
        EXPECT_EQ(frame[8 + 3 * c], quantisation[c]) << "component " << c;
    }
}

TEST_P(FrameForm, UsesExactlyTheAnnexKHuffmanTables)
{
    const auto tables = huffman_tables(segments);
    // Two classes times two slots; a fifth or a missing table fails here.
    ASSERT_EQ(tables.size(), 4U);
    // Keys are (class, slot) as huffman_tables builds them: class 0 for DC and 1 for AC.
    const std::pair<std::pair<int, int>, const HuffmanTable*> expected[] = {
        { { 0, 0 }, &annex_k_luminance_dc },
        { { 1, 0 }, &annex_k_luminance_ac },
        { { 0, 1 }, &annex_k_chrominance_dc },
        { { 1, 1 }, &annex_k_chrominance_ac },
    };
    for (const auto& [slot, table] : expected) {
        ASSERT_EQ(tables.count(slot), 1U) << "class " << slot.first << " slot " << slot.second;
        EXPECT_EQ(tables.at(slot).code_counts, table->code_counts);
        EXPECT_EQ(tables.at(slot).symbols, table->symbols);
    }
}

TEST_P(FrameForm, HasOneInterleavedSequentialScanOfAllThreeComponents)
{
    const JpegSegment& scan = only(sos);
    const std::vector<std::uint8_t>& header = scan.payload;
    // A count byte, two bytes per component, then spectral start, spectral end and approximation:
    // 10 bytes.
    ASSERT_EQ(header.size(), 1U + 2U * 3U + 3U);
    ASSERT_EQ(header[0], 3) << "components in the scan";
    // Y with DC and AC tables 0, Cb and Cr with DC and AC tables 1.
    const std::uint8_t tables[3] = { 0x00, 0x11, 0x11 };
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(header[1 + 2 * c], c + 1) << "component id";
        EXPECT_EQ(header[2 + 2 * c], tables[c]) << "component " << c;
    }
    EXPECT_EQ(header[7], 0) << "spectral selection start";
    EXPECT_EQ(header[8], 63) << "spectral selection end";
    EXPECT_EQ(header[9], 0) << "successive approximation";
    // The walker fills entropy_coded with the unstuffed bytes up to the next marker other than a
    // restart.
    EXPECT_FALSE(scan.entropy_coded.empty());
}

TEST_P(FrameForm, CarriesNoOtherMarkers)
{
    // A multiset, so a second SOS would count 2 and make the equality below fail.
    const std::multiset<std::uint8_t> allowed_once { soi, app0, sof0, sos, eoi };
    std::multiset<std::uint8_t> seen;
    for (const JpegSegment& segment : segments) {
        const std::uint8_t marker = segment.marker;
        // DQT and DHT may appear any number of times; every other marker must be one of the
        // allowed ones.
        EXPECT_TRUE(marker == dqt || marker == dht || allowed_once.count(marker) == 1)
            << "unexpected marker 0x" << std::hex << int { marker } << " at byte " << std::dec << segment.offset;
        if (marker != dqt && marker != dht)
            seen.insert(marker);
    }
    EXPECT_EQ(seen, allowed_once) << "each of SOI, APP0, SOF0, SOS and EOI exactly once";
    // No restart interval is defined; any restart markers would show up as segments and fail the
    // marker check above.
    EXPECT_TRUE(segments_with(segments, dri).empty());
    EXPECT_TRUE(segments_with(segments, com).empty());
}

// Range excludes its end, so this gives frames 1 to 24; the first 7 characters of the name drop
// ".jpg", since googletest allows only letters, digits and underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(EveryFrame, FrameForm, testing::Range(1, frame_count + 1),
    [](const testing::TestParamInfo<int>& frame) { return frame_name(frame.param).substr(0, 7); });

TEST(FrameSet, IsExactlyFrame01ToFrame24)
{
    std::set<std::string> names;
    // Only .jpg files are counted; other files in the folder are ignored, while a missing or extra
    // frame fails the set comparison.
    for (const auto& entry : std::filesystem::directory_iterator(frames_folder)) {
        if (entry.path().extension() == ".jpg")
            names.insert(entry.path().filename().string());
    }
    std::set<std::string> expected;
    for (int number = 1; number <= frame_count; ++number)
        expected.insert(frame_name(number));
    EXPECT_EQ(names, expected);
}

TEST(FrameSet, HoldsNoTwoAlikeFrames)
{
    // Keyed by the whole file contents: emplace does not overwrite, so fresh is false for a
    // repeat, and where points to the first frame with those bytes.
    std::map<std::vector<std::uint8_t>, int> seen;
    for (int number = 1; number <= frame_count; ++number) {
        const auto [where, fresh] = seen.emplace(read_file(frames_folder / frame_name(number)), number);
        EXPECT_TRUE(fresh) << frame_name(number) << " repeats " << frame_name(where->second);
    }
}

} // namespace
