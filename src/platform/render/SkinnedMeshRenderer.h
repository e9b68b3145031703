#pragma once
#include "platform/render/Renderer.h"

// A renderer of a model's skinned parts; here drawn as a rigid mesh like MeshRenderer.
class SkinnedMeshRenderer : public Renderer {};
