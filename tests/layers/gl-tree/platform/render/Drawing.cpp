// Refused by the layer check: GL belongs in platform/render/gl/ alone.
#include <epoxy/gl.h>
