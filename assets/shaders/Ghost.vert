// The ghost's vertex stage is the standard one: lit, with the world position for the fade.
#include "Standard.vert"
