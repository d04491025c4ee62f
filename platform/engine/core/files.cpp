/*
 * Reads and replaces whole files, reporting failure through return values; a write fills a sibling
 * ".tmp" file and then renames it over the target.
 */
#include "platform/engine/core/files.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only the input stream is tested: copying an empty file sets the fail bit on ss, yet must
    // still return an empty string.
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

bool WriteFileAtomic(const fs::path& file, std::string_view data, std::string* error) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const fs::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + tmp.string();
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    // The inner block has closed the stream by now, and the temporary file shares the target's
    // folder, so the rename stays within one directory.
    fs::rename(tmp, file, ec);
    if (ec) {
        if (error) *error = "cannot rename " + tmp.string() + ": " + ec.message();
        // This overwrites ec, so the message is built first.
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
