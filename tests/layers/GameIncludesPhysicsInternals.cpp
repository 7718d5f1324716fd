// Must not compile: the physics folder's Bullet-facing files are its own.
#include "platform/physics/bullet/BulletWorld.hpp"
