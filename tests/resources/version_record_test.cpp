// SPDX-License-Identifier: MIT
// Reads the .res file that the resource compiler made from resources/corvalen.rc and checks
// the version record and the icon group in it, field by field.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace corvalen {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtGroupIcon = 14;
constexpr std::uint16_t kRtVersion = 16;

std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

std::uint16_t U16(const Bytes& b, std::size_t at) {
    if (at + 2 > b.size()) throw std::out_of_range("read past the end");
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(const Bytes& b, std::size_t at) {
    return U16(b, at) | std::uint32_t{U16(b, at + 2)} << 16;
}

// A NUL-terminated UTF-16 string at `at`, narrowed (the record holds ASCII only); `at`
// moves past the terminator.
std::string Utf16(const Bytes& b, std::size_t& at, std::size_t end) {
    std::string s;
    for (; at + 2 <= end; at += 2) {
        const std::uint16_t c = U16(b, at);
        if (c == 0) {
            at += 2;
            return s;
        }
        s += c < 0x80 ? static_cast<char>(c) : '?';
    }
    throw std::out_of_range("unterminated string");
}

// A resource type or name: a number, or a string when `text` is not empty.
struct ResourceId {
    std::uint16_t number = 0;
    std::string text;
};

ResourceId ReadId(const Bytes& b, std::size_t& at, std::size_t end) {
    if (U16(b, at) == 0xFFFF) {
        ResourceId id{U16(b, at + 2), {}};
        at += 4;
        return id;
    }
    return {0, Utf16(b, at, end)};
}

struct Resource {
    ResourceId type, name;
    Bytes data;
};

// The entries of a 32-bit .res file, the empty leading entry included.
std::vector<Resource> ParseRes(const Bytes& b) {
    std::vector<Resource> out;
    for (std::size_t at = 0; at + 8 <= b.size();) {
        const std::uint32_t dataSize = U32(b, at), headerSize = U32(b, at + 4);
        const std::size_t headerEnd = at + headerSize;
        if (headerEnd + dataSize > b.size()) throw std::out_of_range("truncated resource");
        std::size_t p = at + 8;
        Resource r;
        r.type = ReadId(b, p, headerEnd);
        r.name = ReadId(b, p, headerEnd);
        r.data.assign(b.begin() + std::ptrdiff_t(headerEnd),
                      b.begin() + std::ptrdiff_t(headerEnd + dataSize));
        out.push_back(std::move(r));
        at = Align4(headerEnd + dataSize);
    }
    return out;
}

// One node of the version record: key, type (1 text, 0 binary), value and children.
struct Block {
    std::string key;
    std::uint16_t type = 0;
    Bytes value;
    std::vector<Block> children;

    std::string Text() const {
        std::size_t at = 0;
        return value.empty() ? std::string() : Utf16(value, at, value.size());
    }
};

Block ParseBlock(const Bytes& b, std::size_t at) {
    const std::size_t end = at + U16(b, at);
    const std::uint16_t valueLength = U16(b, at + 2);
    Block block;
    block.type = U16(b, at + 4);
    std::size_t p = at + 6;
    block.key = Utf16(b, p, end);
    p = Align4(p);
    // Text values count 16-bit characters, binary ones bytes.
    const std::size_t valueBytes = block.type == 1 ? 2u * valueLength : valueLength;
    if (p + valueBytes > end) throw std::out_of_range("value past the block's end");
    block.value.assign(b.begin() + std::ptrdiff_t(p), b.begin() + std::ptrdiff_t(p + valueBytes));
    for (p = Align4(p + valueBytes); p < end; p = Align4(p + U16(b, p))) {
        block.children.push_back(ParseBlock(b, p));
    }
    return block;
}

class VersionRecordTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::ifstream in(CORVALEN_VERSION_RES, std::ios::binary);
        ASSERT_TRUE(in) << "cannot open " << CORVALEN_VERSION_RES;
        const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
        resources_ = ParseRes(bytes);
    }

    static const Resource* Find(std::uint16_t type) {
        const auto it = std::find_if(resources_.begin(), resources_.end(), [&](const Resource& r) {
            return r.type.text.empty() && r.type.number == type;
        });
        return it == resources_.end() ? nullptr : &*it;
    }

    static Block Record() {
        const Resource* r = Find(kRtVersion);
        if (r == nullptr) throw std::runtime_error("no version resource");
        return ParseBlock(r->data, 0);
    }

    static const Block& Child(const Block& parent, const std::string& key) {
        const auto it = std::find_if(parent.children.begin(), parent.children.end(),
                                     [&](const Block& c) { return c.key == key; });
        if (it == parent.children.end()) {
            throw std::runtime_error("no block " + key + " in " + parent.key);
        }
        return *it;
    }

    static inline std::vector<Resource> resources_;
};

