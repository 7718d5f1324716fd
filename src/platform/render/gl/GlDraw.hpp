#pragma once

#include <cstdint>

namespace hh::gl {

/// What was drawn since the counts were last taken.
struct DrawCounts {
    std::int64_t drawCalls = 0;
    std::int64_t triangles = 0;
};

/// glDrawElements(Instanced) that counts the call and its triangles: every pass draws
/// through these two (or reports its own calls to countDraw), so the renderer's frame
/// statistics see each draw call in one place.
void drawElements(unsigned mode, int count, unsigned indexType, const void* indices,
                  int instances = 1);
/// glDrawArrays(Instanced) that counts the call and its triangles.
void drawArrays(unsigned mode, int first, int count, int instances = 1);
/// Counts one draw call of `count` vertices or indices as `mode` (GL_TRIANGLES, strips,
/// fans; lines and points add no triangles), `instances` times over. A call that draws
/// nothing is not counted.
void countDraw(unsigned mode, int count, int instances = 1);
/// The counts since the last take, starting them again from zero.
DrawCounts takeDrawCounts();

} // namespace hh::gl
