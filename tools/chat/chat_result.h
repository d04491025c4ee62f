#pragma once
// One chat line, as the chat manager hands it to the room screen.
#include <memory>
#include <string>

#include "framework/core/pool.h"

class ChatResult : public Pool<ChatResult> {
  public:
    bool isSelf = false;
    std::string nickName;
    std::string msg;
    std::string timeStr;
    std::string head = "default";
    std::string tfscore = "0";
    /// Set only on the character's own answers, made here: a remote sender's
    /// avatar value "ai" does not make a line hers.
    bool fromCharacter = false;

    void Reset() override {
        isSelf = false;
        nickName.clear();
        msg.clear();
        timeStr.clear();
        head =
            std::string("default");  // a move: GCC 12 sees a false overlap in assigning the literal
        tfscore = std::string("0");
        fromCharacter = false;
    }
};

using ChatResultPtr = std::shared_ptr<ChatResult>;
