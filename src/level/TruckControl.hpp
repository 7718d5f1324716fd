#pragma once

namespace hh {

class SceneObject;

/// Takes the controls away from a truck: clears `canControl` on whichever controller it
/// carries (`VehicleController2017`, `TruckController`, or both).
void stopTruckControl(SceneObject& truck);

} // namespace hh
