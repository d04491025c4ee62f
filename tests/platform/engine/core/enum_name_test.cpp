/*
 * Checks the texts made for enum values and types, and the way back from a name to a value.
 */
#include "platform/engine/core/enum_name.h"

#include <gtest/gtest.h>

namespace {
// The gaps between the values leave numbers such as 7 that belong to no member.
enum class Sample { Zero = 0, One = 1, Big = 120 };
enum Plain { PlainA = 3, PlainB = -1 };
}  // namespace

TEST(EnumName, NamesMembersAndFallsBackToTheNumber) {
    EXPECT_EQ(engine::EnumName(Sample::Zero), "Zero");
    EXPECT_EQ(engine::EnumName(Sample::Big), "Big");
    EXPECT_EQ(engine::EnumName(static_cast<Sample>(7)), "7");
    EXPECT_EQ(engine::EnumName(PlainA), "PlainA");
    EXPECT_EQ(engine::EnumName(PlainB), "PlainB");
    EXPECT_EQ(engine::EnumFromName<Sample>("One"), Sample::One);
    // Case counts when a name is looked up.
    EXPECT_FALSE(engine::EnumFromName<Sample>("one").has_value());
}

namespace outer {
struct Inner {};
}  // namespace outer

TEST(TypeName, DropsNamespaceQualifiersIncludingAnonymousOnes) {
    EXPECT_EQ(engine::TypeName<outer::Inner>(), "Inner");
    EXPECT_EQ(engine::TypeName<Sample>(), "Sample");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((engine::TypeName<std::pair<outer::Inner, int>>()), "pair<Inner, int>");
}
