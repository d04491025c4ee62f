#pragma once
// Small builders the screen templates make their widgets with.
#include <string>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

/// Small builders for screen templates.
namespace ui {
/// A child with a rectangle of `size`.
Object& Node(Object& parent, const std::string& name, Vector2 size = {100, 100});
/// A label: it takes no touches (raycastTarget off), so they reach what lies under it.
Text& AddText(Object& parent, const std::string& name, const std::string& text = "",
              int fontSize = 14);
Image& AddImage(Object& parent, const std::string& name, Vector2 size = {100, 100});
/// A button with an image as its target graphic.
Button& AddButton(Object& parent, const std::string& name, Vector2 size = {160, 60});
}  // namespace ui

}  // namespace engine
