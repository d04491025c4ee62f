/*
 * Builds asset bundles in memory, opens them again and checks what can be loaded, then damages the
 * bytes, the manifest or the build description and checks that each fault is refused with an
 * error. The layout behind the helpers is a 12-byte start, a 4-byte little-endian manifest size,
 * the JSON manifest and then the data section. Helpers that rewrite a manifest depend on those
 * positions, so a change of layout must be made in them too. Other tests cover MD5 hashes, loads
 * that finish on request, and whether the committed content matches a new build.
 */
#include "platform/engine/bundles/bundle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/bundles/bundle_build.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/md5.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/runtime.h"

namespace {

// Makes the start of a PNG: the signature, then an IHDR chunk with the size. There is no image
// data and the checksum bytes are arbitrary, so it serves only code that reads the header.
std::vector<unsigned char> Png(int w, int h) {
    std::vector<unsigned char> p = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG numbers are big-endian, highest byte first: 640 becomes 00 00 02 80. The shift has to be
    // signed, because the loop ends when it goes below zero.
    for (int v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            p.push_back(static_cast<unsigned char>(v >> shift));
    p.insert(p.end(), {8, 6, 0, 0, 0, 1, 2, 3, 4});
    return p;
}

// A component whose values come from the bundle entry; it records what Awake saw.
class Speed : public engine::Component, public engine::BundleFieldTarget {
  public:
    float speed = 1;
    std::string label = "none";
    // Stays at -1 until Awake runs, so a copy that never woke can be told from one that woke with
    // the default speed of 1.
    float speedAtAwake = -1;
    // Returns false for an unknown field or a speed that isn't a number, and leaves the values as
    // they were. A label takes any text.
    bool SetBundleField(const std::string& field, const std::string& value) override {
        if (field == "speed") {
            double d;
            if (!engine::ParseFloat(value, &d)) return false;
            speed = static_cast<float>(d);
            return true;
        }
        if (field == "label") return label = value, true;
        return false;
    }

  protected:
    void Awake() override { speedAtAwake = speed; }
};

// Registered during static initialization, before any test runs, under the name that the bundles
// below refer to. Root and child both carry a Speed, so tests can tell which one a field value
// reached.
const engine::TemplateRegistrar kRunner("BundleTestRunner", [](engine::Object& root) {
    root.AddComponent<Speed>();
    auto* child = root.runtime().CreateObject("Wheel", &root);
    child->AddComponent<Speed>();
});

TEST(Md5, StandardVectorsAndFiles) {
    EXPECT_EQ(engine::Md5Hex(std::string_view("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(engine::Md5Hex(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(engine::Md5Hex(std::string_view("The quick brown fox jumps over the lazy dog")),
              "9e107d9d372bb6826bd81d3542a419d6");
    auto path = std::filesystem::temp_directory_path() / "norra_md5_test.bin";
    {
        // The inner block closes the stream, so the bytes are in the file before it is hashed.
        std::ofstream out(path, std::ios::binary);
        out << "abc";
    }
    EXPECT_EQ(engine::Md5HexOfFile(path.string()), "900150983cd24fb0d6963f7d28e17f72");
    std::filesystem::remove(path);
    std::string error;
    // The file was removed just above, so this checks that a missing file gives no hash and an
    // error text.
    EXPECT_FALSE(engine::Md5HexOfFile(path.string(), &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(Bundle, EveryKindReadsBackAndTheOutputIsStable) {
    engine::Runtime rt;
    engine::BundleWriter a, b;
    // A plain field name goes to the root object, and "Wheel:label" goes to the child called
    // Wheel.
    ASSERT_TRUE(
        a.AddTemplate("Runner", "BundleTestRunner", {{"speed", "2.5"}, {"Wheel:label", "w"}}));
    ASSERT_TRUE(a.AddPicture("Pics/One", Png(640, 360)));
    ASSERT_TRUE(a.AddText("greeting", "hello\nworld"));
    ASSERT_TRUE(a.AddBytes("blob", {0, 1, 2, 255}));
    // The same assets added in another order give the same file.
    b.AddBytes("blob", {0, 1, 2, 255});
    b.AddText("greeting", "hello\nworld");
    b.AddPicture("Pics/One", Png(640, 360));
    b.AddTemplate("Runner", "BundleTestRunner", {{"Wheel:label", "w"}, {"speed", "2.5"}});
    // Write is called on the same writer again below, so it must leave the collected assets in
    // place.
    EXPECT_EQ(a.Write(), b.Write());

    std::string error;
    auto bundle = engine::Bundle::Open(a.Write(), &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->entries().size(), 4u);
    // LoadAsset returns a base pointer. The cast also checks the kind, since it gives null if the
    // asset is of another type.
    auto pic = std::dynamic_pointer_cast<engine::SpriteAsset>(bundle->LoadAsset("Pics/One"));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 640);
    EXPECT_EQ(pic->height, 360);
    EXPECT_EQ(pic->bytes, Png(640, 360));
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(bundle->LoadAsset("greeting"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "hello\nworld");
    auto blob = std::dynamic_pointer_cast<engine::BytesAsset>(bundle->LoadAsset("blob"));
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->bytes, (std::vector<unsigned char>{0, 1, 2, 255}));
    EXPECT_EQ(bundle->LoadAsset("absent"), nullptr);

    // A template's field values are in place before the copy wakes up.
    auto tpl = std::dynamic_pointer_cast<engine::TemplateAsset>(bundle->LoadAsset("Runner"));
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->tpl.name, "Runner");
    engine::Object* copy = rt.Instantiate(tpl->tpl);
    auto* speed = copy->GetComponent<Speed>();
    EXPECT_FLOAT_EQ(speed->speed, 2.5f);
    // This would be 1, the default, if the fields were applied only after Awake.
    EXPECT_FLOAT_EQ(speed->speedAtAwake, 2.5f);
    EXPECT_EQ(copy->Find("Wheel")->GetComponent<Speed>()->label, "w");
    // The label was given for Wheel alone, so the root keeps its default.
    EXPECT_EQ(speed->label, "none");

    // Closing keeps what was taken and gives nothing more.
    bundle->Unload();
    EXPECT_FALSE(bundle->isOpen());
    EXPECT_EQ(bundle->LoadAsset("greeting"), nullptr);
    // The asset is held by a shared pointer, so its text must outlast the closed bundle.
    EXPECT_EQ(text->text, "hello\nworld");
}

TEST(Bundle, BadInputIsAnErrorNeverACrash) {
    engine::BundleWriter w;
    w.AddPicture("p", Png(2, 2));
    w.AddText("t", "some text");
    const auto good = w.Write();
    // Every truncation is refused.
    for (size_t n = 0; n < good.size(); ++n) {
        std::string error;
        auto b = engine::Bundle::Open(std::vector<unsigned char>(good.begin(), good.begin() + n),
                                      &error);
        if (b) {  // only a cut in the data section after the last payload could pass
            ADD_FAILURE() << "truncated to " << n << " accepted";
            break;
        }
    }
    // Packs any manifest text behind a valid 16-byte header and fills the data section with 'x',
    // so a case fails because of its manifest and not its header.
    auto craft = [](const std::string& manifest, size_t dataSize) {
        std::vector<unsigned char> out = {'N', 'O', 'R', 'R', 'A', 'B', 'D', 'L', 1, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(manifest.size() >> (8 * i)));
        out.insert(out.end(), manifest.begin(), manifest.end());
        out.resize(out.size() + dataSize, 'x');
        return out;
    };
    // Past the end: 2 + 9 = 11 bytes in a section of 10. The huge offset is the largest 64-bit
    // value, and adding its size of 2 wraps round to 1, which would pass a plain check against the
    // 4 bytes present. The picture with no PNG lies within its section, but its bytes are all 'x'.
    struct Case {
        const char* why;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"no header", {'h', 'e', 'l', 'l', 'o'}},
        {"not json", craft("{assets", 0)},
        {"no list", craft("{\"assets\":3}", 0)},
        {"past the end",
         craft(R"({"assets":[{"name":"a","kind":"bytes","offset":2,"size":9}]})", 10)},
        {"huge offset",
         craft(R"({"assets":[{"name":"a","kind":"text","offset":18446744073709551615,"size":2}]})",
               4)},
        {"no name", craft(R"({"assets":[{"kind":"text","offset":0,"size":1}]})", 1)},
        {"twice",
         craft(R"({"assets":[{"name":"a","kind":"text"},{"name":"a","kind":"text"}]})", 0)},
        {"unknown kind", craft(R"({"assets":[{"name":"a","kind":"mesh"}]})", 0)},
        {"no png", craft(R"({"assets":[{"name":"a","kind":"picture","offset":0,"size":30}]})", 30)},
        {"field no text",
         craft(R"({"assets":[{"name":"a","kind":"template","template":"X","fields":{"f":1}}]})",
               0)},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(engine::Bundle::Open(c.bytes, &error), nullptr) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    engine::BundleWriter bad;
    std::string error;
    // The writer refuses bytes that aren't a PNG, a name already used and an empty name, so such
    // entries never get into a bundle.
    EXPECT_FALSE(bad.AddPicture("x", {1, 2, 3}, &error));
    EXPECT_TRUE(bad.AddText("dup", "a"));
    EXPECT_FALSE(bad.AddText("dup", "b", &error));
    EXPECT_FALSE(bad.AddText("", "b", &error));
}

// Reads the little-endian size at bytes 12 to 15. The bundle must be at least 16 bytes long, which
// isn't checked here. Each byte is widened before the shift, because a byte of 128 or more shifted
// by 24 would not fit in an int.
size_t ManifestSize(const std::vector<unsigned char>& bundle) {
    return static_cast<size_t>(bundle[12]) | (static_cast<size_t>(bundle[13]) << 8) |
           (static_cast<size_t>(bundle[14]) << 16) | (static_cast<size_t>(bundle[15]) << 24);
}

// A bundle whose manifest is `manifest` over the data section of `good`.
std::vector<unsigned char> WithManifest(const std::vector<unsigned char>& good,
                                        const std::string& manifest) {
    const size_t oldSize = ManifestSize(good);
    // Keeps the first 12 bytes, writes the new size and manifest, and copies the old data section.
    // Asset offsets count from the start of that section, so they stay right when the manifest
    // changes length.
    std::vector<unsigned char> out(good.begin(), good.begin() + 12);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(manifest.size() >> (8 * i)));
    out.insert(out.end(), manifest.begin(), manifest.end());
    out.insert(out.end(), good.begin() + 16 + static_cast<std::ptrdiff_t>(oldSize), good.end());
    return out;
}

TEST(Bundle, AManifestMemberOfTheWrongTypeRefusesTheBundleNamingItsPath) {
    engine::BundleWriter w;
    // The names are added in alphabetical order, so assets 0, 1 and 2 are the same whether the
    // writer keeps insertion order or sorts by name.
    w.AddPicture("a_pic", Png(2, 2));
    w.AddText("b_text", "some text");
    w.AddTemplate("c_tpl", "BundleTestRunner", {{"speed", "3"}});
    const auto good = w.Write();
    const auto manifest = nlohmann::json::parse(
        good.begin() + 16, good.begin() + 16 + static_cast<std::ptrdiff_t>(ManifestSize(good)));
    // Opens the unspoiled manifest first. Without this, a fault in WithManifest itself could look
    // like a refusal of the spoiled member.
    ASSERT_TRUE(engine::Bundle::Open(WithManifest(good, manifest.dump())));
    using J = nlohmann::json;
    // An offset has to be a whole number that isn't negative, so -1, 1.5 and 1e30 are refused
    // although they are JSON numbers. The error quotes simple values but only names the type of an
    // array.
    const struct {
        const char* pointer;
        J value;
        const char* error;  // after "not a bundle: manifest: "
    } cases[] = {
        {"/assets/1/offset", -1, "assets[1].offset: expected a non-negative integer, found -1"},
        {"/assets/1/offset", 1.5, "assets[1].offset: expected a non-negative integer, found 1.5"},
        {"/assets/1/offset", 1e30,
         "assets[1].offset: expected a non-negative integer, found 1e+30"},
        {"/assets/0/size", "30", "assets[0].size: expected a non-negative integer, found \"30\""},
        {"/assets/0/name", 5, "assets[0].name: expected a string, found 5"},
        {"/assets/1/kind", J::array(), "assets[1].kind: expected a string, found an array"},
        {"/assets/2/template", 3, "assets[2].template: expected a string, found 3"},
        {"/assets/2/fields", "speed", "assets[2].fields: expected an object, found \"speed\""},
        {"/assets/2/fields/speed", 3, "assets[2].fields.speed: expected a string, found 3"},
    };
    for (const auto& c : cases) {
        J spoiled = manifest;
        spoiled[J::json_pointer(c.pointer)] = c.value;
        std::string error;
        EXPECT_EQ(engine::Bundle::Open(WithManifest(good, spoiled.dump()), &error), nullptr)
            << c.pointer;
        EXPECT_EQ(error, std::string("not a bundle: manifest: ") + c.error) << c.pointer;
    }
}

TEST(Bundle, ABundleDescriptionWithAMemberOfTheWrongTypeIsABuildErrorNamingItsPath) {
    using J = nlohmann::json;
    // The field speed is the number 3 here, and the first case expects that to build. In a
    // finished manifest the same number is an error, because field values there must be strings.
    const J description = J::parse(R"({"bundle": "test/one", "shipped": false, "assets": [
        {"name": "T", "text": "hello"},
        {"name": "R", "template": "BundleTestRunner", "fields": {"speed": 3}},
        {"name": "F", "file": "data.bin"}]})");
    const struct {
        const char* pointer;
        J value;
        const char* error;  // after "one.json: "
    } cases[] = {
        {"", nullptr, nullptr},  // the description as it is builds
        {"/shipped", 1, "shipped: expected true or false, found 1"},
        {"/bundle", 3, "bundle: expected a string, found 3"},
        {"/assets", J::object(), "assets: expected an array, found an object"},
        {"/assets/0", "T", "assets[0]: expected an object, found \"T\""},
        {"/assets/0/name", 1, "assets[0].name: expected a string, found 1"},
        {"/assets/1/template", 5, "assets[1].template: expected a string, found 5"},
        {"/assets/1/fields", J::array(), "assets[1].fields: expected an object, found an array"},
        {"/assets/2/file", 2, "assets[2].file: expected a string, found 2"},
    };
    for (const auto& c : cases) {
        // The process id keeps test processes running at the same time out of each other's
        // directory. It is removed first in case an earlier run left files behind.
        const auto root = std::filesystem::temp_directory_path() /
                          ("norra_bundle_description_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "bundles/src");
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before the build reads it.
        std::ofstream(root / "bundles/src/data.bin") << "bytes";
        J spoiled = description;
        // The first case has an empty pointer, which in JSON means the whole document, so it is
        // skipped to leave the description as it is.
        if (*c.pointer) spoiled[J::json_pointer(c.pointer)] = c.value;
        std::ofstream(root / "bundles/src/one.json") << spoiled.dump();
        engine::ContentBundles built;
        std::vector<std::string> errors;
        const bool ok = engine::BuildContentBundles(root.string(), &built, &errors);
        if (!c.error) {
            EXPECT_TRUE(ok) << (errors.empty() ? "" : errors[0]);
        } else {
            EXPECT_FALSE(ok) << c.pointer;
            // Compares the whole list, so one wrong member must give exactly one error and no
            // follow-up errors.
            EXPECT_EQ(errors, std::vector<std::string>{std::string("one.json: ") + c.error})
                << c.pointer;
        }
        std::filesystem::remove_all(root);
    }
}

TEST(Bundle, AnUnregisteredTemplateLoadsAsNothing) {
    engine::Runtime rt;
    engine::BundleWriter w;
    // Neither writing nor opening looks the template up. The missing name shows only when the
    // asset is loaded, as a null result.
    w.AddTemplate("Ghost", "NoSuchTemplateAnywhere");
    auto b = engine::Bundle::Open(w.Write());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->LoadAsset("Ghost"), nullptr);
}

TEST(Bundle, AsyncOpenAndLoadCompleteWhenTheTestSays) {
    engine::Runtime rt;
    // In manual mode a load finishes only when CompleteAll is called, so the test can look at the
    // state before and after.
    rt.resources().SetCompletion(engine::LoadCompletion::Manual);
    auto path = std::filesystem::temp_directory_path() / "norra_bundle_async_test";
    engine::BundleWriter w;
    w.AddText("t", "text");
    {
        auto bytes = w.Write();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::shared_ptr<engine::Bundle> opened;
    bool missingDone = false;
    engine::OpenBundleAsync(rt.resources(), path.string(), [&](auto b) { opened = b; });
    engine::OpenBundleAsync(rt.resources(), "/no/such/bundle", [&](auto b) {
        // The flag proves that the callback ran. Without it, a failed open that never reported
        // back would pass, because the check inside would not be reached.
        missingDone = true;
        EXPECT_EQ(b, nullptr);
    });
    // A frame alone must not finish the open.
    rt.Step(1.0f / 60);
    EXPECT_FALSE(opened);
    rt.resources().CompleteAll();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(missingDone);
    engine::AssetPtr got;
    engine::LoadBundleAssetAsync(rt.resources(), opened, "t", [&](engine::AssetPtr a) { got = a; });
    // The bundle is already open, yet loading from it must also wait and not call back at once.
    EXPECT_FALSE(got);
    rt.resources().CompleteAll();
    ASSERT_TRUE(std::dynamic_pointer_cast<engine::TextAsset>(got));
    std::filesystem::remove(path);
}

// The shipped and downloadable bundles and the version table in content/ are
// what the tool makes from content/bundles/src.
TEST(ContentBundles, CommittedFilesAreUpToDate) {
    // NORRA_SOURCE_DIR has to be defined by the build. The test reads the real content directory,
    // so it fails when a source was edited without building the bundles again.
    const std::string content = std::string(NORRA_SOURCE_DIR) + "/content";
    engine::ContentBundles built;
    std::vector<std::string> errors;
    ASSERT_TRUE(engine::BuildContentBundles(content, &built, &errors))
        << (errors.empty() ? "" : errors[0]);
    auto stale = engine::StaleContentFiles(content, built);
    // stale[0] is evaluated only if the check fails, and then the list has at least one element.
    EXPECT_TRUE(stale.empty()) << "out of date: " << stale[0]
                               << " (run: build/norra-bundle build content content)";
    bool tofu = false;
    int pictures = 0;
    // tofulayer must exist and be shipped, since the flag stays false if no bundle has that name.
    // Pictures are counted only in bundles that aren't shipped, and each of those must also open
    // from its built bytes.
    for (auto& b : built.bundles) {
        if (b.name == "tofulayer") tofu = b.shipped;
        if (!b.shipped) {
            auto bundle = engine::Bundle::Open(b.bytes);
            ASSERT_TRUE(bundle) << b.name;
            for (auto& e : bundle->entries())
                if (e.kind == engine::BundleAssetKind::Picture) ++pictures;
        }
    }
    EXPECT_TRUE(tofu);
    EXPECT_GE(pictures, 2);
}

}  // namespace
