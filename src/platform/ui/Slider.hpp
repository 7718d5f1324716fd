#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/OperationBindings.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace hh {

/// A slider (a gauge, a volume control): a value kept inside [minValue, maxValue], whole
/// numbers only when `wholeNumbers`. Setting it clamps (and rounds); reading gives the value
/// as kept. Every change of the value calls the operations bound in `onValueChanged` (those
/// taking a float get the new value), then the handlers, each guarded. One that is not
/// `interactable` is a gauge: it shows its value (drawn without a handle) and a pointer on it
/// changes nothing; code still sets it.
class Slider : public Component {
public:
    static constexpr std::string_view kType = "Slider";

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true; ///< false: a display only, which pointers do not move
    OperationBindings onValueChanged{OperationBindings::Source::Control}; ///< called on changes

    void describeFields(Fields& f) override;
    void onCreate() override;

    float value() const { return value_; }
    /// Clamps into range (rounds to a whole number when asked) and tells the handlers when
    /// the kept value changed.
    void setValue(float v);

    using Handler = std::function<void(float)>;
    void addHandler(Handler h) { handlers_.push_back(std::move(h)); }
    void clearHandlers() { handlers_.clear(); }

private:
    float kept(float v) const;
    float value_ = 0;
    std::vector<Handler> handlers_;
};

} // namespace hh
