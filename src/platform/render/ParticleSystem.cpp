/*
 * Keeps the list of enabled emitters and simulates their particles. Enabling registers the emitter
 * and makes sure the system that steps it exists; each Step then ages and removes old particles
 * before emitting new ones. Emission of every kind ends in the three-argument Emit, which enforces
 * maxParticles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/render/RenderSystem.h"

SlotList<ParticleSystem>& ParticleSystem::list() {
    static SlotList<ParticleSystem> entries(
        [](ParticleSystem* p) -> size_t& { return p->listSlot_; });
    return entries;
}

const std::vector<ParticleSystem*>& ParticleSystem::all() {
    return list().Items();
}

void ParticleSystem::EngineEnabled() {
    RenderSystem::Instance();
    list().Add(this);
    // Its own random numbers: effects must not shift the game's random sequence.
    if (seed_ == 0) seed_ = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(GetInstanceID());
    if (maxParticles > 0) particles_.reserve(static_cast<size_t>(maxParticles));
    // Last, so that the burst finds the room already reserved.
    if (playOnAwake) Play();
}

void ParticleSystem::EngineDisabled(bool) {
    playing_ = false;
    particles_.clear();
    list().Remove(this);
}

float ParticleSystem::Random01() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 7;
    seed_ ^= seed_ << 17;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(seed_ >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    pending_ = 0.0f;
    if (burst > 0) Emit(burst);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Emit(int count) {
    Emit(count, transform()->position(), transform()->rotation());
}

void ParticleSystem::Emit(int count, Vector3 origin, Quaternion facing) {
    // maxParticles may have been raised since enabling.
    if (maxParticles > 0 && particles_.capacity() < static_cast<size_t>(maxParticles))
        particles_.reserve(static_cast<size_t>(maxParticles));
    const float spread = MathUtil::Clamp(spreadAngle, 0.0f, 180.0f) * MathUtil::Deg2Rad;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction within the cone around forward, evenly over its surface.
        const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(spread));
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random01() * 2.0f * MathUtil::PI;
        const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        p.position = origin;
        p.velocity = facing * local * (minSpeed + (maxSpeed - minSpeed) * Random01());
        p.lifetime = std::max(0.0f, minLifetime + (maxLifetime - minLifetime) * Random01());
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
        const float f = p.lifetime > 0.0f ? MathUtil::Clamp01(p.age / p.lifetime) : 1.0f;
        p.size = startSize + (endSize - startSize) * f;
        p.color = Color::Lerp(startColor, endColor, f);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (playing_) {
        elapsed_ += dt;
        // The part of this step that lies within the duration: with duration 1, 0.9 elapsed before
        // and dt 0.2, it is 0.1.
        const float emitting = std::min(dt, std::max(0.0f, duration - (elapsed_ - dt)));
        pending_ += emissionRate * (loop ? dt : emitting);
        const int n = static_cast<int>(pending_);
        // The fraction is carried over: at 10 a second and steps of 0.016, the first particle
        // comes on the seventh step (1.12) and 0.12 remains.
        pending_ -= static_cast<float>(n);
        if (n > 0) Emit(n);
        if (elapsed_ >= duration) {
            if (loop) {
                // Keeps the overshoot, so 1.1 of a 1 second round becomes 0.1; the minimum
                // prevents a division by zero.
                elapsed_ = std::fmod(elapsed_, std::max(duration, 1e-3f));
                if (burst > 0) Emit(burst);
            } else {
                playing_ = false;
            }
        }
    }
    // An emitter that was never played and holds no particles counts as done too.
    if (destroyWhenDone && !isAlive()) Object::Destroy(gameObject());
}
