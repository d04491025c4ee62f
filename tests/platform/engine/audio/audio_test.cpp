// Sound clips from WAV bytes, and sources that hand their voices to the device.
#include "platform/engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/runtime.h"

namespace {

// WAV numbers are little-endian, lowest byte first: 8036 (0x1F64) becomes 64 1F 00 00.
void Put32(std::vector<unsigned char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
// Builds a WAV file with a 44-byte header in front of the data. The arguments are written without
// checks, so tests can ask for headers that a decoder has to refuse. Format 1 is PCM.
std::vector<unsigned char> Wav(int channels, int rate, int bits,
                               const std::vector<unsigned char>& data, int format = 1) {
    std::vector<unsigned char> b{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
    // data.
    Put32(b, static_cast<uint32_t>(36 + data.size()));
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    Put32(b, 16);
    Put16(b, static_cast<uint16_t>(format));
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    // Bytes per frame, meaning one sample for each channel: 16-bit stereo gives 2 * 16 / 8 = 4.
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, static_cast<uint16_t>(bits));
    for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(WavDecode, ReadsPcmAndRefusesWhatItCannotPlay) {
    auto mono8 = Wav(1, 8000, 8, std::vector<unsigned char>(8000, 255));
    std::string error;
    auto clip = engine::DecodeWav("a", mono8.data(), mono8.size(), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    // 8-bit WAV samples are unsigned with silence at 128, so 255 becomes (255 - 128) / 128.
    EXPECT_NEAR(clip->samples[0], 127.0f / 128.0f, 1e-6);

    // Little-endian 00 80 is -32768, which divided by 32768 is exactly -1, and ff 7f is 32767,
    // just short of 1.
    auto stereo16 = Wav(2, 16000, 16, {0x00, 0x80, 0xff, 0x7f});  // one frame: -1, almost 1
    clip = engine::DecodeWav("b", stereo16.data(), stereo16.size(), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_FLOAT_EQ(clip->samples[0], -1.0f);

    struct Bad {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    auto truncated = mono8;
    // Only the bytes are cut. The header still announces 8000 bytes of data.
    truncated.resize(truncated.size() - 100);
    // Rows are built to have one fault each: the 24-bit and six-channel rows hold exactly one
    // whole frame, so they can't be refused as partial. The partial row has 3 bytes where a frame
    // needs 4.
    std::vector<Bad> bad = {
        {"no header", {'n', 'o', 'p', 'e'}, "not a WAV"},
        {"truncated data", truncated, "truncated"},
        {"compressed", Wav(1, 8000, 8, {1, 2}, 2), "not PCM"},
        {"24-bit", Wav(1, 8000, 24, {1, 2, 3}), "sample size"},
        {"six channels", Wav(6, 8000, 8, {1, 2, 3, 4, 5, 6}), "channel count"},
        {"rate zero", Wav(1, 0, 8, {1}), "sample rate"},
        {"partial frame", Wav(2, 8000, 16, {1, 2, 3}), "partial"},
    };
    for (const Bad& b : bad) {
        // Cleared so that the reason left by the previous row can't satisfy this one.
        error.clear();
        EXPECT_EQ(engine::DecodeWav("x", b.bytes.data(), b.bytes.size(), &error), nullptr)
            << b.what;
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.what << ": " << error;
    }
}

class AudioSourceTest : public ::testing::Test {
  protected:
    // Gives a source on object "fx" the clip "beep". Both names appear in the event texts that the
    // tests compare.
    AudioSourceTest() {
        source = rt.CreateObject("fx")->AddComponent<engine::AudioSource>();
        auto c = std::make_shared<engine::AudioClip>();
        c->name = "beep";
        c->sampleRate = 1000;
        c->samples.assign(500, 0.0f);  // half a second
        clip = c;
        source->SetClip(clip);
        device = engine::Audio::Recording();
    }
    // Turns the recorded device calls into text, such as "start fx beep 0.5 loop", so a test can
    // compare the whole sequence at once.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (auto& e : device->events()) out.push_back(engine::RecordingAudioDevice::Describe(e));
        return out;
    }
    // Declared first, so it exists before the constructor body creates the object and asks for the
    // recording device.
    engine::Runtime rt;
    engine::AudioSource* source = nullptr;
    std::shared_ptr<const engine::AudioClip> clip;
    engine::RecordingAudioDevice* device = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysOnceToItsEndOrLoopsUntilStopped) {
    source->Play();
    rt.Step(0.3f);
    EXPECT_TRUE(source->isPlaying());
    // 0.3 + 0.3 = 0.6 s passes the end of the 0.5 s clip, so the source stops by itself and the
    // device records "end". An explicit Stop records "stop" instead.
    rt.Step(0.3f);
    EXPECT_FALSE(source->isPlaying());
    source->loop = true;
    source->SetVolume(0.5f);
    source->Play();
    // 1.5 s covers the clip three times, so the source must still be playing with its time wrapped
    // below 0.5.
    for (int i = 0; i < 5; ++i) rt.Step(0.3f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.5f);
    source->Stop();
    EXPECT_EQ(Events(), (std::vector<std::string>{"start fx beep 1 once", "end fx",
                                                  "start fx beep 0.5 loop", "stop fx"}));
}

TEST_F(AudioSourceTest, ANewClipOrADeactivatedObjectStopsTheVoice) {
    source->loop = true;
    source->Play();
    // Setting the same clip again also stops the voice.
    source->SetClip(clip);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // an inactive source plays nothing
    EXPECT_FALSE(source->isPlaying());
    // Activating the object again must not resume playback: the event list below has just the two
    // explicit starts.
    source->gameObject().SetActive(true);
    // Volume is clamped to 0..1. Nothing is playing here, so these calls add no events.
    source->SetVolume(-3);
    EXPECT_EQ(source->volume(), 0);
    source->SetVolume(7);
    EXPECT_EQ(source->volume(), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"start fx beep 1 loop", "stop fx",
                                                  "start fx beep 1 loop", "stop fx"}));
}

TEST(AudioDevice, AFreshAppGetsAFreshRecordingDevice) {
    auto first = std::make_unique<engine::Runtime>();
    engine::Audio::Recording()->Start(1, "x", nullptr, 1, false);
    // The first runtime is destroyed before the second is built, so the two never overlap. The
    // event recorded above must not show up in the second one's device.
    first.reset();
    engine::Runtime second;
    ASSERT_NE(engine::Audio::Recording(), nullptr);
    EXPECT_TRUE(engine::Audio::Recording()->events().empty());
}

}  // namespace
