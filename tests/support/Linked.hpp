/*
 * Lets a test build scenes with the game's components plus two test ones, and see whether object
 * references were already in place when onCreate ran. The fields named in describeFields are the
 * ones open to scene data.
 */
#pragma once

#include "app/registerAllComponents.hpp"
#include "platform/core/List.hpp"
#include "platform/scene/Fields.hpp"
#include "support/Recorder.hpp"

namespace hh::test {

/// A component with one field of every kind, for the loader's tests.
class Linked : public Component {
public:
    static constexpr std::string_view kType = "Linked";
    enum class Mode { Wheel, Arrows, Tilt };

    Ref<SceneObject> partner;
    Ref<Recorder> partnerRecorder;
    AssetPath sound;
    List<float> gears;
    List<Ref<SceneObject>> wheels;
    Mode mode = Mode::Wheel;
    Color paint;
    Vector3 offset;
    Quaternion turn;
    bool flag = false;
    // Left out of describeFields on purpose of its role: it is a result written by onCreate, not
    // an input.
    bool createdWithPartner = false;

    void describeFields(Fields& f) override {
        f.field<&Linked::partner>(*this)
            .field<&Linked::partnerRecorder>(*this)
            .field<&Linked::sound>(*this)
            .field<&Linked::gears>(*this)
            .field<&Linked::wheels>(*this)
            .enumeration<&Linked::mode>(
                *this, {{"Wheel", Mode::Wheel}, {"Arrows", Mode::Arrows}, {"Tilt", Mode::Tilt}})
            .field<&Linked::paint>(*this)
            .field<&Linked::offset>(*this)
            .field<&Linked::turn>(*this)
            .field<&Linked::flag>(*this);
    }
    // Samples partner at this moment only, so a reference filled in later leaves the flag false.
    void onCreate() override { createdWithPartner = static_cast<bool>(partner); }
};

/// The game's registry with the test components added.
inline ComponentRegistry testRegistry() {
    ComponentRegistry r = registerAllComponents();
    r.add<Recorder>();
    r.add<Linked>();
    return r;
}

} // namespace hh::test
