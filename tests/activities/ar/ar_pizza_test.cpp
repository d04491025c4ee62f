// The pizza demo: choosing toppings, dropping them on the dough by touch, and baking.
#include <gtest/gtest.h>

#include "activities/ar/ar_demo_handlers.h"
#include "platform/engine/core/resources.h"
#include "tests/activities/ar/ar_fixture.h"

namespace {

using engine::Input;
using engine::Vector3;

// These tests drive a PizzaHandler through the frame loop and check what it leaves in the scene.
// The fixture wires the handler to plain scene objects and runs one frame, so a test starts with
// the handler already set up. A test then calls a choice method or Process(), taps the screen, and
// lets frames pass before it looks. The olive's template does nothing but exist under its name,
// and the fixture puts that name in toppingTemplates, so a dropped olive can be recognised among
// the session's children.
const engine::TemplateRegistrar kOlive("PizzaTestOlive", [](engine::Object&) {});

class Pizza : public ARFixture {
  protected:
    PizzaHandler* pizza = nullptr;
    engine::Object *panel0 = nullptr, *panel1 = nullptr, *hint = nullptr, *area = nullptr,
                   *fire = nullptr, *smoke = nullptr;
    engine::Button *process = nullptr, *cheeseBtn = nullptr;
    engine::AudioSource* sound = nullptr;

