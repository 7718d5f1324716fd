#include "platform/render/gltf/JsonShape.hpp"

namespace hh::gltf {

JsonShape measureJson(std::string_view text) {
    JsonShape shape;
    std::size_t depth = 0;
    bool inString = false, escaped = false, inScalar = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            // A member's name is a string too: counting it keeps the count an upper bound.
            inString = true;
            inScalar = false;
            ++shape.values;
            break;
        case '{':
            ++shape.objects;
            [[fallthrough]];
        case '[':
            inScalar = false;
            ++shape.values;
            if (++depth > shape.depth) shape.depth = depth;
            break;
        case ']':
        case '}':
            inScalar = false;
            if (depth > 0) --depth;
            break;
        case ',':
        case ':':
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            inScalar = false;
            break;
        default:
            // A number or a literal: one value per run of other characters.
            if (!inScalar) ++shape.values;
            inScalar = true;
            break;
        }
    }
    return shape;
}

} // namespace hh::gltf
