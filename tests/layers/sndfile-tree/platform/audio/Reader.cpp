// An audio source file outside the internal sndfile/ folder opening sound files itself: the
// layer check refuses it.
#include <sndfile.h>
