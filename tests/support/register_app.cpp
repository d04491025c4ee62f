// Every test sees the app's templates, sections and links registered, as the
// programs do before they build a scene.
#include <gtest/gtest.h>

#include "app/app_registration.h"

namespace {
class RegisterAppEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { RegisterApp(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisterAppEnvironment);
}  // namespace
