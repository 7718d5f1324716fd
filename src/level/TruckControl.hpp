#pragma once

namespace hh {

class SceneObject;

/// Takes the controls away from a truck: clears `canControl` on whichever controller it
/// carries (`VehicleController2017`, `TruckController`, or both).
void stopTruckControl(SceneObject& truck);

/// Gives the controls back: sets `canControl` on whichever controller the truck carries.
void startTruckControl(SceneObject& truck);

/// Whether the truck's controls are on (`canControl` on any controller it carries).
bool truckControlOn(const SceneObject& truck);

} // namespace hh
