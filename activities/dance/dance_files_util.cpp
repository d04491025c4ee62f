/*
 * Reads, writes, lists and copies files for the dance data, logging most failures and reporting
 * them through the return value instead of throwing file system exceptions.
 */
#include "activities/dance/dance_files_util.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "framework/core/mlog.h"

namespace fs = std::filesystem;

std::string DanceFilesUtil::LoadTXTtoString(const std::string& path) {
    MLog::Log("读取文件" + path);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        MLog::Log("没有找到Path:" + path);
        return "";
    }
    MLog::Log("找到了path:" + path);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed without end-of-file, which is
    // caught here. An empty file sets the failure on text, not on in, and returns "" without an
    // error.
    if (!in && !in.eof()) {
        MLog::Error("读取文件失败 " + path);
        return "";
    }
    MLog::Log("读取文件完成" + path);
    return text.str();
}

std::string DanceFilesUtil::LoadTXTtoString(const std::string& path, const std::string& fileName) {
    return LoadTXTtoString(path + "/" + fileName);
}

bool DanceFilesUtil::WriteTXT(const std::string& path, const std::string& s) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << s;
    // Closing flushes the buffer, so the test afterwards also catches a write that fails only at
    // that point, such as on a full disk.
    out.close();
    if (!out) {
        MLog::Error("写入文件失败 " + path);
        return false;
    }
    return true;
}

// The folder must exist already, since opening a stream creates no directories; InitDirectory can
// make it. A failed removal is ignored because WriteTXT truncates what is left or reports its own
// failure.
bool DanceFilesUtil::CreateFileInPersistentData(const std::string& path,
                                                const std::string& content) {
    std::error_code ec;
    if (fs::exists(path, ec)) fs::remove(path, ec);
    return WriteTXT(path, content);
}

std::vector<std::string> DanceFilesUtil::GetFilesPath(const std::string& path,
                                                      bool IsReturnFullName) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop is skipped and the list is empty.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        // The extension is compared exactly: "a.txt" is listed, "a.TXT" is not.
        if (!it->is_regular_file(ec) || it->path().extension() != ".txt") continue;
        out.push_back(IsReturnFullName ? it->path().string() : it->path().filename().string());
    }
    // Directory order is unspecified, so sorting makes it repeatable. It goes by characters:
    // "DanceData10.txt" comes before "DanceData2.txt".
    std::sort(out.begin(), out.end());
    return out;
}

bool DanceFilesUtil::InitDirectory(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (ec) MLog::Error("创建文件夹失败 " + path + ": " + ec.message());
    return !ec;
}

// The target folder comes first and the source second. newFileName should be relative, as joining
// an absolute path would discard the folder.
bool DanceFilesUtil::CopyFile(const std::string& newFilePath, const std::string& oldFullName,
                              const std::string& newFileName) {
    std::error_code ec;
    fs::copy_file(oldFullName, fs::path(newFilePath) / newFileName,
                  fs::copy_options::overwrite_existing, ec);
    if (ec) MLog::Error("复制文件失败 " + oldFullName + ": " + ec.message());
    return !ec;
}
