#pragma once

#include <cstdint>

namespace Engine
{

// Frame time of one frame loop: scaled and unscaled delta time, the time scale, the frame count and
// the time since start. The loop advances it once per frame with the frame's unscaled delta, so a
// test or `--fixed-dt` steps it exactly. Totals are summed with compensation, so that 120 frames of
// 1/60 read exactly 2.0.
class Time
{
public:
    // Seconds of the current frame, multiplied by the time scale.
    double DeltaTime() const { return deltaTime; }
    // Seconds of the current frame, not scaled.
    double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    // Factor from unscaled to scaled time; 0 stops scaled time.
    double TimeScale() const { return timeScale; }
    // Sets the time scale from the next frame on; throws std::invalid_argument when negative or not finite.
    void SetTimeScale(double scale);
    // Number of frames begun; 1 during the first frame, 0 before it.
    std::uint64_t FrameCount() const { return frameCount; }
    // Scaled seconds since start, up to the current frame.
    double TimeSinceStart() const { return scaledTotal.Value(); }
    // Unscaled seconds since start, up to the current frame (wall time, or the fixed steps under
    // `--fixed-dt`).
    double RealtimeSinceStartup() const { return unscaledTotal.Value(); }

    // Begins a frame of `unscaledDelta` seconds; throws std::invalid_argument when negative or not finite.
    void BeginFrame(double unscaledDelta);

    // The time of the current frame loop; throws std::logic_error when no loop exists.
    static const Time& Current();

private:
    // A sum that carries its rounding error along (Neumaier), so that long runs of equal steps stay exact.
    class Sum
    {
    public:
        void Add(double value);
        double Value() const { return sum + compensation; }

    private:
        double sum = 0.0;
        double compensation = 0.0;
    };

    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double timeScale = 1.0;
    std::uint64_t frameCount = 0;
    Sum scaledTotal;
    Sum unscaledTotal;
};

} // namespace Engine
