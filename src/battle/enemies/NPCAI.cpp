/*
 * Turns contacts with other units' sensors into blocked flags, and the flags into movement. A
 * contact handler writes to the NPCAI of the sensor's owner, not to its own unit. Each frame in
 * run, Update picks the order from the distance and flags, then turns and advances the unit. The
 * repeating reset bounds a flag whose contact end never arrives to about 5 s.
 */
#include "battle/enemies/NPCAI.h"

#include <string_view>

#include "battle/enemies/NPC.h"
#include "battle/player/PlayerManager.h"
#include "flow/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"

NPCAI::NPCAI() {
    RegisterMethod("ResetDirection", &NPCAI::ResetDirection);
}

void NPCAI::Awake() {
    cachedTransform = transform();
}

void NPCAI::OnEnable() {
    InvokeRepeating("ResetDirection", 0.0f, 5.0f);
}

void NPCAI::OnDisable() {
    CancelInvoke("ResetDirection");
    ResetDirection();
}

void NPCAI::ResetDirection() {
    direction.fill(false);
}

void NPCAI::SetSensorFlag(Collider* other, bool blocked) {
    if (!other) return;
    const std::string& name = other->gameObject()->name();
    for (size_t i = 0; i < kSensorNames.size(); ++i) {
        if (name != kSensorNames[i]) continue;
        Transform* owner = other->transform()->parent();
        if (!owner) return;
        if (NPCAI* ai = owner->gameObject()->GetComponent<NPCAI>()) ai->direction[i] = blocked;
        return;
    }
}

void NPCAI::OnTriggerEnter(Collider* other) {
    SetSensorFlag(other, true);
}

void NPCAI::OnTriggerExit(Collider* other) {
    SetSensorFlag(other, false);
}

void NPCAI::ChangeDirection() {
    if (!npc) return;
    const bool f = direction[0], l = direction[1], r = direction[2];
    const bool lf = direction[3], rf = direction[4];
    // Distance outranks the flags. When no branch matches, the previous order stays.
    if (npc->npcDis <= npc->stopDistance) {
        npcMovement = "Stop";
    } else if (f) {
        // Front and left blocked gives "RF"; with the right front blocked too, "Stop".
        if (l || lf)
            npcMovement = (r || rf) ? "Stop" : "RF";
        else
            npcMovement = "LF";
    } else if (l) {
        npcMovement = "RF";
    } else if (r) {
        npcMovement = "LF";
    } else if (lf) {
        npcMovement = "RF";
    } else if (rf) {
        npcMovement = "LF";
    }
}

void NPCAI::Update() {
    if (UIManager::gameState != UIManager::GameState::run) return;
    ChangeDirection();
    if (npcMovement.empty() || !npc) return;

    Vector3 aim;
    if (npcMovement == "FM") {
        Transform* tank = PlayerManager::playerTransform.get();
        if (!tank) return;
        aim = tank->position();
    } else if (npcMovement == "LF" && target[0]) {
        aim = target[0]->position();
    } else if (npcMovement == "RF" && target[1]) {
        aim = target[1]->position();
    } else {
        // "Stop" ends here, as does a side order whose steer point is not set.
        return;
    }

    const float dt = Time::deltaTime();
    const Vector3 look = aim - cachedTransform->position();
    // Keeping only the yaw stops a height difference from tilting the unit.
    const float yaw = Quaternion::LookRotation(look).eulerAngles().y;
    // A 0.02 s frame covers 4% of the remaining turn.
    cachedTransform->SetRotation(Quaternion::Slerp(cachedTransform->rotation(),
                                                   Quaternion::Euler(0.0f, yaw, 0.0f), 2.0f * dt));
    cachedTransform->Translate(Vector3::forward() * (npc->moveSpeed * dt), Space::Self);
}
