/*
 * Turns a component's declared fields into JSON. `of` hands a writer to `describeFields`, each
 * declared field arrives at `visit`, and `value` picks the `valueOf` overload for the type its
 * slot holds. Slots refer to the component's own members, so the result is a snapshot of their
 * values at that moment.
 */
#include "platform/scene/FieldWriter.hpp"

#include "platform/scene/Component.hpp"

namespace hh {

using nlohmann::json;

namespace {

// Declared ahead because the list overload calls it on its elements, which are slots themselves.
json valueOf(const FieldSlot& slot);

json valueOf(int* p) {
    return *p;
}
json valueOf(float* p) {
    return *p;
}
json valueOf(bool* p) {
    return *p;
}
json valueOf(std::string* p) {
    return *p;
}
json valueOf(Vector2* p) {
    return json::array({p->x, p->y});
}
json valueOf(Vector3* p) {
    return json::array({p->x, p->y, p->z});
}
json valueOf(Quaternion* p) {
    Vector3 e = p->eulerAngles();
    return json::array({e.x, e.y, e.z});
}
json valueOf(Color* p) {
    return json::array({p->r, p->g, p->b, p->a});
}
json valueOf(AssetPath* p) {
    return p->path;
}
json valueOf(const EnumSlot& s) {
    int v = s.get();
    for (auto& [name, value] : s.names)
        if (value == v) return name;
    return v; // a value without a name: written as a number, which the loader refuses
}
json valueOf(const RefSlot&) {
    return nullptr;
}
json valueOf(OperationBindings*) {
    return json::array();
}
// Recurses per element: an int list holding 3 and 5 becomes [3, 5], and an empty list becomes [].
json valueOf(const std::shared_ptr<ListSlot>& s) {
    json out = json::array();
    for (std::size_t i = 0; i < s->size(); ++i)
        out.push_back(valueOf(s->element(i)));
    return out;
}

} // namespace

json FieldWriter::value(const FieldSlot& slot) {
    return std::visit([](auto&& s) { return valueOf(s); }, slot);
}

namespace {
json valueOf(const FieldSlot& slot) {
    return FieldWriter::value(slot);
}
} // namespace

void FieldWriter::visit(const Field& field) {
    // Assigns by key, so a name declared twice keeps the later value.
    fields_[field.name] = value(field.slot);
}

json FieldWriter::of(Component& component) {
    FieldWriter writer;
    Fields fields(writer);
    component.describeFields(fields);
    return writer.fields_;
}

} // namespace hh
