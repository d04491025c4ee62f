#pragma once
// A copy of the shipped content folder in a temporary folder, for tests that spoil
// one of its files and run the readers over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

struct ContentCopy {
    ContentCopy() {
        std::filesystem::copy(NORRA_SOURCE_DIR "/content", dir.path,
                              std::filesystem::copy_options::recursive);
    }
    std::string root() const { return dir.path.string(); }
    std::string Path(const std::string& rel) const { return (dir.path / rel).string(); }

    std::string Read(const std::string& rel) const {
        std::ifstream in(Path(rel), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void Write(const std::string& rel, const std::string& text) const {
        std::ofstream(Path(rel), std::ios::binary | std::ios::trunc) << text;
    }
    /// Puts `value` at the JSON pointer `pointer` ("/background/5/skinPath") of `rel`.
    void Set(const std::string& rel, const std::string& pointer,
             const nlohmann::json& value) const {
        Write(rel, Spoiled(Read(rel), pointer, value));
    }
    /// `json` with `value` at `pointer`, whose parent must exist.
    static std::string Spoiled(const std::string& json, const std::string& pointer,
                               const nlohmann::json& value) {
        nlohmann::json doc = nlohmann::json::parse(json);
        const nlohmann::json::json_pointer at(pointer);
        EXPECT_TRUE(doc.contains(at.parent_pointer())) << pointer;
        doc[at] = value;
        return doc.dump(1);
    }

    TempDir dir;
};
