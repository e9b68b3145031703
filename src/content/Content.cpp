#include "content/Content.h"

namespace Content {
void RegisterAll() {}
}  // namespace Content
