#include "platform/render/gltf/JsonShape.hpp"

#include <gtest/gtest.h>

namespace hh::gltf {
namespace {

// Brackets and quotes inside strings are text, not structure; every kind of value counts.
TEST(JsonShape, CountsNestingAndValuesOutsideStrings) {
    struct Case {
        const char* json;
        std::size_t depth, values, objects;
    };
    const Case cases[] = {
        {"", 0, 0, 0},
        {"12", 0, 1, 0},
        {R"({"a": [1, 2.5e3, true, null]})", 2, 7, 1},
        {R"(["[[[{", "\"]]", "\\"])", 1, 4, 0},
        {R"([[[[]]], [[]]])", 4, 6, 0},
        {R"({"a":{"b":{"c":[{}, {}]}}})", 5, 9, 5},
        {"[[[", 3, 3, 0}, // cut short: measured as far as it goes
        {"]]]]", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const JsonShape shape = measureJson(c.json);
        EXPECT_EQ(shape.depth, c.depth);
        EXPECT_EQ(shape.values, c.values);
        EXPECT_EQ(shape.objects, c.objects);
    }
}

} // namespace
} // namespace hh::gltf
