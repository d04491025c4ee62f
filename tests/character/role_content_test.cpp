// Her content files (animator controller, face clips, dance clips): a spoiled one
// is a load error naming the file and the field, and she is built all the same.
#include <gtest/gtest.h>

#include "framework/core/mlog.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/face.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "tests/support/content_copy.h"

namespace {

struct Spoil {
    const char* file;     // under character/
    const char* pointer;  // "": the whole file becomes `value` as written
    nlohmann::json value;
    const char* error;  // the log line, "<path>" standing for the file's path
    bool animates;      // she has a controller in its default state
    size_t faceClips;   // the face clips she got (0: none)
};

TEST(RoleContent, ASpoiledFileIsALoadErrorNamingTheFileAndSheIsBuiltAllTheSame) {
    const size_t kFaceClips = 35;
    const Spoil cases[] = {
        {"role_animator.json", "", "{}", "Role: animator controller <path> has no states", false,
         kFaceClips},
        {"role_animator.json", "/clips/0/length", "x",
         "Role: animator controller: <path>: clips[0].length: expected a number, found \"x\"", true,
         kFaceClips},
        {"role_animator.json", "/states/2/name", 2,
         "Role: animator controller unreadable: <path>: states[2].name: expected a string, "
         "found 2",
         false, kFaceClips},
        {"face_clips.json", "/clips/0/weights/brow_angry", "x",
         "Role: face clips: <path>: clips[0].weights.brow_angry: expected a number, found \"x\"",
         true, kFaceClips},
        {"face_clips.json", "/clips/3/name", 3,
         "Role: face clips unreadable: <path>: clips[3].name: expected a string, found 3", true, 0},
        {"dance_clips.json", "/clips/1/events/0/time", "0",
         "Role: dance clips unreadable: <path>: clips[1].events[0].time: expected a number, "
         "found \"0\"",
         true, kFaceClips},
        {"dance_clips.json", "/clips/0/length", true,
         "Role: dance clips: <path>: clips[0].length: expected a number, found true", true,
         kFaceClips},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.pointer);
        ContentCopy content;
        const std::string rel = std::string("character/") + c.file;
        if (*c.pointer)
            content.Set(rel, c.pointer, c.value);
        else
            content.Write(rel, c.value.get<std::string>());
        engine::Runtime::Options o;
        o.clock = std::make_shared<engine::ManualClock>();
        o.contentRoot = content.root();
        engine::Runtime rt(o);
        MLog::SetLogger(true, true, true);
        engine::LogCapture log;
        engine::Object* role = rt.Instantiate("Role");
        ASSERT_TRUE(role);
        std::string line = c.error;
        line.replace(line.find("<path>"), 6, content.Path(rel));
        EXPECT_EQ(log.Count(line), 1);
        auto* animator = role->GetComponent<engine::Animator>();
        EXPECT_EQ(animator->currentState() == "Idle", c.animates);
        EXPECT_EQ(role->Find("Face")->GetComponent<engine::ClipPlayer>()->clipCount(), c.faceClips);
    }
}

}  // namespace
