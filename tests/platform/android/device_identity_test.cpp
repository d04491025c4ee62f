// The device's identifier file: made private with a proof beside the identifier,
// an earlier version's file (identifier only, readable by others) kept and closed up,
// and the same identifier and proof read back at the next start.
#include "platform/android/device_identity.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

unsigned Mode(const std::string& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

std::string Text(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DeviceIdentity, TheIdentifierFileIsPrivateAndHoldsAProof) {
    struct Case {
        const char* name;
        const char* before;  // nullptr: no file
        unsigned mode;
        bool keepsId;
    };
    const Case cases[] = {
        {"new", nullptr, 0, false},
        {"earlier version's", "0123456789abcdef0123456789abcdef\n", 0644, true},
        {"not an identifier", "../../etc\n", 0600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.File("device-id");
        if (c.before) {
            std::ofstream(file) << c.before;
            chmod(file.c_str(), c.mode);
        }
        ASSERT_TRUE(host::DeviceIdentity::UseIdentifierFile(file));
        const std::string id = host::DeviceIdentity::UniqueIdentifier();
        const std::string proof = host::DeviceIdentity::Proof();
        EXPECT_EQ(Mode(file), 0600u);
        EXPECT_EQ(Text(file), id + "\n" + proof + "\n");
        EXPECT_EQ(proof.size(), 64u);
        EXPECT_NE(proof, id);
        if (c.keepsId) {
            EXPECT_EQ(id, "0123456789abcdef0123456789abcdef");
        } else {
            EXPECT_EQ(id.size(), 32u);
        }
        // The next start reads the same two.
        host::DeviceIdentity::SetUniqueIdentifier("");
        host::DeviceIdentity::SetProof("");
        ASSERT_TRUE(host::DeviceIdentity::UseIdentifierFile(file));
        EXPECT_EQ(host::DeviceIdentity::UniqueIdentifier(), id);
        EXPECT_EQ(host::DeviceIdentity::Proof(), proof);
    }
}

}  // namespace
