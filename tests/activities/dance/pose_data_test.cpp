// The pose-track reader and the landmark lookup: what a file serves to playback,
// and every kind of bad file refused with a reason instead of a crash.
#include "activities/dance/pose_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "activities/dance/dance_data.h"
#include "activities/dance/pos_manager.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "tests/support/temp_dir.h"

namespace {

// Feeds small JSON texts through the pose reader and checks what comes out at the other end.
// PosDatas::Parse turns a text into a track or into a list of reasons, and PosManager, once
// FlushData has handed it a shared track, looks landmarks up in it by name. The DanceDataTest
// cases go one layer up: there DanceData finds its file and timing through the runtime's
// preferences and data folder. Frames are numbered from 1 in the text and from 0 in PosManager.
std::string Landmark(int p, float x, float y, float z) {
    // std::to_string writes a float with six decimals, so 1 goes out as 1.000000 and finer digits
    // are lost; texts that test a special number form spell it out by hand instead.
    return "{\"p\":" + std::to_string(p) + ",\"x\":" + std::to_string(x) +
           ",\"y\":" + std::to_string(y) + ",\"z\":" + std::to_string(z) + "}";
}

TEST(PoseTrackReader, RefusesBadFilesWithAReasonThatNamesThePlace) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Three sizes of number fail at three different points: 1e999 overflows a double and is
    // refused as JSON, 1e39 fits a double but not a float (largest about 3.4e38), and -3e38 fits a
    // float but lies outside the range for coordinates.
    const std::vector<Case> cases = {
        {"truncated", "{\"datas\":[{\"f\":1,\"d\":[{\"p\":0,\"x\":1", "not valid JSON"},
        {"no object", "[1,2]", "expected an object"},
        {"a bare number", "0", "expected an object"},
        {"datas of another type", "{\"datas\":5}", "datas: expected"},
        {"frame number not whole", "{\"datas\":[{\"f\":1.5,\"d\":[]}]}", "datas[0].f"},
        {"landmark id too high", "{\"datas\":[{\"f\":1,\"d\":[" + Landmark(33, 1, 2, 3) + "]}]}",
         "datas[0].d[0].p: landmark id 33 is outside 0 to 32"},
        {"landmark id negative", "{\"datas\":[{\"f\":1,\"d\":[" + Landmark(-1, 1, 2, 3) + "]}]}",
         "landmark id -1"},
        {"coordinate past a float", "{\"datas\":[{\"f\":1,\"d\":[{\"p\":0,\"x\":1e39}]}]}",
         "datas[0].d[0].x: expected a float"},
        {"coordinate far out", "{\"datas\":[{\"f\":1,\"d\":[{\"p\":0,\"x\":-3e38}]}]}",
         "datas[0].d[0].x: coordinate -3e+38 is outside"},
        {"coordinate past a double", "{\"datas\":[{\"f\":1,\"d\":[{\"p\":0,\"y\":1e999}]}]}",
         "not valid JSON"},
        {"coordinate as text", "{\"datas\":[{\"f\":1,\"d\":[{\"p\":0,\"z\":\"1\"}]}]}",
         "datas[0].d[0].z: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        EXPECT_FALSE(PosDatas::Parse(c.text, "DanceData3.txt", &errors));
        // front() on an empty vector is undefined, so this has to stop the test rather than just
        // note a failure; the cases after it are then not run.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("DanceData3.txt: "), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.reason), std::string::npos) << errors.front();
    }
}

TEST(PoseTrackReader, FramesCountFromOneAndTheLastEntryOfADuplicateWins) {
    std::string text = "{\"version\":2,\"datas\":[";
    for (int f = 1; f <= 191; ++f)
        text += (f > 1 ? "," : "") + std::string("{\"f\":") + std::to_string(f) + ",\"d\":[" +
                Landmark(0, static_cast<float>(f), 0, 0) + "]}";
    // Frame 5 again, and a frame listing the nose twice: the later ones count.
    text += ",{\"f\":5,\"d\":[" + Landmark(0, 500, 0, 0) + "," + Landmark(0, 555, 0, 0) + "]}]}";
    std::vector<std::string> errors;
    auto track = PosDatas::Parse(text, "t", &errors);
    ASSERT_TRUE(track) << (errors.empty() ? "" : errors.front());
    // The text holds 192 entries and ends with frame 5, so 191 is the highest frame number,
    // neither a count of entries nor the number of the last one.
    EXPECT_EQ(track->LastFrameNumber(), 191);

    engine::Runtime rt;
    auto* pm = rt.CreateObject("Pos")->AddComponent<PosManager>();
    pm->FlushData(std::make_shared<const PosDatas>(*track));
    EXPECT_FLOAT_EQ(pm->GetPosDataByFrameAndName(0, "NOSE")->x, 1);      // file frame 1
    EXPECT_FLOAT_EQ(pm->GetPosDataByFrameAndName(190, "NOSE")->x, 191);  // the last
    EXPECT_EQ(pm->GetPosDataByFrameAndName(191, "NOSE"), nullptr);
    EXPECT_EQ(pm->GetPosDataByFrameAndName(-1, "NOSE"), nullptr);  // frame 0 is never read
    // Index 4 is file frame 5, whose nose the text gives as 5, then 500 and 555: the later frame
    // wins, and within it the later nose.
    EXPECT_FLOAT_EQ(pm->GetPosDataByFrameAndName(4, "NOSE")->x, 555);
    EXPECT_EQ(pm->GetPosDataByFrameAndName(0, "LEFT_EYE"), nullptr);
}

TEST(PoseTrackReader, SkipsKeysItHasNoUseForAndReadsEveryNumberForm) {
    // Other keys hold any value (nested ones too), coordinates may be whole numbers,
    // and a key given twice counts with its last value, wherever they stand.
    const std::string text =
        "{\"meta\":{\"by\":[1,{\"d\":[2]},null,true],\"datas\":\"no\"},\"version\":2,"
        "\"datas\":[{\"d\":[{\"x\":7,\"p\":2,\"note\":{\"p\":40},\"y\":-0.5,\"z\":1e2},"
        "{\"p\":3,\"p\":4,\"x\":123456}],\"f\":1,\"extra\":[[],{}]},"
        "{\"f\":3,\"d\":[]}]}";
    std::vector<std::string> errors;
    auto track = PosDatas::Parse(text, "t", &errors);
    ASSERT_TRUE(track) << (errors.empty() ? "" : errors.front());
    // The key datas also stands inside meta, with text for a value; the two frames here show that
    // the one at the top level is what counts.
    ASSERT_EQ(track->datas.size(), 2u);
    const FrameData* first = track->GetFrameData(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetPosData(2), nullptr);
    EXPECT_FLOAT_EQ(first->GetPosData(2)->x, 7);
    EXPECT_FLOAT_EQ(first->GetPosData(2)->y, -0.5f);
    EXPECT_FLOAT_EQ(first->GetPosData(2)->z, 100);
    // Ids 3 and 4 are given for one landmark and the last one holds, so nothing is stored under 3.
    // The p of 40 inside note is skipped with its object and is not checked against the range 0 to
    // 32.
    EXPECT_EQ(first->GetPosData(3), nullptr);
    ASSERT_NE(first->GetPosData("RIGHT_EYE_INNER"), nullptr);  // id 4
    EXPECT_FLOAT_EQ(first->GetPosData(4)->x, 123456);
    EXPECT_EQ(track->LastFrameNumber(), 3);
    // A coordinate past the limit is refused the same whichever form it is written in.
    EXPECT_FALSE(PosDatas::Parse("{\"datas\":[{\"d\":[{\"p\":0,\"x\":18446744073709551615}]}]}",
                                 "t", nullptr));
}

TEST(PoseTrackReader, APlainTrackReadsAsTheSameTrackWithAKeyOfNoUseInFront) {
    // A plain track is read by a quicker path than one with other keys; both must
    // give the same records to the last bit (the sign of a zero, the rounding of a
    // long fraction, whole numbers and exponents) and refuse the same texts.
    const std::vector<std::string> bodies = {
        "[]",
        "[{}]",
        "[{\"f\":-7,\"d\":[{}]}]",
        " [ { \"d\" : [ { \"z\" : -0 , \"y\" : -0.0 , \"x\" : 0.1 , \"p\" : 32 } ] ,\r\n"
        "\t\"f\" : 2147483647 } ] ",
        "[{\"f\":1,\"d\":[{\"p\":0,\"x\":0.30000000000000004441,\"y\":1e-3,\"z\":-2.5E+2},"
        "{\"p\":1,\"x\":123456789012,\"y\":1000000,\"z\":3.4028235677973366e38}]},"
        "{\"f\":2,\"d\":[{\"p\":5,\"x\":0.33333334326744080,\"y\":7E0,\"z\":1e-320}]}]",
        // Refused by both: out of range, a fraction for an id, bad numbers, a cut text.
        "[{\"f\":1,\"d\":[{\"p\":33}]}]",
        "[{\"f\":1.5,\"d\":[]}]",
        "[{\"d\":[{\"p\":0,\"x\":1000001}]}]",
        "[{\"d\":[{\"p\":0,\"x\":01}]}]",
        "[{\"d\":[{\"p\":0,\"x\":1.}]}]",
        "[{\"d\":[{\"p\":0,\"x\":-}]}]",
        "[{\"d\":[{\"p\":0,\"x\":1e999}]}]",
        "[{\"d\":[{\"p\":0,\"x\":1}]",
    };
    // Comparing floats with == would call 0 and -0 equal, so the raw bits are compared.
    auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        auto plain = PosDatas::Parse("{\"datas\":" + body + "}", "t", nullptr);
        auto other = PosDatas::Parse("{\"by\":\"hand\",\"datas\":" + body + "}", "t", nullptr);
        ASSERT_EQ(plain.has_value(), other.has_value());
        if (!plain) continue;
        // A difference in length must end the test here, because the loop uses one index for both
        // lists.
        ASSERT_EQ(plain->datas.size(), other->datas.size());
        for (size_t i = 0; i < plain->datas.size(); ++i) {
            const FrameData &a = plain->datas[i], &b = other->datas[i];
            EXPECT_EQ(a.f, b.f);
            ASSERT_EQ(a.d.size(), b.d.size());
            for (size_t j = 0; j < a.d.size(); ++j) {
                EXPECT_EQ(a.d[j].p, b.d[j].p);
                EXPECT_EQ(bits(a.d[j].x), bits(b.d[j].x));
                EXPECT_EQ(bits(a.d[j].y), bits(b.d[j].y));
                EXPECT_EQ(bits(a.d[j].z), bits(b.d[j].z));
            }
        }
    }
    // The sign of a zero as each form gives it.
    auto zeros = PosDatas::Parse("{\"datas\":[{\"d\":[{\"x\":-0,\"y\":-0.0}]}]}", "t", nullptr);
    // This text gives neither a frame number nor a landmark id and must still parse.
    ASSERT_TRUE(zeros);
    // Written without a fraction, -0 comes out as a plain zero, as a whole number has no negative
    // one; -0.0 keeps its sign.
    EXPECT_FALSE(std::signbit(zeros->datas[0].d[0].x));
    EXPECT_TRUE(std::signbit(zeros->datas[0].d[0].y));
}

