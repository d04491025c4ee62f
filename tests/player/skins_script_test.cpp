// Skins in the norra player: the shipped example run as CI runs it, the commands'
// refusals, and a look chosen in one run worn again by the next on the same data.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks what she wears by running the player and searching its output with one small substring
// helper. The tests cover the shipped example, a look that carries over between two runs sharing a
// data folder, and commands that must be refused with a reason. Except for that shared folder,
// which lives only inside its own test, the runs have nothing in common.
bool Has(const std::string& out, const std::string& s) {
    return out.find(s) != std::string::npos;
}

TEST(SkinsScript, TheExampleDressesHerChangesTheBackgroundAndLetsThePetWalk) {
    PlayerRun r =
        RunPlayer("--memory --script " NORRA_SOURCE_DIR "/content/scripts/skins_demo.norra");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* expected : {
             "  * 0 Hair0 model Skins/Hair/Hair0",
             "event RoleEvent.SetHair(9999, 3)",
             "event RoleEvent.SetPet(9999, 1)",
             "dressed: hair Hair3, dress Clothes2, skirt Skirt2, two-piece off + off, shoes "
             "Shoes1, accessory Accessory2",
             "background: 7, shown 7 (Icons/Background/Background7)",
             "dressed: hair Hair3, dress off, skirt off, two-piece BikiniA3 + BikiniB3",
             "event RoleEvent.SetNextBackground()",
             "pet: Pet1, WALK",
         })
        EXPECT_TRUE(Has(r.output, expected)) << expected << "\n" << r.output;
    // The text spans two neighbouring lines, so it matches only where background 7 is directly
    // followed by the pet at path distance 0. Background 7 on its own is fine and is even required
    // by the list above.
    EXPECT_FALSE(Has(r.output,
                     "background: 7, shown 7 (Icons/Background/Background7)\n  pet: "
                     "Pet1, WALK, at path distance 0"))
        << "the slide moved on from 7";
}

TEST(SkinsScript, ALookChosenInOneRunIsWornByTheNext) {
    // Both runs get this one folder, and neither uses --memory, so it is the link between them.
    TempDir data;
    PlayerRun first = RunPlayerScript(
        "wait 4\nwear hair 5\nwear shoes 2\nwear accessory 3\nwear pet 2\nwear background 9\n"
        "wait 1\n",
        "--data '" + data.path.string() + "'");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // This script wears nothing itself; it only waits and asks for the status, so the look has to
    // come from what the first run left in the folder.
    PlayerRun second = RunPlayerScript("wait 4\nstatus\n", "--data '" + data.path.string() + "'");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    for (const char* expected : {"hair Hair5", "shoes Shoes2", "accessory Accessory3",
                                 "background: 9, shown 9", "pet: Pet2"})
        EXPECT_TRUE(Has(second.output, expected)) << expected << "\n" << second.output;
}

TEST(SkinsScript, BadKindsAndIdsAreRefusedWithAReason) {
    // The loop puts "wait 4" in front of each command, so the command under test is the script's
    // second line, hence the ":2:" in the reasons.
    const std::pair<const char*, const char*> cases[] = {
        {"wear hat 1", "script.norra:2: no kind named \"hat\""},
        {"wear hair 99", "script.norra:2: the catalogue has no Hair with id 99"},
        {"wear hair x", "the item's id must be"},
        {"wear food 1", "script.norra:2: Food items are not worn"},
        {"skins nothing", "script.norra:2: no kind named \"nothing\""},
    };
    for (auto& [line, why] : cases) {
        // A fresh run for each case keeps one refusal's message from satisfying another case.
        PlayerRun r = RunPlayerScript(std::string("wait 4\n") + line + "\n", "--memory");
        EXPECT_TRUE(Has(r.output, why)) << line << "\n" << r.output;
    }
}

}  // namespace
