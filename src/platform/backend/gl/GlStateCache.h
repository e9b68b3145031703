#pragma once
#include "platform/backend/gl/Gl.h"

// How a draw meets the frame: depth test and write, blending and which faces are culled.
struct GlPipeline {
    enum class Blend { None, Alpha, Add };  // colours hold premultiplied alpha
    enum class Cull { None, Back, Front };  // front faces run clockwise on the screen
    bool depthTest = true;
    bool depthWrite = true;
    bool passOnTie = true;  // a fragment as deep as what is there passes the depth test
    Blend blend = Blend::None;
    Cull cull = Cull::Back;
};

// Sets GL's fixed-function state for a pipeline, skipping whatever is already set.
class GlStateCache {
  public:
    void Apply(const GlPipeline& pipeline);
    // Forgets what is set (after something else has changed GL's state), so the next Apply sets
    // everything.
    void Invalidate() { known_ = false; }

  private:
    GlPipeline current_;
    bool known_ = false;
};
