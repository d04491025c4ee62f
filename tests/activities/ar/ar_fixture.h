/*
 * Builds a small scene in which touch handlers can find an object on the screen, and advances it
 * in equal steps of 10 ms. A derived fixture calls this SetUp first and then adds the handlers it
 * tests to the session object. A test presses or moves fingers through Input, usually at the point
 * OnObject gives, and then runs frames so that the handlers see the change.
 */
#pragma once
// A placement scene in miniature: a camera looking at an object that stands on a
// surface, and fingers to touch the screen with, frame by frame.
#include <gtest/gtest.h>

#include "activities/ar/ar_placement.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/widgets.h"

class ARFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.01f;
    engine::Runtime rt;
    engine::Camera* cam = nullptr;
    engine::Object* obj = nullptr;
    SpawningObjectDetails* details = nullptr;
    engine::Object* session = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(1080, 2400);
        auto* c = rt.CreateObject("AR Camera");
        c->tag = "MainCamera";
        c->transform().localPosition = {0, 0.5f, -3};
        cam = c->AddComponent<engine::Camera>();
        obj = rt.CreateObject("Obj");
        auto* box = obj->AddComponent<engine::BoxCollider>();
        // Lifted by half a unit to the camera's height, the point OnObject projects.
        box->center = {0, 0.5f, 0};
        details = obj->AddComponent<SpawningObjectDetails>();
        details->_boxColliderSize = {1, 1, 1};
        auto* pct = rt.CreateObject("Percentage", obj);
        auto* board = rt.CreateObject("Board", pct);
        engine::ui::AddText(*board, "Label", "", 20);
        details->_scalePersentageIndicator = pct->handle();
        details->_touchIndicator = rt.CreateObject("Touch", obj)->handle();
        session = rt.CreateObject("Session");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kDt);
    }
    // Adding 0.5 rounds to the nearest frame count: 0.5 s gives 50, even if the float division
    // lands just under it.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    /// The object's middle on the screen.
    engine::Vector2 OnObject() const {
        engine::Vector3 p =
            cam->WorldToScreenPoint(obj->transform().position() + engine::Vector3{0, 0.5f, 0});
        return {p.x, p.y};
    }
};
