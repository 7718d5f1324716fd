#pragma once
// Refused by the layer check: a public render header names a GL type.
using Handle = GLuint;