TEST_F(VersionRecordTest, FixedPartHoldsVersionsFlagsOsAndType) {
    const Resource* r = Find(kRtVersion);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->name.text.empty() && r->name.number == 1) << "not VS_VERSION_INFO";
    const Block record = Record();
    EXPECT_EQ(record.key, "VS_VERSION_INFO");
    ASSERT_EQ(record.value.size(), 52u) << "VS_FIXEDFILEINFO size";
    const auto field = [&](std::size_t i) { return U32(record.value, 4 * i); };
    EXPECT_EQ(field(0), 0xFEEF04BDu) << "signature";
    EXPECT_EQ(field(2), 0x00010001u) << "file version 1.1";
    EXPECT_EQ(field(3), (2u << 16) | 3324u) << "file version .2.3324";
    EXPECT_EQ(field(4), 0x00010001u) << "product version 1.1";
    EXPECT_EQ(field(5), (2u << 16) | 3324u) << "product version .2.3324";
    EXPECT_EQ(field(6), 0x3Fu) << "flags mask";
    EXPECT_EQ(field(7), 0u) << "flags";
    EXPECT_EQ(field(8), 4u) << "OS: 32-bit Windows";
    EXPECT_EQ(field(9), 1u) << "type: application";
    EXPECT_EQ(field(10), 0u) << "subtype";
    EXPECT_EQ(field(11), 0u) << "date";
    EXPECT_EQ(field(12), 0u) << "date";
}

TEST_F(VersionRecordTest, StringTableForChineseTaiwanCodePage950InOrder) {
    const Block record = Record();
    const Block& strings = Child(record, "StringFileInfo");
    ASSERT_EQ(strings.children.size(), 1u) << "one string table";
    const Block& table = strings.children.front();
    EXPECT_EQ(table.key, "040403B6");

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"CompanyName", "Corvalen Project"},
        {"FileDescription", "Corvalen"},
        {"FileVersion", "1.1.2.3324"},
        {"InternalName", "corvalen"},
        {"LegalCopyright", "corvalen.example.org"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", ""},
        {"ProductName", ""},
        {"ProductVersion", "1.0.0.0"},
        {"Comments", ""},
    };
    std::vector<std::pair<std::string, std::string>> actual;
    for (const Block& entry : table.children) {
        EXPECT_EQ(entry.type, 1) << entry.key << " is not text";
        actual.emplace_back(entry.key, entry.Text());
    }
    EXPECT_EQ(actual, expected);
}

TEST_F(VersionRecordTest, TranslationIsChineseTaiwanCodePage950) {
    const Block record = Record();
    const Block& vars = Child(record, "VarFileInfo");
    ASSERT_EQ(vars.children.size(), 1u);
    const Block& translation = vars.children.front();
    EXPECT_EQ(translation.key, "Translation");
    ASSERT_EQ(translation.value.size(), 4u) << "one language and code page pair";
    EXPECT_EQ(U16(translation.value, 0), 0x0404);
    EXPECT_EQ(U16(translation.value, 2), 950);
}

TEST_F(VersionRecordTest, MainIconGroupLeadsWithThe32x32SixteenColourImageThenEverySize) {
    const Resource* group = Find(kRtGroupIcon);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name.text, "MAINICON");
    const Bytes& g = group->data;
    ASSERT_GE(g.size(), 6u);
    EXPECT_EQ(U16(g, 2), 1) << "resource type: icon";
    const std::size_t count = U16(g, 4);
    ASSERT_EQ(g.size(), 6u + 14u * count) << "directory entries";

    // Width (0 stands for 256), colour count and bits per pixel of each entry, in order.
    std::vector<std::array<int, 3>> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + 14 * i;
        entries.push_back({g[at] == 0 ? 256 : int(g[at]), g[at + 2], U16(g, at + 6)});
        EXPECT_EQ(g[at], g[at + 1]) << "entry " << i << " is not square";

        // Each entry names an icon image of the size it announces.
        const std::uint16_t id = U16(g, at + 12);
        const auto image =
            std::find_if(resources_.begin(), resources_.end(), [&](const Resource& r) {
                return r.type.text.empty() && r.type.number == kRtIcon && r.name.number == id;
            });
        ASSERT_NE(image, resources_.end()) << "entry " << i << " names no image";
        EXPECT_EQ(image->data.size(), U32(g, at + 8)) << "entry " << i;
    }
    const std::vector<std::array<int, 3>> expected = {
        {32, 16, 4}, {16, 0, 32}, {24, 0, 32}, {48, 0, 32}, {64, 0, 32}, {128, 0, 32}, {256, 0, 32},
    };
    EXPECT_EQ(entries, expected);
}

}  // namespace
}  // namespace corvalen
