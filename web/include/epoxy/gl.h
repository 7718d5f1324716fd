// The browser build's GL: OpenGL ES 3.0 as WebGL 2, where the native build reaches GL
// through libepoxy. Only what GL ES 3.0 has is used by the renderer's GLES path.
#pragma once

#include <GLES3/gl3.h>
// The extensions' header after the core one, whose types it uses.
#include <GLES2/gl2ext.h>
