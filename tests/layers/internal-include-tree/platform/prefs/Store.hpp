// A public header bringing in an internal file of its folder: the layer check refuses it.
#pragma once
#include "platform/prefs/sqlite/PreferenceDatabase.hpp"
