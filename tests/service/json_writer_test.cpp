// SPDX-License-Identifier: MIT
// Tests of service/json_writer.h.
#include "service/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/numeric/bit_cast.h"

namespace corvalen {
namespace {

TEST(JsonWriter, PlacesCommasAndColonsInNestedContainers) {
    std::string text;
    JsonWriter json(text);
    json.BeginObject();
    json.Key("row");
    json.Count(12);
    json.Key("list");
    json.BeginArray();
    json.Number(1);
    json.BeginObject();
    json.EndObject();
    json.BeginArray();
    json.EndArray();
    json.String("x");
    json.EndArray();
    json.Key("none");
    json.Null();
    json.Key("inner");
    json.BeginObject();
    json.Key("a");
    json.String("b");
    json.EndObject();
    json.EndObject();
    EXPECT_EQ(text, R"({"row":12,"list":[1.0,{},[],"x"],"none":null,"inner":{"a":"b"}})");
    EXPECT_TRUE(nlohmann::json::accept(text));
}

struct StringCase {
    const char* name;
    std::string text;
    std::string written;
};

TEST(JsonWriter, EscapesWhatJsonRequiresAndReplacesBytesThatAreNotUtf8) {
    const StringCase cases[] = {
        {"plain", "Vout: Invalid Paramater !", R"("Vout: Invalid Paramater !")"},
        {"empty", "", R"("")"},
        {"quote and backslash", R"(unknown topology "a\b")", R"("unknown topology \"a\\b\"")"},
        {"control characters", "a\nb\tc\x01", R"("a\nb\tc\u0001")"},
        {"delete", "a\x7f", "\"a\x7f\""},
        {"UTF-8",
         "25 \xC2\xB5"
         "F \xCE\xA9",
         "\"25 \xC2\xB5"
         "F \xCE\xA9\""},
        {"not UTF-8", "buck\xFF", "\"buck\xEF\xBF\xBD\""},
        {"cut UTF-8", "\xCE", "\"\xEF\xBF\xBD\""},
    };
    for (const StringCase& c : cases) {
        std::string text;
        JsonWriter(text).String(c.text);
        EXPECT_EQ(text, c.written) << c.name;
    }
}

// Texts are checked and copied eight bytes at a time, the last eight overlapping the ones before:
// a byte to escape must be found at every place of texts of every length around that width.
TEST(JsonWriter, FindsAByteToEscapeAtAnyPlaceOfATextOfAnyLength) {
    for (const char special : {'"', '\\', '\n', '\x1f', '\x7f', '\x80'}) {
        for (std::size_t length = 1; length <= 40; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = special;
                std::string written = "[1,";  // rows follow one another in one string
                JsonWriter json(written);
                json.String(text);
                const std::string expected =
                    "[1," + nlohmann::json(text).dump(-1, ' ', false,
                                                      nlohmann::json::error_handler_t::replace);
                ASSERT_EQ(written, expected) << int(special) << " " << length << " " << at;
            }
        }
    }
}

// The writer keeps spare bytes after its text while a value is open; none may be left behind,
// however often the string had to grow.
TEST(JsonWriter, LeavesExactlyTheTextOnceTheOutermostValueIsComplete) {
    std::string text = "x";
    JsonWriter json(text);
    json.BeginObject();
    std::string expected = "x{";
    for (int i = 0; i < 2000; ++i) {
        const std::string key = "key" + std::to_string(i);
        json.Key(key);
        json.String(std::string(static_cast<std::size_t>(i % 37), 'v'));
        expected += (i == 0 ? "\"" : ",\"") + key + "\":\"" + std::string(i % 37, 'v') + "\"";
    }
    json.EndObject();
    expected += "}";
    EXPECT_EQ(text, expected);
    JsonWriter(text).Number(0.5);
    EXPECT_EQ(text, expected + "0.5");
}

std::string Written(double value) {
    std::string text;
    JsonWriter(text).Number(value);
    return text;
}

TEST(JsonWriter, WritesDoublesAsNumbersThatStayDoubles) {
    const std::pair<double, const char*> cases[] = {
        {86, "86.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {12.499999999999998, "12.499999999999998"},
        {1e-7, "1e-07"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const auto& [value, written] : cases) EXPECT_EQ(Written(value), written) << written;
}

TEST(JsonWriter, EveryFiniteDoubleReadsBackBitForBit) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        const double value = BitCast<double>(bits);
        if (!std::isfinite(value)) continue;
        const std::string text = Written(value);
        const auto read = nlohmann::json::parse(text);
        ASSERT_TRUE(read.is_number_float()) << text;
        ASSERT_EQ(BitCast<std::uint64_t>(read.get<double>()), bits) << text;
    }
}

// The writer remembers the texts of the numbers written lately: repeats and numbers that share
// a slot of that memory must each still come out as their own text.
TEST(JsonWriter, RepeatedNumbersInOneObjectKeepTheirOwnTexts) {
    std::string text;
    JsonWriter zeros(text);
    zeros.BeginArray();
    for (const double value : {0.0, -0.0, 0.0, 86.0, -0.0}) zeros.Number(value);
    zeros.EndArray();
    EXPECT_EQ(text, "[0.0,-0.0,0.0,86.0,-0.0]");

    std::mt19937_64 random(7);
    std::vector<double> pool(200);
    for (double& value : pool) value = std::ldexp(static_cast<double>(random() >> 11), -40);
    std::vector<double> written;
    text.clear();
    JsonWriter json(text);
    json.BeginArray();
    for (int i = 0; i < 5000; ++i) {
        written.push_back(pool[random() % pool.size()]);
        json.Number(written.back());
    }
    json.EndArray();
    const auto read = nlohmann::json::parse(text);
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        ASSERT_EQ(BitCast<std::uint64_t>(read[i].get<double>()), BitCast<std::uint64_t>(written[i]))
            << i;
    }
}

}  // namespace
}  // namespace corvalen
