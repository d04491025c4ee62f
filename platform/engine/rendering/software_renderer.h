#pragma once
// A small software renderer: what a camera sees, in flat colours, depth tested.
//
// It draws, for every active object on a layer in the camera's culling mask: its mesh
// (MeshFilter) as triangles, its skinned meshes posed by their bones as they stand now (with
// their blend shapes' weights), and its line renderers as lines; box colliders only when
// `drawColliders` asks for them. An object's colour is its renderer's first material colour
// ("_Color"), else one made from its name, so the same scene always gives the same picture;
// faces are lit by one directional light over an ambient share. Screen
// widgets (images and texts on active objects under a canvas) are drawn on top as rectangles,
// canvas by canvas in their sorting order: an image's sprite pixels when it has them, a plain
// panel (no sprite named) in its colour, an image whose named sprite is missing as a frame; a text
// in the machine's font (font.h) at its size, colour and alignment, line by line as it wraps.
#include "platform/engine/rendering/texture.h"

namespace engine {

class Camera;
class Runtime;

/// Immediate drawing in screen pixels (origin bottom left) during the GUI pass.
class GuiPainter {
  public:
    virtual ~GuiPainter() = default;
    virtual void FillRect(float x, float y, float width, float height, Color c) = 0;
    virtual void Line(Vector2 from, Vector2 to, Color c) = 0;
};

/// A component that draws on each GUI pass (after the widgets).
class IGuiHandler {
  public:
    virtual ~IGuiHandler() = default;
    virtual void OnGUI(GuiPainter& painter) = 0;
};

class SoftwareRenderer {
  public:
    /// Clears `target` to the camera's background and draws the scene into it; with
    /// `clearColor` false only the depth is cleared, so the camera draws over what is there.
    static void DrawScene(Runtime& rt, const Camera& camera, RenderTexture& target,
                          bool clearColor = true);
    /// The screen as the phone shows it: every enabled camera that draws to the screen (no
    /// target texture of its own), lowest depth first, each after its pre-render handlers and
    /// clearing as its clear flags say
    /// (the first always clears to its background), then the screen widgets. False, with `error`
    /// set and `target` untouched, when no camera draws the screen. `drawn` gets the cameras in the
    /// order they drew.
    static bool DrawScreen(Runtime& rt, RenderTexture& target, std::string* error,
                           std::vector<Camera*>* drawn = nullptr);
    /// Draws the screen widgets over `target`, scaled from the screen's size, then
    /// runs the GUI pass of every active IGuiHandler.
    static void DrawScreenWidgets(Runtime& rt, RenderTexture& target);
    /// Draws enabled box colliders as boxes too (a debug view; off by default).
    static bool drawColliders;
    /// A sprite's pixels (RGBA, top row first): its bytes when they are raw pixels of its
    /// size, else its picture file decoded once; nullptr when it has neither.
    static const unsigned char* PixelsOf(const SpriteAsset& sprite);
    /// The colour an object without a material is drawn in.
    static Color32 ColorForName(const std::string& name);
};

}  // namespace engine
