// Must not compile: Bullet is private to the physics folder.
#include <btBulletDynamicsCommon.h>