TEST(PoseLookup, MirrorsIntoTheModelAndTakesDepthRelativeToTheTorso) {
    // NOSE (100, 50, 5); hips at z 2 and 4, shoulders at z 6 and no right shoulder.
    const std::string text = "{\"datas\":[{\"f\":1,\"d\":[" + Landmark(0, 100, 50, 5) +
                             "]},{\"f\":2,\"d\":[" + Landmark(0, 100, 50, 5) + "," +
                             Landmark(23, 0, 0, 2) + "," + Landmark(24, 0, 0, 4) + "," +
                             Landmark(11, 0, 0, 6) + "]}]}";
    auto track = PosDatas::Parse(text, "t", nullptr);
    ASSERT_TRUE(track);
    engine::Runtime rt;
    auto* pm = rt.CreateObject("Pos")->AddComponent<PosManager>();
    pm->FlushData(std::make_shared<const PosDatas>(*track));
    // Frame 1 has no hips or shoulders, so the torso depth c is 0 and only the nose's own part is
    // left: its depth of 5 counts as 2, and z = -(0 + 2).
    EXPECT_EQ(pm->GetPosition(0, "NOSE"), engine::Vector3(-100, -50, -2));
    // c = ((4 + 2) / 2 + (0 + 6) / 2) / 2 = 3, so z = -(3 + 2).
    EXPECT_EQ(pm->GetPosition(1, "NOSE"), engine::Vector3(-100, -50, -5));
    // A missing landmark gives the zero vector outright; the torso depth of 3 is not mixed in,
    // which would have made z -3.
    EXPECT_EQ(pm->GetPosition(1, "LEFT_EAR"), engine::Vector3());
    EXPECT_EQ(pm->GetPosition(7, "NOSE"), engine::Vector3());
    // This gives the depth as the file has it, with its sign kept. The missing right shoulder
    // counts as 0, and that 0 is the one in the average above.
    EXPECT_FLOAT_EQ(pm->Get_ZBy_P(1, "RIGHT_HIP"), 4);
    EXPECT_FLOAT_EQ(pm->Get_ZBy_P(1, "RIGHT_SHOULDER"), 0);
}

