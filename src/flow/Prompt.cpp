/*
 * Turns each enabling into a fresh deadline that Update checks.
 */
#include "flow/Prompt.h"

#include "platform/runtime/Time.h"

void Prompt::OnEnable() {
    hideTime = Time::time() + desTime;
}

void Prompt::Update() {
    if (Time::time() > hideTime) gameObject()->SetActive(false);
}
