/*
 * Drives the drag controller by calling the pointer hooks of widgets directly and compares the
 * events it raises with an expected log. The fixture builds one hero that can be both clicked and
 * dragged, one open slot and one locked slot, and subscribes a logging handler to the controller's
 * events. A drag runs from Begin through Drag, Enter and Drop to End, and the tests check the
 * order of the resulting entries as well as their content. The visualizer listens to the same
 * controller and keeps a copy of the dragged image for as long as the drag lasts.
 */
#include "game/presentation/core/DragController.h"
#include "game/presentation/core/DragElements.h"
#include "game/presentation/core/DragVisualizer.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Presentation::Generic::DragDrop;
using Engine::UI::PointerEvent;
using Strings = std::vector<std::string>;

namespace
{
class DragControllerTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        root = &Engine::UI::UiSystem::CreateRoot(runtime->CreateScene("Main"), "Loadout");
        controller = &root->GetNode().AddComponent<DragController>();
        hero = &Element<Engine::UI::Image>("Hero");
        // Clickable and Draggable sit on the same node and so share one widget's hooks, which is
        // how a drag can cancel a pending click.
        heroClick = &hero->GetNode().AddComponent<Clickable>();
        heroDrag = &hero->GetNode().AddComponent<Draggable>();
        slot = &Element<Engine::UI::Widget>("Slot").GetNode().AddComponent<Droppable>();
        locked = &Element<Engine::UI::Widget>("Locked").GetNode().AddComponent<Droppable>();
        locked->interactable = false;
        controller->clickables = {heroClick};
        controller->draggables = {heroDrag};
        controller->droppables = {slot, locked};
        visualizer = &root->GetNode().AddComponent<DragVisualizer>();
        visualizer->rect = root;
        visualizer->dragController = controller;

        controller->EventClick.Subscribe([this](Clickable& c) { log.push_back("click " + c.GetNode().Name()); });
        controller->EventDragBegin.Subscribe([this](Draggable& d, auto) { log.push_back("begin " + d.GetNode().Name()); });
        controller->EventDragShift.Subscribe([this](auto) { log.push_back("shift"); });
        controller->EventDragCease.Subscribe([this](Draggable& d) { log.push_back("cease " + d.GetNode().Name()); });
        controller->EventDrop.Subscribe([this](Draggable& d, Droppable& t) {
            log.push_back("drop " + d.GetNode().Name() + " on " + t.GetNode().Name());
        });
        controller->EventHoverBegin.Subscribe([this](Droppable& t) { log.push_back("hover " + t.GetNode().Name()); });
        controller->EventHoverCease.Subscribe([this](Droppable& t) { log.push_back("unhover " + t.GetNode().Name()); });
        // Comes after the lists are filled and the handlers subscribed, so whatever the components
        // do in their first frames finds them in place.
        Frames();
    }
    void TearDown() override
    {
        // The UI system was built on the runtime, so it has to go before the base class tears that
        // down.
        ui.reset();
        GameRuntimeTest::TearDown();
    }

    template <typename T> T& Element(const std::string& name) { return root->Add<T>(name); }

    // Sends one pointer event through the element's widget hooks, as the event system does.
    static void Send(Engine::Component& element, void (*send)(Engine::UI::PointerHooks&, PointerEvent&))
    {
        // A fresh event for every call, so no step can influence the next through the event
        // object.
        PointerEvent e;
        e.position = {100, 200};
        send(element.GetNode().GetComponent<Engine::UI::Widget>()->Hooks(), e);
    }
    // These adapters let a test name a hook as a plain function, as in Send(*slot, Drop). They
    // call the hook without checking that it is set, so the element needs a component that
    // installed it.
    static void Down(Engine::UI::PointerHooks& h, PointerEvent& e) { h.onDown(e); }
    static void Up(Engine::UI::PointerHooks& h, PointerEvent& e) { h.onUp(e); }
    static void Exit(Engine::UI::PointerHooks& h, PointerEvent& e) { h.onExit(e); }
    static void Enter(Engine::UI::PointerHooks& h, PointerEvent& e) { h.onEnter(e); }
    static void Begin(Engine::UI::PointerHooks& h, PointerEvent& e) { h.onBeginDrag(e); }
    static void Drag(Engine::UI::PointerHooks& h, PointerEvent& e) { h.onDrag(e); }
    static void End(Engine::UI::PointerHooks& h, PointerEvent& e) { h.onEndDrag(e); }
    static void Drop(Engine::UI::PointerHooks& h, PointerEvent& e) { h.onDrop(e); }

    std::unique_ptr<Engine::UI::UiSystem> ui;
    Engine::UI::Widget* root = nullptr;
    DragController* controller = nullptr;
    Engine::UI::Image* hero = nullptr;
    Clickable* heroClick = nullptr;
    Draggable* heroDrag = nullptr;
    Droppable* slot = nullptr;
    Droppable* locked = nullptr;
    DragVisualizer* visualizer = nullptr;
    // What the controller reported, in order of arrival; the tests compare the whole list, so an
    // extra event fails them too.
    Strings log;
};
} // namespace

