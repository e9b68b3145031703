#pragma once

// Waits and delayed calls count as due this close before their time: their lengths are floats
// (0.3f is a little more than 0.3), and a wait of a whole number of frames must not slip a frame.
inline constexpr double kTimeSlack = 1e-5;

// The engine's clocks. Game time advances by each frame's real time times the global time
// scale; real time ignores the scale. Inside a physics step deltaTime is the fixed step.
class Time {
  public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float unscaledTime() { return static_cast<float>(realtime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static int frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    // The longest game-time step one frame may take, in seconds.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

  private:
    friend class Engine;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline int frameCount_ = 0;
    static inline float timeScale_ = 1.0f;
    static inline bool inFixedStep_ = false;
};
