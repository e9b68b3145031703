/*
 * Looks up the template's type in a fixed name list at start and enables the label at the same
 * position, if one is set.
 */
#include "flow/UnlockTip.h"

#include <array>

#include "platform/ui/UILabel.h"

void UnlockTip::Start() {
    static const std::array<const char*, 4> kTypes = {"UnlockTank", "GetGold", "LackGold0",
                                                      "LackGold1"};
    for (size_t i = 0; i < kTypes.size(); ++i) {
        if (type != kTypes[i]) continue;
        if (i < tipLabel.size() && tipLabel[i]) tipLabel[i]->SetEnabled(true);
        return;
    }
}
