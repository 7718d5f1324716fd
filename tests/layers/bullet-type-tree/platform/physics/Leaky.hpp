#pragma once

// A public physics header that names a Bullet type without including Bullet: the layer check
// must refuse it.
class btRigidBody;
