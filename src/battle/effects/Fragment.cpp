#include "battle/effects/Fragment.h"

#include "battle/ObjectBuffer.h"

Fragment::Fragment() {
    RegisterMethod("DestroyThis", &Fragment::DestroyThis);
}

void Fragment::OnEnable() {
    // A fresh 3 s for each use: a call left over from an earlier enabling (the pool's own, when
    // it made the instance) must not cut this one short.
    CancelInvoke("DestroyThis");
    Invoke("DestroyThis", 3.0f);
}

void Fragment::DestroyThis() {
    ObjectBuffer::DestroyBufferObject(gameObject());
}
