#pragma once
// A headless app on the manual clock with the input step and the render pass registered; frames
// are drawn by the software renderer into an offscreen 540 x 960 surface (no video driver needed)
// and can be read back. Helpers build rectangles and images in canvas units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshots.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "support/HeadlessConfig.h"
#include "support/ProcessState.h"

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(int width = 540, int height = 960) : app_(HeadlessConfig(&clock_)) {
    eng::Input::Reset();
    eng::Screen::Reset();
    auto renderer = eng::SdlRenderer::CreateOffscreen(width, height);
    if (renderer) {
      render_ = std::make_unique<eng::RenderSystem>(std::move(renderer));
      app_.AddSystem(render_.get());
    }
    app_.AddSystem(&input_);
  }
  ~UiFixture() override {
    eng::World::Reset();
    app_.RemoveSystem(&input_);
    if (render_) app_.RemoveSystem(render_.get());
    render_.reset();
  }

  void Step(int n = 1, float dt = 1.0f / 60.0f) { app_.StepFrames(n, dt); }
  eng::Node* Root() { return eng::SceneManager::ActiveScene().root(); }

  // A centred rectangle node of `size` at canvas `center` under `parent` (null: the scene root,
  // whose space is the canvas with its origin at the bottom-left).
  eng::Node* MakeRect(const std::string& name, eng::Vec2 size, eng::Vec2 center, eng::Node* parent = nullptr) {
    eng::Node* n = eng::Node::Create(name, parent);
    if (!parent) {
      n->rect().setAnchors({0, 0}, {0, 0});
      n->rect().setPivot({0.5f, 0.5f});
      n->rect().setSizeDelta(size);
      n->rect().setAnchoredPosition(center);
    } else {
      n->rect().SetCentered(size);
      n->rect().setPosition(center);
    }
    return n;
  }
  eng::Image* MakeImage(const std::string& name, eng::Vec2 size, eng::Vec2 center, eng::Color color,
                        eng::Node* parent = nullptr) {
    eng::Image* img = MakeRect(name, size, center, parent)->AddComponent<eng::Image>();
    img->setColor(color);
    return img;
  }

  // The colour drawn at a canvas point in the last rendered frame.
  eng::Color PixelAt(eng::Vec2 canvas) {
    eng::Pixels p = eng::Renderer::CapturePixels();
    eng::Vec2 w = eng::Screen::CanvasToWindow(canvas);
    return p.At(static_cast<int>(w.x), static_cast<int>(w.y));
  }

  GameWorldRestorer restorer_;  // first: the process is put back after the app is gone
  eng::ManualClock clock_;
  eng::App app_;
  eng::InputSystem input_;
  std::unique_ptr<eng::RenderSystem> render_;
};

// Colour comparison with a tolerance of about two steps of 255.
inline ::testing::AssertionResult ColorNear(eng::Color a, eng::Color b, float tol = 0.02f) {
  auto d = [](float x, float y) { return x > y ? x - y : y - x; };
  if (d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r << ", " << b.g
                                       << ", " << b.b << ")";
}

// The largest difference of any channel between two frames, in steps of 255 (256: other sizes).
inline int MaxChannelDifference(const eng::Pixels& a, const eng::Pixels& b) {
  if (a.rgba.size() != b.rgba.size()) return 256;
  int worst = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
  return worst;
}

// The frame the software renderer last drew, drawn again with every command (none from the kept
// copy of the frame before): the largest difference between the two.
inline int DifferenceFromAFullDraw(eng::RenderSystem& render) {
  auto& sdl = static_cast<eng::SdlRenderer&>(render.renderer());
  eng::Pixels shown = eng::Renderer::CapturePixels();
  sdl.setFrameReuse(false);
  sdl.BeginFrame(render.clearColor());
  sdl.Draw(render.drawList());
  eng::Pixels full = eng::Renderer::CapturePixels();
  sdl.setFrameReuse(true);
  return MaxChannelDifference(shown, full);
}
