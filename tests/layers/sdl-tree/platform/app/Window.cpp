// Outside input/sdl/: the layer check must refuse this include.
#include <SDL2/SDL.h>
