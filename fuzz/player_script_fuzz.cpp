// The player's scripts: read line by line as --script reads a file, each line
// split into a command and its arguments.
#include <sstream>

#include "fuzz/fuzz_check.h"
#include "player/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream script(FuzzText(data, size));
    for (std::string line; std::getline(script, line);) {
        std::vector<std::string> words = ScriptLineWords(line);
        for (auto& w : words)
            FuzzCheck(!w.empty() && w.find_first_of(" \t\r\n\v\f") == std::string::npos,
                      "a word is not empty and holds no white space");
        if (!words.empty()) FuzzCheck(words[0][0] != '#', "a comment gives no command");
    }
    return 0;
}
