#pragma once
#include "platform/core/Component.h"

// Marks a group under the UI parent whose widgets stand over points of the world (health bars,
// floating texts, markers over units): they go where their point goes, past the screen's edge
// too. The layout checks of the state dump (`widgetsOutside`, `widgetsCovered`) leave such a
// group out; it has no behaviour of its own.
class UIFollowsWorld : public Behaviour {};
