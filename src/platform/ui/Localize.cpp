/*
 * Picks the label's text at Start from the language set by then.
 */
#include "platform/ui/Localize.h"

#include "platform/runtime/Debug.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"

void Localize::Start() {
    UILabel* label = GetComponent<UILabel>();
    if (!label) {
        Debug::LogError("Localize on \"" + transform()->path() +
                        "\" needs a label on the same object");
        return;
    }
    if (Localization::isChinese()) {
        label->text = CN;
        const Vector3 s = transform()->localScale();
        // Multiplies the current scale, so a second run would compound: 1.2 on 1.0 gives 1.2, then
        // 1.44.
        transform()->SetLocalScale(Vector3(s.x * CNExtend, s.y * CNExtend, s.z));
    } else {
        label->text = EN;
    }
}
