/*
 * Works out the visible alpha and preferred size of drawn widgets and ties an image to its sprite.
 * Text sizes are cached beside the inputs they were measured from, so a changed field is noticed
 * by comparison at the next query and no invalidation call is needed.
 */
#include "platform/engine/ui/graphic.h"

#include "platform/engine/ui/text_metric.h"

namespace engine {

// ---- Graphic ----

float Graphic::EffectiveAlpha() const {
    float a = color.a;
    CanvasGroup::ForEachApplying(gameObject(), [&a](const CanvasGroup& g) {
        // Alphas multiply: a colour alpha of 0.8 under two groups of 0.5 gives 0.2.
        a *= g.alpha;
        return true;
    });
    return a;
}

// ---- Text ----

float Text::PreferredWidth() const {
    Measured& m = preferredWidth_;
    // The cached font size starts at -1, so the first query measures. The number is compared
    // before the longer string comparison.
    if (m.fontSize != fontSize || m.text != text) {
        m.value = TextMetric::Width(text, static_cast<float>(fontSize));
        m.text = text;
        m.fontSize = fontSize;
    }
    return m.value;
}

float Text::PreferredHeight() const {
    if (text.empty()) return 0;
    float width = horizontalOverflow == HorizontalWrapMode::Wrap
                      ? const_cast<Text*>(this)->rectTransform().size().x
                      : 0;
    Measured& m = preferredHeight_;
    // Width and line spacing belong to this key because both alter the wrapped height; the
    // unwrapped width depends on neither.
    if (m.fontSize != fontSize || m.width != width || m.lineSpacing != lineSpacing ||
        m.text != text) {
        m.value = TextMetric::WrappedHeight(text, static_cast<float>(fontSize), width, lineSpacing);
        m.text = text;
        m.fontSize = fontSize;
        m.width = width;
        m.lineSpacing = lineSpacing;
    }
    return m.value;
}

std::vector<std::string> Text::Lines() const {
    float width = horizontalOverflow == HorizontalWrapMode::Wrap
                      ? const_cast<Text*>(this)->rectTransform().size().x
                      : 0;
    return TextMetric::Wrap(text, static_cast<float>(fontSize), width);
}

// ---- Image ----

void Image::SetSprite(std::shared_ptr<SpriteAsset> s) {
    sprite = std::move(s);
    // The name follows the sprite, so passing null clears both.
    spriteName = sprite ? sprite->name : std::string();
}

void Image::SetNativeSize() {
    if (!sprite) return;
    rectTransform().SetSizeDelta(
        {static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

}  // namespace engine
