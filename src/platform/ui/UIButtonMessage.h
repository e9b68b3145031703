#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SlotList.h"
#include "platform/runtime/SteppedBehaviour.h"

// Sends a message by name when its object gets a pointer event: `functionName` goes to
// `target` (when none, the button's own object, which is then stored in `target`) with the
// button's own object as the single argument; no receiver is needed. With `includeChildren`
// it goes to the target and every active object below it. It sends only while enabled.
//
// The back-key binding: while `escape` is set, a release of the back key in a frame in which
// the game state (UIKit::gameState) equals `state` sends the message once, whatever `trigger`
// is, and clears `escape`. A fresh copy of the template is armed again. The release reaches
// the binding only when its screen is the one that takes the back key (UIBackKey); every
// matching binding on that screen fires on the same release.
class UIButtonMessage : public SteppedBehaviour {
  public:
    enum class Trigger {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        OnDoubleClick = 5
    };

    Ref<GameObject> target;
    std::string functionName;
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;
    bool escape = false;
    int state = 0;  // a UIManager::GameState value

    UIButtonMessage();

    // Every enabled button message on an active object.
    static const std::vector<UIButtonMessage*>& Live();

  protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;

  private:
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void Send();

    bool started_ = false;
    bool highlighted_ = false;
    // The enabled buttons, in the order they were enabled.
    static SlotList<UIButtonMessage>& live();
    size_t livePlace_ = SlotList<UIButtonMessage>::kNone;  // place in live()
};
