// The AI talk: a fixed reply in the request's language.
#include <map>
#include <string>

#include "server/routes.h"

namespace server {

namespace {

// The AI's fixed answer in the request's language.
std::string Answer(const std::string& lang, const std::string& msg) {
    // Built once, on the first call, and only read afterwards, so requests on several threads can
    // share it without a lock.
    static const std::map<std::string, std::string> kHello = {
        {"en", "Hi! I heard you say: "},
        {"zh", "你好！我听到你说："},
        {"zh-CN", "你好！我听到你说："},
        {"zh-TW", "你好！我聽到你說："},
        {"ko", "안녕! 네가 한 말: "},
        {"ja", "こんにちは！あなたはこう言いました："},
        {"es", "¡Hola! Te oí decir: "},
        {"pt", "Olá! Ouvi você dizer: "},
        {"fr", "Salut ! Je t'ai entendu dire : "},
        {"de", "Hallo! Ich habe dich sagen hören: "},
        {"ru", "Привет! Я услышала: "},
    };
    auto it = kHello.find(lang);
    // The match is exact, with no fallback from a region to its language: "zh-HK" is not a key and
    // gets the English text. The "en" entry must stay, since at() throws without it.
    return (it == kHello.end() ? kHello.at("en") : it->second) + msg;
}

}  // namespace

void AddAiTalkRoutes(Routes& r) {
    r.Add("/wallPaperMsg/chat", true,
          [](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({"msg", "code", "lang"});
              const std::string msg = a.Text("msg", 4000);
              // The value is not used in the reply; the call is made only for the limits it puts
              // on the argument.
              a.Text("code", 128, false);
              const std::string lang = a.Text("lang", 16);
              Reply(res, json{{"msg", Answer(lang, msg)}, {"ok", true}});
          });
}

}  // namespace server
