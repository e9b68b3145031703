#pragma once
#include "platform/render/Renderer.h"

// A renderer of a rigid mesh.
class MeshRenderer : public Renderer {};
