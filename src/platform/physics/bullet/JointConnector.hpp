#pragma once

#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"

#include <string>

namespace hh {

/// Puts joints into the simulation once both their bodies are there, follows changes of the
/// connected body and of the collision setting, and takes them out with their bodies.
class JointConnector {
public:
    JointConnector(BulletWorld& world, PhysicsRecords& records)
        : world_(world), records_(records) {}

    /// Connects what can be connected and applies changed settings; cheap for joints that are
    /// connected and unchanged.
    void connectAll();
    void disconnect(JointRecord& joint);
    /// Disconnects every joint on either side of a body that is leaving.
    void disconnectBody(BodyRecord& body);
    /// The body's centre of mass moved by `shift` (its own axes): its joints' frames, kept
    /// from that centre, move the other way, so that each joint stays where it is on the body.
    static void centreMoved(BodyRecord& body, const btVector3& shift);
    /// The loads the body's joints put on it in the last step.
    static void lastLoads(const BodyRecord& body, btVector3& force, btVector3& torque);

private:
    void connect(JointRecord& joint);
    /// Leaves the joint out, with a log line unless the same reason was logged last.
    void refuse(JointRecord& joint, const std::string& why);

    BulletWorld& world_;
    PhysicsRecords& records_;
};

} // namespace hh
