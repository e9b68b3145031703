#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/SlotList.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"

// One live particle, in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1.0f;
    Color color = Color::white();
    float age = 0.0f;       // seconds since it was emitted
    float lifetime = 1.0f;  // seconds it lives
};

// An emitter of particles that fly from its object's position, simulated on game time once a
// frame after the per-frame steps. While playing it emits `burst` particles at once and then
// `emissionRate` a second for `duration` seconds (round after round when `loop` is set). Each
// particle lives a random time from minLifetime to maxLifetime, leaves at a random speed from
// minSpeed to maxSpeed in a random direction within `spreadAngle` degrees of the object's forward
// (180: any direction), gains `acceleration`, and goes from startSize and startColor to endSize
// and endColor over its life. The drawer draws each live particle as a camera-facing square of
// its size with `material` tinted by its colour.
class ParticleSystem : public Behaviour {
  public:
    float emissionRate = 10.0f;
    int burst = 0;
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;
    int maxParticles = 100;
    float minLifetime = 1.0f;
    float maxLifetime = 1.0f;
    float minSpeed = 1.0f;
    float maxSpeed = 1.0f;
    float spreadAngle = 180.0f;
    Vector3 acceleration;
    float startSize = 1.0f;
    float endSize = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::shared_ptr<Material> material;
    // Destroys the object once it has stopped emitting and its last particle has died.
    bool destroyWhenDone = false;

    // The longest a particle of this emitter lives, in seconds.
    float longestParticleLife() const {
        return minLifetime > maxLifetime ? minLifetime : maxLifetime;
    }

    void Play();
    // Stops emitting; live particles live on.
    void Stop();
    // Removes every live particle.
    void Clear() { particles_.clear(); }
    // Emits `count` particles now (within maxParticles).
    void Emit(int count);
    // Emits `count` particles now (within maxParticles) from `origin`, about `facing`'s forward,
    // as if the object stood there: one emitter can burst at many places.
    void Emit(int count, Vector3 origin, Quaternion facing);
    bool isPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the particles (called by the engine once a frame).
    void Step(float dt);

    // Every enabled emitter on an active object.
    static const std::vector<ParticleSystem*>& all();

  protected:
    // Enabling also makes room for maxParticles, so that emitting never allocates.
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;

  private:
    friend class RenderSystem;
    // The list behind all(); entries are blank (none) only while the engine steps them.
    static SlotList<ParticleSystem>& list();

    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float pending_ = 0.0f;
    uint64_t seed_ = 0;
    size_t listSlot_ = SlotList<ParticleSystem>::kNone;  // place in list()
};
