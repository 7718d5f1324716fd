// The browser build's OpenAL extensions header: emscripten's OpenAL has none of OpenAL
// Soft's extensions (the game asks for each and goes on without it), so only the names the
// game's OpenAL code refers to are declared, with OpenAL Soft's values.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
#define ALC_HRTF_SOFT 0x1992

typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef void (*LPALDEFERUPDATESSOFT)(void);
typedef void (*LPALPROCESSUPDATESSOFT)(void);
