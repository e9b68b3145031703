#pragma once

// Adds `shops` to the runner's state dump: for each open shop screen, front-most first,
//   {"name": the screen's name, "preGameState": state name, "lastUI": text,
//    "gold": the gold label as shown, "slots": [slot, ...], ...}
// where a slot is {"shown": bool, "title", "level", "price", "count"}: the texts of its labels
// as shown (line breaks as blanks; null where the slot has no such label or it is hidden), and
// for the gold upgrade shop "bar" (the level bar's fill), for the prop shop and the tank upgrade
// screen "icon" (the sprite name) and for the tank upgrade screen "selected". Shop fields on
// top: the gold pack shop's "panel" ("list", "confirm", "spinner" or "none"), "confirm" (price
// and name on the confirm panel) and "moneyGoldId"; the pop-up's "shouldGoto" and "messages"
// (the texts of its shown message labels); the out-of-stock dialog's "prop_name" and "text";
// the tank upgrade screen's "tab" ("attribute" or "prop"), "pendingAction" and "isAnimating".
namespace ShopState {
void Register();
}
