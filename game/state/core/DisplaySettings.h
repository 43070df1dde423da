#pragma once

namespace State
{

// The display settings the project set-up chooses; the platform layer applies them.
class DisplaySettings
{
public:
    // The sleep time-out value that keeps the screen awake.
    static constexpr int neverSleep = -1;

    // Whether more than one touch is taken at a time.
    inline static bool multiTouchEnabled = true;
    // The screen's sleep time-out in seconds, or neverSleep.
    inline static int sleepTimeout = 0;
    // Frames per second to pace at; 0 for the platform's default.
    inline static int targetFrameRate = 0;
};

} // namespace State
