// Must not compile: the scene layer sits below the engine.
#include "platform/engine/Engine.hpp"
