#pragma once
// File helpers of the dance room: whole UTF-8 text files in and out of the app's
// persistent data folder.
#include <string>
#include <vector>

class DanceFilesUtil {
  public:
    /// The whole file as text; "" for a missing or unreadable file.
    static std::string LoadTXTtoString(const std::string& path);
    static std::string LoadTXTtoString(const std::string& path, const std::string& fileName);
    /// Writes the text to the file; false (with an error line) when it cannot.
    static bool WriteTXT(const std::string& path, const std::string& s);
    /// Replaces the file with one holding `content`.
    static bool CreateFileInPersistentData(const std::string& path, const std::string& content);
    /// The ".txt" files of a folder, as full paths or bare names, sorted.
    static std::vector<std::string> GetFilesPath(const std::string& path, bool IsReturnFullName);
    /// Creates the folder (and its parents) when missing.
    static bool InitDirectory(const std::string& path);
    /// Copies a file to newFilePath + "/" + newFileName, replacing what is there.
    static bool CopyFile(const std::string& newFilePath, const std::string& oldFullName,
                         const std::string& newFileName);
};
