/*
 * Sends GL only the depth, blend and cull settings that differ from the last applied pipeline,
 * kept in current_. Until known_ is set, all are sent; changes made around the cache go unnoticed.
 */
#include "platform/backend/gl/GlStateCache.h"

void GlStateCache::Apply(const GlPipeline& p) {
    if (!known_ || p.depthTest != current_.depthTest) {
        if (p.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
    }
    // With GL_LEQUAL a later surface at exactly the stored depth replaces the earlier one; with
    // GL_LESS the earlier one stays.
    if (!known_ || p.passOnTie != current_.passOnTie)
        glDepthFunc(p.passOnTie ? GL_LEQUAL : GL_LESS);
    if (!known_ || p.depthWrite != current_.depthWrite)
        glDepthMask(p.depthWrite ? GL_TRUE : GL_FALSE);
    if (!known_ || p.blend != current_.blend) {
        if (p.blend == GlPipeline::Blend::None) {
            glDisable(GL_BLEND);
        } else {
            // Alpha blending takes source colour at full weight, so it must arrive multiplied by
            // its alpha: white at 0.25 arrives as 0.25 and keeps 0.75 of the background.
            glEnable(GL_BLEND);
            // The frame's alpha stays 1: what blends over it never makes it clearer.
            if (p.blend == GlPipeline::Blend::Alpha)
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        }
    }
    if (!known_ || p.cull != current_.cull) {
        if (p.cull == GlPipeline::Cull::None) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(p.cull == GlPipeline::Cull::Back ? GL_BACK : GL_FRONT);
        }
    }
    current_ = p;
    known_ = true;
}
