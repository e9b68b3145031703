#pragma once
#include <array>
#include <vector>

#include "platform/core/Color.h"
#include "platform/runtime/SteppedBehaviour.h"

class MeshRenderer;
class SkinnedMeshRenderer;

// The hit flash and tint of a model. The model's materials have two colours: "_Color1", its
// brightness (0.6 grey at rest, white during a flash), and "_Color", its tint. Every change is
// made on each renderer's own material, first on all of skinRender, then on all of myRender.
class MaterialFlash : public SteppedBehaviour {
  public:
    MaterialFlash();

    // Set on the template: the model's rigid and skinned parts.
    std::vector<MeshRenderer*> myRender;
    std::vector<SkinnedMeshRenderer*> skinRender;

    // A flash is under way.
    bool isFlashing = false;
    // The tints by index: white, red, blue, green, magenta.
    std::array<Color, 5> colors{Color(1, 1, 1, 1), Color(1, 0, 0, 1), Color(0, 0, 1, 1),
                                Color(0, 1, 0, 1), Color(1, 0, 1, 1)};

    // Flashes the model white for 0.1 s of game time, unless a flash is under way (then the
    // call is dropped) or the model's object is inactive.
    void Flash();
    // The flash itself, a timed sequence: white, 0.1 s, grey again, done.
    Coroutine FlashChange();
    // Tints every renderer with colors[index]; an index outside 0 to 4 changes nothing.
    void ChangeColor(int index);

  protected:
    // Each enabling: no flash under way and the model grey, so a flash cut off by
    // deactivation leaves no white model behind. The tint is left alone.
    void OnEnable() override;

  private:
    void SetAll(const char* property, Color value);
};
