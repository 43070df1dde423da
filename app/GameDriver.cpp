/*
 * Turns words of a script into input on the running UI. A handler checks its words at once and
 * gives back either a message that refuses the command or a step, which is then called again and
 * again: an empty answer means "not yet", a `Result` ends the command. Commands that name widgets
 * go from `FindWidget` through `PressPoint` to a point in screen pixels, and `SendPointer` plays
 * the pointer states from there. Two function-local statics carry state from one command to the
 * next: the clock's offset and the place of a held pointer.
 */
#include "app/GameDriver.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/bootstrap/AutomationCommands.h"
#include "game/bootstrap/UiSnapshot.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/StringExtensions.h"
#include "game/presentation/core/BackKey.h"
#include "game/state/core/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace App
{

using Bootstrap::AutomationCommands;
using Engine::Render::Vec2;
using Engine::UI::Widget;

namespace
{
// Handed out by reference, because the `clock` command adds to it while the installed clock, a
// lambda without captures, reads it on each call.
double& ClockOffsetSeconds()
{
    static double offset = 0.0;
    return offset;
}

// Where a `hold` left the pointer pressed, until `release`.
std::optional<Vec2>& HeldPointer()
{
    // Set by `hold`, emptied by `drag` and `release`. The point is in screen pixels with y down,
    // as `PressPoint` returns it.
    static std::optional<Vec2> held;
    return held;
}

// The counterpart of a default `Result{}`, which the steps here return for success.
AutomationCommands::Result Fail(std::string reason)
{
    return AutomationCommands::Result{false, std::move(reason)};
}

// A widget counts as within itself, and a null `widget` is within nothing. Walking up the parents
// lets a press that hits a button's child count as a press on the button.
bool IsWithin(const Widget* widget, const Widget& ancestor)
{
    for (const Widget* at = widget; at != nullptr; at = at->Parent())
    {
        if (at == &ancestor)
        {
            return true;
        }
    }
    return false;
}

// One pointer state a drag or a tap sends, one per frame.
struct PointerStep
{
    // Pixels with y down, ready for the UI's mouse calls; not the y-up world point that `HitTest`
    // takes.
    Vec2 screen;
    enum class Kind
    {
        Down,
        Move,
        Up
    } kind;
};

// Sends the pointer states one frame after another, then reports success.
AutomationCommands::Step SendPointer(Engine::UI::UiSystem& ui, std::deque<PointerStep> steps)
{
    // The queue is shared so that a copied step goes on where the other left off, and so that the
    // lambda, whose captures are const, can still take states from it.
    auto pending = std::make_shared<std::deque<PointerStep>>(std::move(steps));
    return [&ui, pending]() -> std::optional<AutomationCommands::Result>
    {
        // Success comes one call after the last state was sent, so a frame can handle the release
        // first. A tap has two states: the first two calls return empty, the third reports
        // success.
        if (pending->empty())
        {
            return AutomationCommands::Result{};
        }
        PointerStep next = pending->front();
        pending->pop_front();
        switch (next.kind)
        {
        case PointerStep::Kind::Down:
            // The pointer is moved to the place before the button goes down. `Up` sends no move of
            // its own, so the state before it must already have brought the pointer to the same
            // point.
            ui.MouseMove(next.screen);
            ui.MouseDown(next.screen);
            break;
        case PointerStep::Kind::Move:
            ui.MouseMove(next.screen);
            break;
        case PointerStep::Kind::Up:
            ui.MouseUp(next.screen);
            break;
        }
        return std::nullopt;
    };
}

// Every label on screen whose text does not fit its rectangle: shown (active, not faded out, on
// the screen) and with text, measured as it is drawn.
void CollectOverflowingLabels(Engine::UI::UiSystem& ui, Widget& widget, std::vector<std::string>& out)
{
    // Returning here also skips the whole subtree, whose widgets are hidden along with this one.
    if (!widget.ActiveInHierarchy() || widget.InheritedAlpha() < 0.01f)
    {
        return;
    }
    if (auto* label = dynamic_cast<Engine::UI::Label*>(&widget);
        label != nullptr && !label->PlainText().empty() && label->color.a > 0.01f && !label->FitsBox())
    {
        // Corners 0 and 2 are opposite ones. Taking the smaller and larger coordinate gives the
        // right bounds even when a widget is mirrored or turned so that corner 0 is not the lowest
        // left.
        auto corners = widget.WorldCorners();
        const float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
        const float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
        // A label that is partly on the screen still counts: one from x = -20 to 30 is reported,
        // one from -50 to -10 is not.
        if (x1 > 0 && y1 > 0 && x0 < ui.GetScreen().Width() && y0 < ui.GetScreen().Height())
        {
            const Vec2 need = label->TextSize();
            const Vec2 box = label->Size();
            // Sizes are cut to whole pixels for the message, so a text 120.9 wide in a box of
            // 120.2 reads as 120 in 120 although it does not fit.
            out.push_back(widget.Path() + " \"" + label->PlainText() + "\" needs " +
                          std::to_string(int(need.x)) + "x" + std::to_string(int(need.y)) + " in " +
                          std::to_string(int(box.x)) + "x" + std::to_string(int(box.y)));
        }
    }
    // Children are visited even when this widget is off the screen or is no label, since they can
    // lie elsewhere.
    for (size_t i = 0; i < widget.ChildCount(); ++i)
    {
        if (Widget* child = widget.Child(i))
        {
            CollectOverflowingLabels(ui, *child, out);
        }
    }
}
} // namespace

namespace
{
// The widget under `from` along `segments`, where "Name#N" is the Nth child named "Name" (as the
// state snapshot lists a second sibling of one name).
Widget* FindNumbered(Engine::Node& from, const std::vector<std::string>& segments, size_t first)
{
    // The walk goes over nodes, so a path may pass through nodes that carry no widget; the last
    // one must have one. `first` skips the segments that the caller has already matched.
    Engine::Node* node = &from;
    for (size_t s = first; s < segments.size() && node != nullptr; ++s)
    {
        const auto [name, wanted] = Bootstrap::UiSnapshot::SplitNumberedName(segments[s]);
        Engine::Node* next = nullptr;
        for (size_t i = 0, seen = 0; i < node->ChildCount() && next == nullptr; ++i)
        {
            Engine::Node& child = node->Child(i);
            // The order of the tests matters: `seen` grows only for a living child of the right
            // name. With children Item, Icon, Item (being destroyed) and Item, "Item#2" is the
            // fourth.
            if (!child.IsDestroying() && child.Name() == name && static_cast<int>(++seen) == wanted)
            {
                next = &child;
            }
        }
        // Without a match this becomes null and ends the walk. There is no way back to another
        // branch, as a segment picks exactly one child.
        node = next;
    }
    return node != nullptr ? node->GetComponent<Widget>() : nullptr;
}
} // namespace

// Plain paths are left to the UI's own search, while paths with a '#' are walked here. An empty
// path finds nothing.
Widget* GameDriver::FindWidget(Engine::UI::UiSystem& ui, const std::string& path)
{
    if (path.empty())
    {
        return nullptr;
    }
    if (path.find('#') != std::string::npos)
    {
        std::vector<std::string> segments;
        for (const std::string_view piece : Utility::Extensions::Split(path, '/'))
        {
            segments.emplace_back(piece);
        }
        // From a top-level widget of that name, or below any top-level widget.
        for (Engine::Node* root : Bootstrap::UiSnapshot::TopNodes(ui))
        {
            // For "Windows/List#2", a root named "Windows" is searched for "List#2" from segment 1
            // on. If that fails, the whole path is tried below the root. The first root that leads
            // to a widget wins.
            Widget* found = root->Name() == segments[0] ? FindNumbered(*root, segments, 1) : nullptr;
            if (found == nullptr)
            {
                found = FindNumbered(*root, segments, 0);
            }
            if (found != nullptr)
            {
                return found;
            }
        }
        return nullptr;
    }
    // The UI's own search goes first, so what it finds wins over a match relative to some
    // top-level widget.
    if (Widget* found = ui.Find(path))
    {
        return found;
    }
    // Paths may also leave out the top-level widget they start under.
    for (Engine::Node* node : Bootstrap::UiSnapshot::TopNodes(ui))
    {
        Widget* top = node->GetComponent<Widget>();
        if (Widget* found = top != nullptr ? top->Find(path) : nullptr)
        {
            return found;
        }
    }
    return nullptr;
}

// The checks build on each other: the widget must exist and be active before its corners are used,
// and the point must be on the screen before the hit test. The first check that fails gives the
// message.
std::variant<Vec2, std::string> GameDriver::PressPoint(Engine::UI::UiSystem& ui, const std::string& path,
                                                       bool mustBeInteractable, Vec2 fraction)
{
    Widget* widget = FindWidget(ui, path);
    if (widget == nullptr || widget->IsDestroyed())
    {
        return "no widget at '" + path + "'";
    }
    if (!widget->ActiveInHierarchy())
    {
        return "'" + path + "' is inactive";
    }
    // Callers pass false for places that a pointer merely passes or is released at; these skip
    // this check and the hit test below.
    if (mustBeInteractable)
    {
        // A widget that is not itself a `Selectable` passes the first half, but the groups around
        // it can still forbid the press.
        auto* selectable = dynamic_cast<Engine::UI::Selectable*>(widget);
        if ((selectable != nullptr && !selectable->IsInteractable()) || !widget->GroupsInteractable())
        {
            return "'" + path + "' is not interactable";
        }
    }
    // With the left edge at 100, the top at 400, a size of 200x50 and a fraction of (0.25, 0.5),
    // the point is x = 100 + 50 = 150 and y = 400 - 25 = 375.
    auto corners = widget->WorldCorners();
    float width = std::abs(corners[2].x - corners[0].x);
    float height = std::abs(corners[2].y - corners[0].y);
    // The fraction runs from the widget's left edge and from its top edge (world y is up).
    Vec2 world{std::min(corners[0].x, corners[2].x) + width * fraction.x,
               std::max(corners[0].y, corners[2].y) - height * fraction.y};
    if (width < 1 || height < 1)
    {
        return "'" + path + "' has no size on screen";
    }
    float screenHeight = ui.GetScreen().Height();
    // The point has to be on the screen, not the whole widget: one that is half outside can be
    // pressed at its visible part. The edges themselves are allowed.
    if (world.x < 0 || world.y < 0 || world.x > ui.GetScreen().Width() || world.y > screenHeight)
    {
        return "the press point of '" + path + "' is off the screen";
    }
    if (mustBeInteractable)
    {
        Widget* hit = ui.HitTest(world);
        if (hit == nullptr)
        {
            return "nothing takes a press at the press point of '" + path + "'";
        }
        // A hit on a descendant is accepted, while a hit on a parent or on an unrelated widget
        // means that the press would go elsewhere.
        if (!IsWithin(hit, *widget))
        {
            return "'" + path + "' is covered by '" + hit->Path() + "'";
        }
    }
    // Flips y for the mouse calls: on a screen 1080 high, a world y of 375 becomes 705.
    return Vec2{world.x, screenHeight - world.y};
}

void GameDriver::ResetClock()
{
    // The offset is cleared as well as the clock, or the next `clock` command would add to the old
    // sum.
    ClockOffsetSeconds() = 0.0;
    State::TimeManager::SetClock(nullptr);
}

// The handlers keep a reference to `ui` and a copy of `screenshot`. Their `words` hold what
// follows the command's name, so `words[0]` is the first argument.
void GameDriver::Register(Engine::UI::UiSystem& ui, Screenshot screenshot)
{
    using Outcome = std::variant<AutomationCommands::Step, std::string>;

    AutomationCommands::Register(
        "tap",
        [&ui](const std::vector<std::string>& words) -> Outcome
        {
            // Two words are refused, since a fraction from the left needs one from the top as
            // well.
            if (words.size() != 1 && words.size() != 3)
            {
                return std::string("needs one widget path, optionally with the "
                                   "press point's fractions from its left and top");
            }
            Vec2 fraction{0.5f, 0.5f};
            if (words.size() == 3)
            {
                auto fx = Utility::Extensions::ToPrimitive<std::optional<float>>(words[1]);
                auto fy = Utility::Extensions::ToPrimitive<std::optional<float>>(words[2]);
                if (!fx || !fy || *fx < 0 || *fx > 1 || *fy < 0 || *fy > 1)
                {
                    return std::string("the press point's fractions lie between 0 and 1");
                }
                fraction = {*fx, *fy};
            }
            std::string path = words[0];
            auto point = PressPoint(ui, path, true, fraction);
            if (auto* problem = std::get_if<std::string>(&point))
            {
                return *problem;
            }
            // The point is worked out once, when the command starts. Press and release both go
            // there, even if the widget moves in between.
            Vec2 at = std::get<Vec2>(point);
            return SendPointer(ui, {{at, PointerStep::Kind::Down}, {at, PointerStep::Kind::Up}});
        });

    // `drag` presses, moves and releases; `hold` does the same without the release, which `release`
    // sends later (a screen can then be looked at mid-drag).
    const auto dragCommand = [&ui](bool releaseAtEnd)
    {
        return [&ui, releaseAtEnd](const std::vector<std::string>& words) -> Outcome
        {
            if (words.size() < 2)
            {
                return std::string("needs at least two widget paths");
            }
            // All points are resolved before anything is sent, so a wrong path late in the list
            // fails the command without leaving the pointer pressed.
            std::vector<Vec2> points;
            for (size_t i = 0; i < words.size(); ++i)
            {
                // The press must land on the first widget; the others are only places to pass.
                auto point = PressPoint(ui, words[i], i == 0);
                if (auto* problem = std::get_if<std::string>(&point))
                {
                    return *problem;
                }
                points.push_back(std::get<Vec2>(point));
            }
            // Three widgets make two legs: one press, 2 x 4 moves and, for `drag`, one release,
            // which is ten states.
            std::deque<PointerStep> steps{{points[0], PointerStep::Kind::Down}};
            for (size_t i = 1; i < points.size(); ++i)
            {
                // Counting from 1 avoids sending the leg's start twice, and the last step has t =
                // 1, which is the next widget's point. From x = 100 to 200 the moves go to 125,
                // 150, 175 and 200.
                for (int f = 1; f <= dragFramesPerLeg; ++f)
                {
                    float t = static_cast<float>(f) / dragFramesPerLeg;
                    Vec2 at{points[i - 1].x + (points[i].x - points[i - 1].x) * t,
                            points[i - 1].y + (points[i].y - points[i - 1].y) * t};
                    steps.push_back({at, PointerStep::Kind::Move});
                }
            }
            if (releaseAtEnd)
            {
                steps.push_back({points.back(), PointerStep::Kind::Up});
            }
            // Recorded when the command is accepted, before its first state is sent. A `drag`
            // forgets an earlier hold, because it ends with a release of its own.
            HeldPointer() = releaseAtEnd ? std::nullopt : std::optional<Vec2>(points.back());
            return SendPointer(ui, std::move(steps));
        };
    };
    AutomationCommands::Register("drag", dragCommand(true));
    AutomationCommands::Register("hold", dragCommand(false));
    AutomationCommands::Register(
        "release",
        [&ui](const std::vector<std::string>& words) -> Outcome
        {
            if (words.size() > 1)
            {
                return std::string("takes at most one widget path");
            }
            if (!HeldPointer())
            {
                return std::string("no pointer is held");
            }
            // Without a path the release happens where the hold ended.
            Vec2 at = *HeldPointer();
            if (words.size() == 1)
            {
                auto point = PressPoint(ui, words[0], false);
                if (auto* problem = std::get_if<std::string>(&point))
                {
                    return *problem;
                }
                at = std::get<Vec2>(point);
            }
            // Cleared after the path has been resolved, so that a `release` with a wrong path
            // leaves the pointer held and can be tried again.
            HeldPointer().reset();
            // The move is needed because `Up` does not move the pointer. It jumps to the target in
            // a single step, without the frames of a drag's leg.
            return SendPointer(ui, {{at, PointerStep::Kind::Move}, {at, PointerStep::Kind::Up}});
        });

    // Fails (or, with --report FILE, appends to FILE) naming every label on screen whose text
    // does not fit its rectangle.
    AutomationCommands::Register(
        "check-labels",
        [&ui](const std::vector<std::string>& words) -> Outcome
        {
            if (!words.empty() && (words.size() < 2 || words[0] != "--report"))
            {
                return std::string("takes nothing, or --report FILE [TAG...]");
            }
            const std::string report = words.empty() ? std::string() : words[1];
            std::string tag;
            for (size_t i = 2; i < words.size(); ++i)
            {
                // Joins the remaining words into a prefix for the report's lines: "--report
                // out.txt menu wide" gives "menu wide: ".
                tag += words[i] + (i + 1 < words.size() ? " " : ": ");
            }
            // Labels are measured when the step runs. `report` and `tag` are copied into it
            // because `words` belongs to the caller and need not live that long.
            return AutomationCommands::Step(
                [&ui, report, tag]() -> std::optional<AutomationCommands::Result>
                {
                    std::vector<std::string> found;
                    for (Engine::Node* node : Bootstrap::UiSnapshot::TopNodes(ui))
                    {
                        if (Widget* top = node->GetComponent<Widget>())
                        {
                            CollectOverflowingLabels(ui, *top, found);
                        }
                    }
                    std::string text;
                    for (const auto& line : found)
                    {
                        text += (text.empty() ? "" : "; ") + line;
                    }
                    if (!report.empty())
                    {
                        std::ofstream file(report, std::ios::app);
                        for (const auto& line : found)
                        {
                            file << tag << line << "\n";
                        }
                        // A failed open leaves the stream in a failed state too, so this one test
                        // covers opening and the writes so far. With a report, labels that do not
                        // fit do not fail the command.
                        if (!file)
                        {
                            return Fail("cannot write '" + report + "'");
                        }
                        return AutomationCommands::Result{};
                    }
                    if (!found.empty())
                    {
                        return Fail(std::to_string(found.size()) + " labels do not fit: " + text);
                    }
                    return AutomationCommands::Result{};
                });
        });

    AutomationCommands::Register("back",
                                 [](const std::vector<std::string>& words) -> Outcome
                                 {
                                     if (!words.empty())
                                     {
                                         return std::string("takes no words");
                                     }
                                     // The first call raises the key and the second reports
                                     // success, which gives the game a frame to react before the
                                     // next command.
                                     auto pressed = std::make_shared<bool>(false);
                                     return AutomationCommands::Step(
                                         [pressed]() -> std::optional<AutomationCommands::Result>
                                         {
                                             if (*pressed)
                                             {
                                                 return AutomationCommands::Result{};
                                             }
                                             *pressed = true;
                                             Presentation::BackKey::Pressed().Raise();
                                             return std::nullopt;
                                         });
                                 });

    AutomationCommands::Register("idle",
                                 [](const std::vector<std::string>& words) -> Outcome
                                 {
                                     if (!words.empty())
                                     {
                                         return std::string("takes no words");
                                     }
                                     // Counts the calls that found something busy. When nothing is
                                     // busy at the first call, the command ends there.
                                     auto frames = std::make_shared<int>(0);
                                     return AutomationCommands::Step(
                                         [frames]() -> std::optional<AutomationCommands::Result>
                                         {
                                             auto busy = AutomationCommands::Busy();
                                             if (busy.empty())
                                             {
                                                 return AutomationCommands::Result{};
                                             }
                                             // The count goes up before the comparison, so 18000
                                             // busy calls are waited out and the next one fails,
                                             // naming what is still busy.
                                             if (++*frames > idleFrameLimit)
                                             {
                                                 std::string names;
                                                 for (const auto& name : busy)
                                                 {
                                                     names += (names.empty() ? "" : ", ") + name;
                                                 }
                                                 return Fail("still busy after " +
                                                             std::to_string(idleFrameLimit) +
                                                             " frames: " + names);
                                             }
                                             return std::nullopt;
                                         });
                                 });

    AutomationCommands::Register(
        "clock",
        [](const std::vector<std::string>& words) -> Outcome
        {
            // A negative value stands for "refused": each malformed input leaves or sets -1 and
            // ends in the one check below.
            double seconds = -1.0;
            if (words.size() == 1 && words[0].size() > 1 && words[0][0] == '+')
            {
                try
                {
                    size_t used = 0;
                    // `stod` stops at the first character it cannot use, so the count shows
                    // leftovers: "+36x" uses 2 of 3 characters and is refused. Text without a
                    // number, or one out of range, throws.
                    seconds = std::stod(words[0].substr(1), &used);
                    if (used != words[0].size() - 1)
                    {
                        seconds = -1.0;
                    }
                }
                catch (const std::exception&)
                {
                    seconds = -1.0;
                }
            }
            // `stod` also reads "inf" and "nan", hence the finite test. "+-5" parses as -5 and is
            // refused here.
            if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 1e10)
            {
                return std::string("needs +SECONDS, a number of seconds of at least 0 (e.g. clock +3600)");
            }
            // Offsets add up: `clock +3600` given twice puts the game two hours ahead. The clock
            // still runs on, since the sum is added to the current time on each call.
            ClockOffsetSeconds() += seconds;
            State::TimeManager::SetClock(
                [] { return Utility::DateTime::Now().AddSeconds(ClockOffsetSeconds()); });
            // An empty step means that the command is already done and needs no frame.
            return AutomationCommands::Step(nullptr);
        });

    AutomationCommands::Register("screenshot",
                                 [screenshot](const std::vector<std::string>& words) -> Outcome
                                 {
                                     if (words.size() != 1)
                                     {
                                         return std::string("needs one file");
                                     }
                                     std::string error;
                                     // The file is written right here, not in a later step. An
                                     // empty function is tested first, because calling one throws.
                                     if (!screenshot || !screenshot(words[0], error))
                                     {
                                         return "cannot write '" + words[0] + "': " + error;
                                     }
                                     return AutomationCommands::Step(nullptr);
                                 });
}

} // namespace App