// gtest builds a new fixture for each test, so each starts with its own runtime, whose persistent
// data path is the folder held in dir.
class DanceDataTest : public ::testing::Test {
  protected:
    static engine::Runtime::Options Options(const TempDir& dir) {
        engine::Runtime::Options o;
        o.persistentDataPath = dir.path.string();
        return o;
    }
    // An ofstream does not create folders: without this one, writing a built-in track would fail
    // without a word.
    DanceDataTest() : rt(Options(dir)) {
        std::filesystem::create_directories(dir.path / "DanceDatas");
    }
    // The temporary stream truncates an existing file and is closed at the end of the statement,
    // so the text is written out before the next call reads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    const std::string kOneFrame = "{\"datas\":[{\"f\":1,\"d\":[" + Landmark(0, 1, 2, 3) + "]}]}";
    // Has to stand before rt: members are built in the order they are declared, and rt takes its
    // options from dir.
    TempDir dir;
    engine::Runtime rt;
};

TEST_F(DanceDataTest, BuiltInTracksNeverReadThePreferencesAndImportedOnesAlways) {
    rt.prefs().SetInt("TotalFrame1", 5);
    rt.prefs().SetString("DancePath1", "/elsewhere.txt");
    // The file holds a single frame, so the 191 expected below cannot have been counted from it;
    // nor may it be the 5 stored above.
    Write(DanceData::BuiltInPath(1), kOneFrame);
    DanceData builtIn(1);
    builtIn.ReadData();
    EXPECT_EQ(builtIn.totalFrame, 191);
    EXPECT_EQ(builtIn.frameRate, 30);
    EXPECT_EQ(builtIn.dancePath, (dir.path / "DanceDatas" / "DanceData1.txt").string());
    EXPECT_TRUE(builtIn.Playable());

    DanceData imported(3);  // nothing stored: the defaults, and no path
    imported.ReadData();
    EXPECT_EQ(imported.totalFrame, 300);
    EXPECT_EQ(imported.frameRate, 30);
    EXPECT_EQ(imported.audioPath, "");
    EXPECT_FALSE(imported.posDatas);
    EXPECT_FALSE(imported.Playable());
    ASSERT_FALSE(imported.errors.empty());
    EXPECT_NE(imported.errors.front().find("no file path"), std::string::npos);
    // Reading an import that has no path must not leave behind a file named like the built-in
    // tracks.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "DanceDatas" / "DanceData3.txt"));
}

