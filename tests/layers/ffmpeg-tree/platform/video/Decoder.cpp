// A video source file outside the internal ffmpeg/ folder decoding pictures itself: the
// layer check refuses it.
#include <libavcodec/avcodec.h>
