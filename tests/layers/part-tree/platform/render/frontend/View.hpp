// A part's header bringing in the GL backend's file: the layer check refuses it, as it would
// at the folder's top.
#pragma once
#include "platform/render/gl/GlView.hpp"
