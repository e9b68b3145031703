#pragma once

// What one frame cost the GL renderer: draw calls issued and triangles drawn (particles and UI
// quads count two triangles each), the 3D scene and the UI together.
struct GlFrameStats {
    int drawCalls = 0;
    int triangles = 0;
};
