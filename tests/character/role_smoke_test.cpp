/*
 * Checks the starting point: idle state, matching face and animation, and 41 registered states.
 */
#include "tests/character/role_fixture.h"

TEST_F(RoleFixture, StartsInIdleWithItsFaceAndTheDefaultAnimation) {
    EXPECT_EQ(State(), RoleState::Idle);
    EXPECT_EQ(face->currentClip(), "Face_Idle");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(role->roleFsm->states.size(), 41u);
}
