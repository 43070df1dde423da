#pragma once

// A stand-in of the analytics service: named events with text and number parameters.
//
// Implemented features:
// - events appended as one JSON line each ({"event", "params"}) to analytics.jsonl in the
//   persistent-data folder, from any thread;
// - a recording sink in place of the file (tests).
// Missing features:
// - user properties, sessions, upload and batching.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Sdk
{

class AnalyticsService
{
public:
    // One parameter: its name and a text or a number.
    using Parameter = std::pair<std::string, std::variant<std::string, double>>;
    // Receives every event in place of the file.
    using Sink = std::function<void(const std::string&, const std::vector<Parameter>&)>;

    // Records one event with its parameters in order; any thread. Write errors are dropped.
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    // Sends the events to a sink instead of the file (null: back to the file).
    static void SetSink(Sink sink);
    // The file the events go to.
    static std::filesystem::path OutputFile();
};

} // namespace Engine::Sdk
