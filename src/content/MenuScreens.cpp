#include "content/Content.h"

namespace Content {
void AssignMenuTemplates(UIManager&) {}
}  // namespace Content