TEST_F(DanceDataTest, SavingAnImportStoresItsFourKeysAndReadsItsFile) {
    const std::string file = dir.File("decoded.txt");
    Write(file, kOneFrame);
    DanceData track(3);
    // SaveData also loads the file, so the track is playable without a call to ReadData. The keys
    // end in the track's number, here 3. The test writes nothing at the audio path, and that does
    // not stop the track from being playable.
    track.SaveData(1, 24, file, "/audio/a.mp3");
    EXPECT_EQ(rt.prefs().GetInt("TotalFrame3"), 1);
    EXPECT_EQ(rt.prefs().GetInt("FrameRate3"), 24);
    EXPECT_EQ(rt.prefs().GetString("DancePath3"), file);
    EXPECT_EQ(rt.prefs().GetString("AudioPath3"), "/audio/a.mp3");
    EXPECT_TRUE(track.Playable());
    DanceData again(3);
    again.ReadData();
    EXPECT_TRUE(again.Playable());
    EXPECT_EQ(again.frameRate, 24);
}

TEST_F(DanceDataTest, ATrackThatCannotBeTimedOrReadIsRefusedWithItsReason) {
    const std::string file = dir.File("decoded.txt");
    struct Case {
        int totalFrame, frameRate;
        std::string text;
        const char* reason;
    };
    // The first three rows use a readable file, so the refusal comes from the timing alone; the
    // last three have good timing and a bad file.
    const std::vector<Case> cases = {
        {191, 0, kOneFrame, "frame rate 0 is not positive"},
        {191, -30, kOneFrame, "frame rate -30"},
        {0, 30, kOneFrame, "frame count 0"},
        {191, 30, "{\"datas\":[]}", "holds no frames"},
        {191, 30, "", "missing or empty"},
        {191, 30, "{\"datas\":[{\"f\":1,\"d\":[{\"p\":40}]}]}", "outside 0 to 32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Write(file, c.text);
        DanceData track(4);
        track.SaveData(c.totalFrame, c.frameRate, file, "");
        EXPECT_FALSE(track.Playable());
        ASSERT_FALSE(track.errors.empty());
        EXPECT_NE(track.errors.front().find(c.reason), std::string::npos) << track.errors.front();
    }
}

}  // namespace
