/*
 * Issues GL draws and tallies them per thread. drawElements and drawArrays use the plain call for
 * a single instance and the instanced one otherwise, then report to countDraw; takeDrawCounts
 * returns the totals since the last take and resets them.
 */
#include "platform/render/gl/GlDraw.hpp"

#include <epoxy/gl.h>

namespace hh::gl {

namespace {

// GL calls are made on one thread; each thread keeps its own counts all the same.
thread_local DrawCounts counts;

// A strip or fan of 5 vertices makes 3 triangles; modes not listed, such as lines, add none,
// though countDraw still counts their call.
std::int64_t trianglesOf(unsigned mode, int count) {
    switch (mode) {
    case GL_TRIANGLES:
        return count / 3;
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
        return count > 2 ? count - 2 : 0;
    default:
        return 0;
    }
}

} // namespace

void countDraw(unsigned mode, int count, int instances) {
    if (count <= 0 || instances <= 0) return;
    counts.drawCalls += 1;
    counts.triangles += trianglesOf(mode, count) * instances;
}

void drawElements(unsigned mode, int count, unsigned indexType, const void* indices,
                  int instances) {
    if (instances == 1)
        glDrawElements(mode, count, indexType, indices);
    else
        glDrawElementsInstanced(mode, count, indexType, indices, instances);
    countDraw(mode, count, instances);
}

void drawArrays(unsigned mode, int first, int count, int instances) {
    if (instances == 1)
        glDrawArrays(mode, first, count);
    else
        glDrawArraysInstanced(mode, first, count, instances);
    countDraw(mode, count, instances);
}

DrawCounts takeDrawCounts() {
    DrawCounts taken = counts;
    counts = {};
    return taken;
}

} // namespace hh::gl
