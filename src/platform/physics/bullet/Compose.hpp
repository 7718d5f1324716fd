#pragma once

#include <LinearMath/btTransform.h>

namespace hh {

/// `a * b`, cheaper when one of the two turns nothing (its basis the identity, as most
/// collider and strut offsets are): the product's basis is then the other's, which the full
/// product gives too, up to the sign of zero entries. The origin is worked out as the full
/// product works it out.
inline btTransform compose(const btTransform& a, const btTransform& b) {
    if (b.getBasis() == btMatrix3x3::getIdentity())
        return btTransform(a.getBasis(), a(b.getOrigin()));
    if (a.getBasis() == btMatrix3x3::getIdentity())
        return btTransform(b.getBasis(), a(b.getOrigin()));
    return a * b;
}

} // namespace hh