TEST_F(DragControllerTest, AClickIsAPressAndAReleaseWithoutLeavingOrDragging)
{
    Send(*heroClick, Down);
    Send(*heroClick, Up);
    // The pointer leaves between press and release, so this release adds no click.
    Send(*heroClick, Down);
    Send(*heroClick, Exit);
    Send(*heroClick, Up);
    Send(*heroClick, Down);
    // A drag that starts after the press cancels the click as well, even though the release comes
    // on the same element.
    Send(*heroDrag, Begin);
    Send(*heroDrag, End);
    Send(*heroClick, Up);
    EXPECT_EQ(log, (Strings{"click Hero", "begin Hero", "cease Hero"}));
}

TEST_F(DragControllerTest, ADropOverADroppableEndsInOrder)
{
    Send(*heroDrag, Begin);
    ASSERT_NE(visualizer->Copy(), nullptr);
    // The copy must not catch raycasts, or it would lie under the pointer and hide the droppables
    // below it.
    EXPECT_FALSE(visualizer->Copy()->raycastTarget);
    Send(*heroDrag, Drag);
    Send(*slot, Enter);
    Send(*slot, Drop);
    Send(*heroDrag, End);
    // The Drop hook is sent before End, yet cease is logged before drop: handlers hear that the
    // drag is over before they hear where it landed. No Exit is sent to the slot, so unhover comes
    // from finishing the drag.
    EXPECT_EQ(log, (Strings{"begin Hero", "shift", "hover Slot", "cease Hero", "drop Hero on Slot", "unhover Slot"}));
    EXPECT_EQ(visualizer->Copy(), nullptr);
    EXPECT_EQ(controller->Dragged(), nullptr);
    EXPECT_EQ(controller->Dropped(), nullptr);
    EXPECT_EQ(controller->Hovered(), nullptr);

    log.clear(); // a second drag starts with nothing dropped
    Send(*heroDrag, Begin);
    Send(*heroDrag, End);
    EXPECT_EQ(log, (Strings{"begin Hero", "cease Hero"}));
}

TEST_F(DragControllerTest, ALockedDroppableTakesNoDropAndADragAlwaysEnds)
{
    Send(*heroDrag, Begin);
    Send(*locked, Enter);
    Send(*locked, Drop);
    // Switching the element off must not strand a running drag: the shift and the cease still
    // arrive, and the copy is removed.
    heroDrag->interactable = false; // mid-drag
    Send(*heroDrag, Drag);
    Send(*heroDrag, End);
    // The locked slot leaves no trace in the log, neither a hover nor a drop.
    EXPECT_EQ(log, (Strings{"begin Hero", "shift", "cease Hero"}));
    EXPECT_EQ(visualizer->Copy(), nullptr);
    // Gives a node whose removal is deferred time to leave the tree before it is searched by name.
    Frames();
    EXPECT_EQ(root->Find("DraggedSlot"), nullptr);
}
