#pragma once
#include <vector>

#include "platform/core/Component.h"

class Transform;

// Marks the screen it sits on (the object directly under the UI parent that holds it) as modal.
// While the mark is enabled on an active object, that screen owns the input over the whole
// screen: touch boxes of screens behind it take no pointer events and the runner cannot click
// them, whether or not a box of the modal screen lies under the pointer; and a release of the
// back key goes to the modal screen (or a screen in front of it), never to one behind it. A
// modal screen that does not act on the back key therefore swallows it. Screens in front of
// the front-most modal screen take the input as usual.
class UIModal : public Behaviour {
  public:
    // The front-most screen that holds an enabled modal mark, or none.
    static const Transform* FrontScreen();
    // True when the screen of `t` lies behind the front-most modal screen.
    static bool Blocks(const Transform* t);
    // Every enabled modal mark on an active object.
    static const std::vector<UIModal*>& Live();

  protected:
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;
};
