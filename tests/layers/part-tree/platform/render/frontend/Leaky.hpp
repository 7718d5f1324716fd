#pragma once
// Refused by the layer check: a header of a part of the render folder names a GL type.
using Handle = GLuint;
