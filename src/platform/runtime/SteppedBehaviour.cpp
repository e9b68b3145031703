/*
 * Keeps a component's handlers by name and passes timed sequences, delayed calls and frame-step
 * membership on to the single Engine, with this object as their owner. A message or a call by name
 * ends in CallMethod, which searches the handler list. The Engine hooks at the end tie that
 * ownership to the component's life: enabling joins the engine, disabling leaves it, deactivation
 * also stops the sequences, and destruction withdraws whatever is still held under this pointer.
 */
#include "platform/runtime/SteppedBehaviour.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"

SteppedBehaviour::~SteppedBehaviour() = default;

void SteppedBehaviour::RegisterMessage(std::string method, Handler handler) {
    auto shared = std::make_shared<const Handler>(std::move(handler));
    // A second registration of a name replaces the handler in place, so a name occurs at most once
    // and a search can stop at its first match.
    for (auto& [name, h] : handlers_)
        if (name == method) {
            h = std::move(shared);
            return;
        }
    handlers_.emplace_back(std::move(method), std::move(shared));
}

bool SteppedBehaviour::HandleMessage(std::string_view method, const MessageArg& arg) {
    return CallMethod(method, arg);
}

bool SteppedBehaviour::CallMethod(std::string_view method, const MessageArg& arg) {
    for (auto& [name, h] : handlers_)
        if (name == method) {
            // Nothing of the loop is used after the call: a handler that registers a new name can
            // make the vector reallocate, which would leave `h` dangling.
            const std::shared_ptr<const Handler> call = h;
            (*call)(arg);
            return true;
        }
    return false;
}

bool SteppedBehaviour::HasMethod(std::string_view method) const {
    for (const auto& entry : handlers_)
        if (entry.first == method) return true;
    return false;
}

CoroutineId SteppedBehaviour::StartCoroutine(Coroutine sequence) {
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogWarning("timed sequence not started: object \"" + gameObject()->name() +
                          "\" is inactive");
        // An id of 0 tells the caller that nothing was started.
        return 0;
    }
    return Engine::Instance().StartCoroutine(this, sequence.Release());
}

void SteppedBehaviour::StopCoroutine(CoroutineId id) {
    Engine::Instance().StopCoroutine(this, id);
}
void SteppedBehaviour::StopAllCoroutines() {
    Engine::Instance().StopCoroutines(this);
}

void SteppedBehaviour::Invoke(std::string method, float delay) {
    // The negative repeat rate marks a single call; InvokeRepeating uses the same path with its
    // own rate.
    Engine::Instance().AddInvoke(this, std::move(method), delay, -1.0f);
}

void SteppedBehaviour::InvokeRepeating(std::string method, float delay, float repeatRate) {
    Engine::Instance().AddInvoke(this, std::move(method), delay, repeatRate);
}

void SteppedBehaviour::CancelInvoke() {
    Engine::Instance().CancelInvokes(this, nullptr);
}
void SteppedBehaviour::CancelInvoke(std::string_view method) {
    // The engine takes a pointer to a string, where null stands for no particular name, so the
    // view is copied into a local that outlives the call.
    const std::string m(method);
    Engine::Instance().CancelInvokes(this, &m);
}
bool SteppedBehaviour::IsInvoking() const {
    return Engine::Instance().IsInvoking(this, nullptr);
}
bool SteppedBehaviour::IsInvoking(std::string_view method) const {
    const std::string m(method);
    return Engine::Instance().IsInvoking(this, &m);
}

void SteppedBehaviour::EngineEnabled() {
    Engine::Instance().AddBehaviour(this);
    // A component disabled before its Start has run leaves the queue in EngineDisabled, and
    // enabling it again queues it anew.
    if (!started_) Engine::Instance().QueueStart(this);
}

void SteppedBehaviour::EngineDisabled(bool) {
    Engine::Instance().RemoveBehaviour(this);
    Engine::Instance().UnqueueStart(this);
}

void SteppedBehaviour::EngineObjectDeactivated() {
    Engine::Instance().StopCoroutines(this);
}

void SteppedBehaviour::EngineDestroyed() {
    Engine::Instance().StopCoroutines(this);
    Engine::Instance().CancelInvokes(this, nullptr);
    Engine::Instance().UnqueueStart(this);
    Engine::Instance().RemoveBehaviour(this);
}
