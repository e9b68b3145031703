#pragma once
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/runtime/SteppedBehaviour.h"

class Material;
class MeshRenderer;
class SkinnedMeshRenderer;

// The hit flash and tint of a model. The model's materials have two colours: "_Color1", its
// brightness (0.6 grey at rest, white during a flash), and "_Color", its tint. Every change is
// made on each renderer's own material, first on all of skinRender, then on all of myRender.
// Every change reaches all of them alike, so the parts that showed one material when the flash
// first changed them own one copy of it between them (a model of many parts in one paint has
// one material of its own, not one per part).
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
    // Sets the colour on every part's own material; a colour that every part shows already
    // changes nothing (and makes no own copies).
    void SetAll(const char* property, Color value);
    bool AllShow(const char* property, Color value) const;
    // At the first change (and after parts were added): one own copy per material the parts
    // show, shared by the parts that show it.
    void ShareMaterials();

    size_t sharedParts_ = 0;  // parts there were when they were last shared out
    // The materials the parts showed, each with the copy they own instead.
    std::vector<std::pair<const Material*, std::shared_ptr<Material>>> copies_;
};
