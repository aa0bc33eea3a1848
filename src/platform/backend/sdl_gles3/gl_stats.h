// Counters of the last drawn frame, for benchmarks, the debug overlay and tests.
#pragma once
#include <cstdint>

namespace eng {

struct GlStats {
    uint32_t drawCalls = 0;
    uint32_t instances = 0;  // world meshes drawn, instanced copies included
    uint64_t triangles = 0;
    uint32_t particles = 0;
    uint32_t uiQuads = 0;
    uint32_t glyphs = 0;
    double submitMs = 0.0;  // CPU time of the last draw(), GPU work not waited for
    // Part of submitMs spent inside glDraw* calls. A software driver (llvmpipe) shades vertices
    // there on the calling thread; submitMs - drawCallMs is then our own share.
    double drawCallMs = 0.0;
};

}  // namespace eng
