#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/runtime/Coroutine.h"

class Collider;

// The base of the game's components. Besides the hooks of Component:
//   Start        once, before the component's first frame step (and after Awake/OnEnable);
//   Update       each frame, game time in Time::deltaTime();
//   FixedUpdate  each physics step of 0.02 s of game time (none while the time scale is 0);
//   LateUpdate   each frame after the per-frame steps, timed sequences and delayed calls;
//   OnTriggerEnter / OnTriggerExit  when a trigger contact with another collider begins or
//                ends, inside the physics step.
// Methods registered by name can be reached by messages (SendMessage), delayed calls (Invoke)
// and the UI kit's notifications.
class SteppedBehaviour : public Behaviour {
  public:
    ~SteppedBehaviour() override;

    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    // Calls this component's method registered under `method`; false when there is none.
    bool CallMethod(std::string_view method, const MessageArg& arg = {});
    bool HasMethod(std::string_view method) const;

    // Starts a timed sequence owned by this component; it runs at once until its first wait.
    // Refused (with a log line) while the object is inactive.
    CoroutineId StartCoroutine(Coroutine sequence);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Delayed calls by name on game time. They survive disabling and deactivation and end with
    // CancelInvoke or the component's destruction.
    void Invoke(std::string method, float delay);
    void InvokeRepeating(std::string method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    bool started() const { return started_; }

  protected:
    virtual void Start() {}
    virtual void Update() { skip_ |= kSkipUpdate; }
    virtual void FixedUpdate() { skip_ |= kSkipFixed; }
    virtual void LateUpdate() { skip_ |= kSkipLate; }

    using Handler = std::function<void(const MessageArg&)>;
    // Registers a handler for messages and calls by name (usually in the constructor).
    void RegisterMessage(std::string method, Handler handler);
    template <class T>
    void RegisterMethod(std::string method, void (T::*fn)()) {
        T* self = static_cast<T*>(this);
        RegisterMessage(std::move(method), [self, fn](const MessageArg&) { (self->*fn)(); });
    }
    template <class T, class A>
    void RegisterMethod(std::string method, void (T::*fn)(A)) {
        T* self = static_cast<T*>(this);
        RegisterMessage(std::move(method), [self, fn](const MessageArg& arg) {
            using Arg = std::remove_cvref_t<A>;
            if constexpr (std::is_same_v<Arg, int>)
                (self->*fn)(arg.asInt());
            else if constexpr (std::is_same_v<Arg, float>)
                (self->*fn)(arg.asFloat());
            else if constexpr (std::is_same_v<Arg, bool>)
                (self->*fn)(arg.asBool());
            else if constexpr (std::is_same_v<Arg, std::string>)
                (self->*fn)(arg.asString());
            else if constexpr (std::is_same_v<Arg, GameObject*>)
                (self->*fn)(arg.asObject());
            else
                static_assert(std::is_same_v<Arg, MessageArg>, "unsupported message argument");
        });
    }

    bool HandleMessage(std::string_view method, const MessageArg& arg) override;
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;
    void EngineDestroyed() override;
    void EngineObjectDeactivated() override;

  private:
    friend class Engine;
    static constexpr uint8_t kSkipUpdate = 1;
    static constexpr uint8_t kSkipFixed = 2;
    static constexpr uint8_t kSkipLate = 4;

    // Shared so that a call can hold its handler without copying it (a handler may replace
    // itself or destroy things while it runs).
    std::vector<std::pair<std::string, std::shared_ptr<const Handler>>> handlers_;
    int slot_ = -1;
    bool started_ = false;
    bool startQueued_ = false;
    uint8_t skip_ = 0;
};
