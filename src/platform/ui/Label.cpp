/*
 * Publishes a label's text, layout and style settings as fields, followed by the fade opacity
 * inherited from `Graphic`, which is read-only.
 */
#include "platform/ui/Label.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void Label::describeFields(Fields& f) {
    f.field<&Label::text>(*this).field<&Label::color>(*this).field<&Label::fontSize>(
        *this, FieldRange{1, 512});
    // Each name is a string kept apart from its enumerator, so renaming an enumerator does not
    // change the name declared here, and a value added to `TextAnchor` has no name until it gets a
    // pair in this list.
    f.enumeration<&Label::alignment>(*this, {{"UpperLeft", TextAnchor::UpperLeft},
                                             {"UpperCenter", TextAnchor::UpperCenter},
                                             {"UpperRight", TextAnchor::UpperRight},
                                             {"MiddleLeft", TextAnchor::MiddleLeft},
                                             {"MiddleCenter", TextAnchor::MiddleCenter},
                                             {"MiddleRight", TextAnchor::MiddleRight},
                                             {"LowerLeft", TextAnchor::LowerLeft},
                                             {"LowerCenter", TextAnchor::LowerCenter},
                                             {"LowerRight", TextAnchor::LowerRight}});
    f.enumeration<&Label::fontStyle>(*this,
                                     {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    f.field<&Label::wrap>(*this);
    describeFade(f);
}

} // namespace hh
