// The main screen's picture: its labels are drawn as their letters (a label of other
// letters of the same count gives another picture where it stands, which blocks would
// not), in the machine's font.
#include <gtest/gtest.h>

#include "platform/engine/rendering/software_renderer.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/text_metric.h"
#include "platform/engine/ui/widgets.h"
#include "tests/framework/screens/screen_fixture.h"

namespace {

class MainPicture : public AppScreens {};

TEST_F(MainPicture, TheMainScreensLabelsAreDrawnAsTheirLetters) {
    engine::RenderTexture before(engine::Screen::width(), engine::Screen::height());
    std::string error;
    ASSERT_TRUE(engine::SoftwareRenderer::DrawScreen(*h.rt, before, &error)) << error;
    std::vector<engine::Text*> texts;
    Find("AppLayer/UIManager/Canvas/MainUI")->GetComponentsInChildren<engine::Text>(texts, false);
    size_t checked = 0;
    for (engine::Text* t : texts) {
        if (!t->isActiveAndEnabled() || t->text.empty() || t->color.a < 0.5f) continue;
        // The same number of letters, each another one.
        std::u32string letters = engine::TextMetric::Decode(t->text), other;
        for (char32_t c : letters) other += c == U'W' ? U'i' : U'W';
        const std::string shown = t->text;
        t->text = engine::TextMetric::Encode(other);
        engine::RenderTexture after(before.width(), before.height());
        ASSERT_TRUE(engine::SoftwareRenderer::DrawScreen(*h.rt, after, &error));
        t->text = shown;
        engine::Rect r = t->rectTransform().worldRect();
        size_t changed = 0, inside = 0;
        for (int y = std::max(0, static_cast<int>(r.y));
             y < std::min(before.height(), static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(before.width(), static_cast<int>(r.x + r.width)); ++x) {
                size_t i = static_cast<size_t>(before.height() - 1 - y) * before.width() + x;
                ++inside;
                changed += before.pixels()[i] != after.pixels()[i];
            }
        if (inside == 0) continue;
        EXPECT_GT(changed, 0u) << t->gameObject().Path() << " \"" << shown << "\"";
        ++checked;
    }
    EXPECT_GE(checked, 3u) << "the main screen shows labels";
}

}  // namespace
