#pragma once
// The player's hand: taps and keys go into the engine's input, as a finger or a
// keyboard would, and the scene's event system takes them from there.
#include <string>

#include "platform/engine/core/math.h"
#include "player/commands.h"

namespace engine {
class Object;
}

namespace hand {

/// The object at `path`: a scene path ("AppLayer/LuckySkinManager/Heart"), or a path
/// that starts with a screen's name ("Main/root/Btn" under the Main screen). Prints
/// why to ctx.err and returns null when there is none.
engine::Object* Find(PlayerContext& ctx, const std::string& path);

/// The centre of the object's rectangle on the screen; false when it has none.
bool ScreenPointOf(const engine::Object& o, engine::Vector2* at);

/// What a tap hit: the topmost widget under the press and what took its click.
struct TapResult {
    engine::Object* pressed = nullptr;
    engine::Object* clicked = nullptr;
    bool seen = false;  // an event system saw the press
};

/// A finger's press and release at `at`, then a few frames so the tap lands.
TapResult Tap(PlayerContext& ctx, engine::Vector2 at);

/// Taps the object's screen point and says what happened when the tap did not
/// reach it. True when the tap reached the object.
bool Press(PlayerContext& ctx, engine::Object& o, const std::string& name);

/// "(540, 1200)".
std::string Point(engine::Vector2 p);

}  // namespace hand
