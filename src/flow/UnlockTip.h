#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class UILabel;

// A tip that shows one of its four texts, chosen by `type` on the template: "UnlockTank",
// "GetGold", "LackGold0" or "LackGold1" enable tipLabel[0] to tipLabel[3]; any other value
// shows none.
class UnlockTip : public SteppedBehaviour {
  public:
    // The four texts, all disabled on the template.
    std::vector<Ref<UILabel>> tipLabel;
    std::string type;

  protected:
    void Start() override;
};
