// Playing a sound file from a local path: a second file replaces the first clip,
// a file that fails to load or decode keeps the previous one with one error line.
#include "activities/sound/music_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "tests/support/temp_dir.h"

namespace {

// Plays WAV files made on the spot through MusicLoader and follows what its audio source holds
// afterwards. WriteWav makes a silent sound of a known length; Load starts the request, then keeps
// the HTTP client and the runtime going so that it can finish. The last test stands apart and
// checks the reset of blend shapes.
void WriteWav(const std::string& path, int samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: the 44-byte header less 8 is 36,
    // plus one byte per sample.
    u32(static_cast<uint32_t>(36 + samples));
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    out << "data";
    u32(static_cast<uint32_t>(samples));
    // In unsigned 8-bit sound 128 is the middle level, which is silence.
    for (int i = 0; i < samples; ++i) out.put(static_cast<char>(128));
}

class MusicLoaderTest : public ::testing::Test {
  protected:
    MusicLoaderTest() {
        engine::Object* o = rt.CreateObject("Loader");
        loader = o->AddComponent<MusicLoader>();
        loader->audioSource =
            engine::Handle<engine::AudioSource>(o->AddComponent<engine::AudioSource>());
    }
    void Load(const std::string& path) {
        loader->PlayMusic(path);
        // Twenty steps come to a third of a second, much less than the 5 s clip, which can
        // therefore still be playing after both bad files.
        for (int i = 0; i < 20; ++i) {
            engine::Http::Client().WaitIdle(5);
            rt.Step(1.0f / 60);
        }
    }
    TempDir dir;
    engine::Runtime rt;
    MusicLoader* loader = nullptr;
};

TEST_F(MusicLoaderTest, ASecondFileReplacesTheFirstAndABadOneKeepsIt) {
    const std::string first = dir.File("one song.wav"), second = dir.File("two#.wav");
    // At 8000 one-byte samples a second this is 10 s of sound and the next one 5 s, so the length
    // tells them apart.
    WriteWav(first, 80000);
    WriteWav(second, 40000);
    EXPECT_EQ(MusicLoader::FileUrl("/a b/c#d.wav"), "file:///a%20b/c%23d.wav");
    Load(first);
    engine::AudioSource* source = loader->audioSource.get();
    ASSERT_NE(source->clip(), nullptr);
    // A weak pointer does not keep the clip alive, so it can show that nobody holds the clip once
    // the second is in.
    std::weak_ptr<const engine::AudioClip> firstClip = source->clip();
    EXPECT_TRUE(source->isPlaying());
    Load(second);
    EXPECT_TRUE(firstClip.expired());  // the first clip is gone
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_FLOAT_EQ(source->clip()->length(), 5.0f);
    auto kept = source->clip();

    const std::string noSound = dir.File("notes.wav");
    std::ofstream(noSound) << "not a sound";
    for (const std::string& bad : {noSound, dir.File("missing.wav")}) {
        SCOPED_TRACE(bad);
        engine::LogCapture log;
        Load(bad);
        EXPECT_EQ(source->clip(), kept);
        EXPECT_TRUE(source->isPlaying());
        int errors = 0;
        for (auto& line : log.lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, 1);
    }
}

TEST(SingController, ResettingAMeshZeroesEveryBlendShape) {
    engine::Runtime rt;
    auto* mesh = rt.CreateObject("Face")->AddComponent<engine::BlendShapeMesh>();
    for (const char* shape : {"a", "b", "c"})
        mesh->SetBlendShapeWeight(mesh->AddBlendShape(shape), 60);
    SingController::ResetMeshRender(mesh);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mesh->GetBlendShapeWeight(i), 0);
    // A null mesh has to be let through without a crash.
    SingController::ResetMeshRender(nullptr);
}

}  // namespace
