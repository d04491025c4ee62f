#pragma once
// Touch input, the back key and the screen size. (The accelerometer is
// engine::Accelerometer.)
//
// Tests and the player inject input; the runtime applies it at the input stage of
// the next frame, so components read it in their Update of that frame:
//
//     engine::Input::Press(0, {100, 200});   // frame N: touch 0 Began, button 0 down
//     rt.Step(dt);
//     engine::Input::Release(0, {160, 200}); // frame N+1: Ended, button 0 up
//     rt.Step(dt);
//
// At most one phase change per touch is applied per frame; further injected
// changes for the same touch wait for the following frames, in order. So a Press
// and a Release injected together give a down frame and then an up frame.
//
// A cancelled touch (the system took it away) ends like a release: the touch
// reports the Canceled phase and the primary button reads as released that frame.
//
// The primary pointer (GetMouseButton* with button 0, mousePosition) follows the
// first touch, the one that began while no other touch was down.
#include <string>
#include <vector>

#include "platform/engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};       // screen pixels, origin bottom-left
    Vector2 deltaPosition{};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// Keys a user presses: the back key (Escape), Enter and the delete key of the keyboard.
enum class KeyCode { Escape, Return, Backspace };

class Input {
  public:
    // ---- reading (valid during a frame, after the input stage) ----
    static int touchCount();
    /// The i-th touch of this frame (in the order they began); a default touch when out of range.
    static Touch GetTouch(int index);
    /// Button 0 is the primary pointer; other buttons never read as pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    /// The primary pointer's position in pixels (z is 0); kept after release.
    static Vector3 mousePosition();
    static bool GetKeyDown(KeyCode key);
    /// The text typed on the keyboard this frame (UTF-8; empty when none).
    static const std::string& inputString();

    // ---- injection (tests, the player) ----
    static void Press(int fingerId, Vector2 position);
    static void Move(int fingerId, Vector2 position);
    static void Release(int fingerId, Vector2 position);
    /// The touch is taken away by the system: it ends where it last was.
    static void Cancel(int fingerId);
    /// Press and release at one point (two frames).
    static void Tap(Vector2 position, int fingerId = 0);
    /// The key reads as pressed down during the next frame.
    static void PressKey(KeyCode key);
    /// The text reads as typed during the next frame (the soft keyboard's characters).
    static void TypeText(const std::string& utf8);
    /// Injected changes not yet applied.
    static size_t PendingCount();

    /// Applies the injected changes of one frame; the runtime's input stage calls it.
    static void ApplyFrame();
};

/// The screen (the wallpaper's surface or the activity's view), in pixels.
class Screen {
  public:
    static int width();
    static int height();
    /// Tests and the player set it; 1080 x 2400 at load.
    static void SetSize(int width, int height);
};

}  // namespace engine
