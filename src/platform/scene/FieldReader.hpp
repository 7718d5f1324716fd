#pragma once

#include "platform/scene/Fields.hpp"
#include "platform/scene/LoadPlace.hpp"
#include "platform/scene/OperationBindings.hpp"
#include "platform/scene/SceneJson.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace hh {

/// A whole number of a description, checked against its bounds before any conversion.
struct WholeNumber {
    enum class Kind { Ok, NotWhole, OutOfRange } kind;
    long long value = 0;
};
WholeNumber readWhole(const nlohmann::json& v, double min, double max);

/// A number as a float: finite, within a float's range and within `range`; else refused.
float readFloat(const nlohmann::json& v, const LoadPlace& at, const std::string& field,
                FieldRange range = {});
/// N numbers as floats, as readFloat checks them.
template <std::size_t N>
std::array<float, N> readFloats(const nlohmann::json& v, const LoadPlace& at,
                                const std::string& field, FieldRange range = {});

/// Sets a component's fields from the "fields" object of its description as its
/// `describeFields` declares them, checking each value against its field's kind and range.
class FieldReader : public FieldVisitor {
public:
    using Ids = std::map<std::string, SceneObject*, std::less<>>;
    FieldReader(const nlohmann::json& fields, const LoadPlace& at, const Ids& ids,
                const std::filesystem::path& assetsDir)
        : fields_(fields), at_(at), ids_(ids), assetsDir_(assetsDir) {}

    void visit(const Field& field) override;
    /// Refuses an operation declared twice.
    void visitOperation(const Operation& op) override;
    /// Refuses a key of the description that names no declared field.
    void checkNothingUnknown() const;

private:
    void apply(const FieldSlot& slot, const nlohmann::json& v, const std::string& field,
               const FieldRange& range);
    void set(int* p, const nlohmann::json& v, const std::string& field, const FieldRange& r);
    void set(float* p, const nlohmann::json& v, const std::string& field, const FieldRange& r);
    void set(bool* p, const nlohmann::json& v, const std::string& field, const FieldRange& r);
    void set(std::string* p, const nlohmann::json& v, const std::string& field,
             const FieldRange& r);
    void set(Vector2* p, const nlohmann::json& v, const std::string& field, const FieldRange& r);
    void set(Vector3* p, const nlohmann::json& v, const std::string& field, const FieldRange& r);
    void set(Quaternion* p, const nlohmann::json& v, const std::string& field, const FieldRange& r);
    void set(Color* p, const nlohmann::json& v, const std::string& field, const FieldRange& r);
    void set(AssetPath* p, const nlohmann::json& v, const std::string& field, const FieldRange& r);
    void set(const EnumSlot& s, const nlohmann::json& v, const std::string& field,
             const FieldRange& r);
    void set(const RefSlot& s, const nlohmann::json& v, const std::string& field,
             const FieldRange& r);
    void set(const std::shared_ptr<ListSlot>& s, const nlohmann::json& v, const std::string& field,
             const FieldRange& r);
    void set(OperationBindings* p, const nlohmann::json& v, const std::string& field,
             const FieldRange& r);
    OperationBinding binding(const OperationBindings& list, const nlohmann::json& v,
                             const std::string& field);
    OperationArgument argument(ArgumentKind kind, const nlohmann::json& v, const std::string& what);

    const nlohmann::json& fields_;
    const LoadPlace& at_;
    const Ids& ids_;
    const std::filesystem::path& assetsDir_;
    std::set<std::string, std::less<>> declared_;
    std::set<std::string, std::less<>> operations_;
};

template <std::size_t N>
std::array<float, N> readFloats(const nlohmann::json& v, const LoadPlace& at,
                                const std::string& field, FieldRange range) {
    if (!v.is_array() || v.size() != N)
        at.fail("field '" + field + "': expected " + std::to_string(N) + " numbers, got " +
                quoteJson(v));
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = readFloat(v[i], at, field, range);
    return out;
}

} // namespace hh
