// Every test sees the app's templates, sections and links registered, as the
// programs do before they build a scene, and the source tree's content as the
// content of every runtime whose options name none.
#include <gtest/gtest.h>

#include "app/app_registration.h"
#include "platform/engine/core/runtime.h"

namespace {
class RegisterAppEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        RegisterApp();
        engine::Runtime::SetDefaultContentRoot(NORRA_SOURCE_DIR "/content");
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisterAppEnvironment);
}  // namespace
