#pragma once
// What is drawn: the graphic base (colour, pointer hits, alpha after the canvas
// groups), the text label, the image, and the shadow and outline effects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/ui_behaviour.h"

namespace engine {

/// Something drawn: it has a colour and can be hit by the pointer.
class Graphic : public UIBehaviour, public ILayoutElement {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    /// Alpha after the canvas groups above (what the user would see).
    float EffectiveAlpha() const;
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// A text label. Its preferred size follows TextMetric (text_metric.h).
class Text : public Graphic {
  public:
    std::string text;
    std::string font = "Arial";
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;

    /// Sets the text, copying nothing when it is already that: for a widget refreshed
    /// every frame whose text changes seldom.
    void Set(std::string_view value) {
        if (text != value) text.assign(value);
    }

    /// Width of the widest line, unwrapped.
    float PreferredWidth() const override;
    /// Height of the text wrapped to the rectangle's current width (no wrap with
    /// horizontal overflow).
    float PreferredHeight() const override;
    /// The lines as shown at the current width.
    std::vector<std::string> Lines() const;

  private:
    // The last measurements and what they were of: a bubble or a chat row asks for
    // its sizes every frame, and the text changes far less often.
    struct Measured {
        std::string text;
        int fontSize = -1;
        float width = -1, lineSpacing = -1, value = 0;
    };
    mutable Measured preferredWidth_, preferredHeight_;
};

/// A picture by sprite name; fill for bars and timers.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    std::string spriteName;
    std::shared_ptr<SpriteAsset> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetSprite(std::shared_ptr<SpriteAsset> s);
    /// Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();
    float PreferredWidth() const override { return sprite ? static_cast<float>(sprite->width) : 0; }
    float PreferredHeight() const override {
        return sprite ? static_cast<float>(sprite->height) : 0;
    }
};

/// A shadow behind a graphic (drawing effect only; kept so screens can add and
/// remove it).
class Shadow : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
};
/// An outline around a graphic.
class Outline : public Shadow {};

}  // namespace engine
