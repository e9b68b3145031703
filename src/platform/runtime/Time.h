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
    // The global time scale in force: 0 while time is held, else the scale last set.
    static float timeScale() { return held_ ? 0.0f : timeScale_; }
    // Sets the global time scale (a negative scale counts as 0). While time is held the scale
    // waits and takes effect when the hold ends.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Holds game time still whatever scale is set, as a phone stops a game behind a full-screen
    // advertisement; releasing the hold puts the scale last set back in force.
    static void HoldTime(bool held) { held_ = held; }
    static bool timeHeld() { return held_; }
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
    static inline bool held_ = false;
    static inline bool inFixedStep_ = false;
};
