#pragma once

// A public video header that names an FFmpeg type without including FFmpeg: the layer check
// must refuse it.
struct AVFormatContext;
