#include "platform/render/gltf/JsonShape.hpp"

#include <gtest/gtest.h>

namespace hh::gltf {
namespace {

// Brackets and quotes inside strings are text, not structure; every kind of value counts.
TEST(JsonShape, CountsNestingAndValuesOutsideStrings) {
    struct Case {
        const char* json;
        std::size_t depth, values;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"12", 0, 1},
        {R"({"a": [1, 2.5e3, true, null]})", 2, 7},
        {R"(["[[[{", "\"]]", "\\"])", 1, 4},
        {R"([[[[]]], [[]]])", 4, 6},
        {R"({"a":{"b":{"c":[]}}})", 4, 7},
        {"[[[", 3, 3}, // cut short: measured as far as it goes
        {"]]]]", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const JsonShape shape = measureJson(c.json);
        EXPECT_EQ(shape.depth, c.depth);
        EXPECT_EQ(shape.values, c.values);
    }
}

} // namespace
} // namespace hh::gltf
