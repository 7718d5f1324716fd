// A public header bringing in a part of its own folder: the layer check lets it be.
#pragma once
#include "platform/render/frontend/DrawList.hpp"
