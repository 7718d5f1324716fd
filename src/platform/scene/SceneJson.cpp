/*
 * Turns description text into a JSON tree under stricter rules than the parser's own, and quotes
 * values and names briefly for messages. The parser sends its events to CheckedBuilder; a callback
 * that returns false stops the parse and leaves either `refusal` or, with a byte offset,
 * `parserMessage`. parseDescription then makes one labelled message of whichever is set. quoteJson
 * works through quoteInto, which stops soon after passing the limit, so huge values stay cheap to
 * quote.
 */
#include "platform/scene/SceneJson.hpp"

#include "platform/scene/SceneLimits.hpp"

#include <cmath>
#include <vector>

namespace hh {

using nlohmann::json;

namespace {

/// Builds the document from the parser's events, so that depth and repeated keys are
/// checked as they are read, before anything deeper is built.
class CheckedBuilder {
public:
    bool null() { return put(json(nullptr)); }
    bool boolean(bool v) { return put(json(v)); }
    bool number_integer(json::number_integer_t v) { return put(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return put(json(v)); }
    bool number_float(json::number_float_t v, const std::string& text) {
        if (!std::isfinite(v)) return refuse("the number " + text + " is out of range");
        return put(json(v));
    }
    bool string(std::string& v) { return put(json(std::move(v))); }
    bool binary(json::binary_t&) { return refuse("binary values are not JSON text"); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_array() { return close(); }
    // Checks the key against those the innermost object already holds, so {"a": 1, "a": 2} stops
    // at the second key, before its value is read. The key waits in `key_` until place uses it.
    bool key(std::string& k) {
        if (open_.back()->contains(k))
            return refuse("the key '" + shortName(k) + "' appears twice");
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t byte, const std::string&, const json::exception& e) {
        errorByte = byte;
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        if (auto p = what.find("syntax error"); p != std::string::npos)
            what = what.substr(p);
        else if (auto q = what.find("] "); q != std::string::npos)
            what = what.substr(q + 2);
        parserMessage = what;
        return false;
    }

    json root;
    std::string refusal;       ///< set when a rule of ours refused the text
    std::string parserMessage; ///< set when the parser refused it, with the byte where
    std::size_t errorByte = 0;

private:
    bool refuse(std::string why) {
        refusal = std::move(why);
        return false;
    }
    // Puts a value at the root, at the end of the open array or under `key_`, and returns where it
    // now lives. Pointers in `open_` stay good because only the innermost container grows: no
    // array moves its elements while one of them is open.
    json* place(json value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        return &(parent[key_] = std::move(value));
    }
    bool put(json value) {
        place(std::move(value));
        return true;
    }
    bool open(json container) {
        // With a limit of 64, the 65th nested container is refused before it is placed, which also
        // bounds recursion over the finished tree.
        if (open_.size() >= kMaxDescriptionDepth)
            return refuse("nested deeper than " + std::to_string(kMaxDescriptionDepth) + " levels");
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<json*> open_; ///< the containers being filled, outermost first
    std::string key_;
};

// May run past `limit`: a result longer than that is how quoteJson knows something was cut.
void quoteInto(const json& v, std::string& out, std::size_t limit, std::size_t depth) {
    if (out.size() > limit) return;
    if (depth > kMaxDescriptionDepth) {
        out += "...";
        return;
    }
    switch (v.type()) {
    case json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it) {
            if (!first) out += ", ";
            first = false;
            quoteInto(json(it.key().substr(0, limit + 1)), out, limit, depth + 1);
            out += ": ";
            quoteInto(it.value(), out, limit, depth + 1);
        }
        out += '}';
        return;
    }
    case json::value_t::array: {
        out += '[';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it) {
            if (!first) out += ", ";
            first = false;
            quoteInto(*it, out, limit, depth + 1);
        }
        out += ']';
        return;
    }
    // One character over the limit is enough to show a cut. The cut may split a UTF-8 sequence,
    // which `replace` tolerates where a strict dump would throw.
    case json::value_t::string:
        // Only the start of a long string is written.
        out += json(v.get_ref<const std::string&>().substr(0, limit + 1))
                   .dump(-1, ' ', false, json::error_handler_t::replace);
        return;
    default:
        out += v.dump();
    }
}

} // namespace

Result<json> parseDescription(std::string_view text, const std::string& label) {
    using Out = Result<json>;
    CheckedBuilder builder;
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const json::exception& e) {
        return Out::failure(label + ": " + e.what());
    }
    if (ok) return std::move(builder.root);
    // A refusal has no byte offset, so it is reported without line and column.
    if (!builder.refusal.empty()) return Out::failure(label + ": " + builder.refusal);
    // Turn the byte offset into a line and column a person can find.
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < builder.errorByte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    bool syntax = builder.parserMessage.rfind("syntax error", 0) == 0;
    return Out::failure(label + ": " + (syntax ? "syntax error" : "error") + " at line " +
                        std::to_string(line) + ", column " + std::to_string(column) + ": " +
                        builder.parserMessage);
}

std::string quoteJson(const json& value, std::size_t limit) {
    std::string out;
    quoteInto(value, out, limit, 0);
    // At the default limit of 40, longer text keeps 37 characters plus the dots. `limit` must be
    // at least 3, or the unsigned subtraction wraps.
    if (out.size() > limit) out = out.substr(0, limit - 3) + "...";
    return out;
}

std::string shortName(std::string_view name, std::size_t limit) {
    if (name.size() <= limit) return std::string(name);
    return std::string(name.substr(0, limit - 3)) + "...";
}

} // namespace hh