    void SetUp() override {
        // The base fixture must run first, because the session and the runtime used below come
        // from it.
        ARFixture::SetUp();
        pizza = session->AddComponent<PizzaHandler>();
        auto make = [&](const char* name) { return rt.CreateObject(name); };
        panel0 = make("Panel0");
        panel1 = make("Panel1");
        panel1->SetActive(false);
        hint = make("Hint");
        area = make("Area");
        fire = make("Fire");
        fire->SetActive(false);
        smoke = make("Smoke");
        smoke->SetActive(false);
        process = make("Process")->AddComponent<engine::Button>();
        // Locked here so that finding it interactable after a choice proves the choice unlocked
        // it.
        process->SetInteractable(false);
        cheeseBtn = make("Cheese")->AddComponent<engine::Button>();
        sound = make("FireSound")->AddComponent<engine::AudioSource>();
        auto crackle = std::make_shared<engine::AudioClip>();
        // A hundred samples at a rate of 100 last no more than a second. With loop set the clip
        // does not end by itself, so the silence checked in the baking test has to come from the
        // handler.
        crackle->sampleRate = 100;
        crackle->samples.assign(100, 0.1f);
        sound->SetClip(crackle);
        sound->loop = true;
        pizza->instructionPanels = {panel0->handle(), panel1->handle()};
        pizza->hint = hint->handle();
        pizza->toppingArea = area->handle();
        pizza->fireParticles = fire->handle();
        pizza->smoke = smoke->handle();
        pizza->processButton = process->HandleTo<engine::Button>();
        pizza->toppingButtons = {cheeseBtn->HandleTo<engine::Button>()};
        pizza->fireSound = sound->HandleTo<engine::AudioSource>();
        pizza->pizzaMaterial = std::make_shared<engine::Material>();
        pizza->itemsMaterial = std::make_shared<engine::Material>();
        pizza->pizzaTransformAnimTextures = {"dough", "half", "baked"};
        pizza->itemsTexture = {"raw", "cooked"};
        // The list gets its full length first, so that a topping's enum value is a valid index.
        // Only the olive's slot is then given a name.
        pizza->toppingTemplates = std::vector<std::string>(PizzaHandler::kToppingCount, "");
        pizza->toppingTemplates[PizzaHandler::Olive] = "PizzaTestOlive";
        // This frame comes last, once the handles, textures and templates are in place. The first
        // test reads the starting textures right after it.
        Frames(1);
    }
    // Counts dropped toppings, which works because the fixture gives the session no children of
    // its own.
    size_t Toppings() const { return session->children().size(); }
};

TEST_F(Pizza, EachToppingSizesTheAreaAndTheFirstChoiceSwapsTheInstructions) {
    EXPECT_EQ(pizza->pizzaMaterial->GetTextureName("_MainTex"), "dough");
    EXPECT_EQ(pizza->itemsMaterial->GetTextureName("_MainTex"), "raw");
    // The choices as plain callables: GCC's sanitizer misreads a call through a
    // member-function pointer kept in a table.
    struct Case {
        void (*choose)(PizzaHandler&);
        Vector3 scale;
    };
    // The choices run one after another on the same pizza, so a scale must replace the one before
    // it and not multiply it: 0.96 for cheese is followed by exactly 0.9.
    for (Case c : {Case{[](PizzaHandler& p) { p.AddingCheese(); }, {0.96f, 1.24f, 0.96f}},
                   Case{[](PizzaHandler& p) { p.AddingTommato(); }, {0.9f, 1.24f, 0.9f}},
                   Case{[](PizzaHandler& p) { p.AddingOlive(); }, {1.15f, 1.24f, 1.15f}},
                   Case{[](PizzaHandler& p) { p.AddingSausages01(); }, {0.9f, 1.24f, 0.9f}},
                   Case{[](PizzaHandler& p) { p.AddingSausages02(); }, {0.9f, 1.24f, 0.9f}},
                   Case{[](PizzaHandler& p) { p.AddingLeaves(); }, {1.15f, 1.24f, 1.15f}}}) {
        c.choose(*pizza);
        EXPECT_EQ(area->transform().localScale, c.scale);
    }
    // Six choices have been made by now. If a choice toggled the panels, an even number would have
    // brought panel0 back, so this also shows that later choices leave the swap alone.
    EXPECT_FALSE(panel0->activeSelf());
    EXPECT_TRUE(panel1->activeSelf());
    EXPECT_TRUE(process->interactable());
}

TEST_F(Pizza, ATouchOnTheDoughDropsTheChosenToppingAboveTheHitAndHidesTheHelp) {
    Input::Tap(OnObject());  // nothing chosen yet: nothing to drop
    Frames(2);
    EXPECT_EQ(Toppings(), 0u);
    EXPECT_TRUE(hint->activeSelf());

    pizza->AddingOlive();
    Input::Tap(OnObject());
    Frames(2);
    // Stops the test here on a wrong count, since the next line indexes the first child.
    ASSERT_EQ(Toppings(), 1u);
    engine::Object* olive = session->children()[0];
    EXPECT_EQ(olive->name(), "PizzaTestOlive");
    EXPECT_GT(olive->transform().position().y, 0.1f);  // raised off the surface it hit
    EXPECT_FALSE(panel0->activeSelf());
    EXPECT_FALSE(panel1->activeSelf());
    EXPECT_FALSE(hint->activeSelf());

    obj->SetName("PizzaObject(Clone)");  // a topping already there takes no other
    // The tap lands on the same spot as the one that dropped the olive, but the object there now
    // bears a topping's name, and the count stays at 1.
    Input::Tap(OnObject());
    Frames(2);
    EXPECT_EQ(Toppings(), 1u);
}

TEST_F(Pizza, BakingBurnsForASecondThenSmokesAndLocksTheButtons) {
    pizza->AddingOlive();
    pizza->Process();
    Frames(1);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(cheeseBtn->interactable());
    // Just past the second of burning: the fire is out and the textures have moved to their last
    // entries, yet the sound still plays. It stops somewhere in the next 0.25 s, so between 1.05 s
    // and 1.3 s after the first frame.
    Seconds(1.05f);
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_EQ(pizza->pizzaMaterial->GetTextureName("_MainTex"), "baked");
    EXPECT_EQ(pizza->itemsMaterial->GetTextureName("_MainTex"), "cooked");
    EXPECT_TRUE(sound->isPlaying());
    Seconds(0.25f);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_FALSE(process->interactable());

    // The olive is still the chosen topping, so it is the baking that keeps this tap from dropping
    // one.
    Input::Tap(OnObject());  // no toppings once it is in the oven
    Frames(2);
    EXPECT_EQ(Toppings(), 0u);
}

}  // namespace
