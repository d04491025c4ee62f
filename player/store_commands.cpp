// Stored values in the norra player: read one, write one. A write is visible at once and
// reaches the store's file when the frame it was made in ends, as the app's own writes do.
#include <charconv>
#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "platform/engine/core/format.h"  // ParseInt, ParseFloat
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "player/commands.h"
#include "player/registry.h"

namespace {
using Args = std::vector<std::string>;

// The shortest text that reads back as the same float (a float, not a double: 0.1 is "0.1").
std::string FloatText(float f) {
    // 64 characters are far more than the shortest form of a float needs (-1.1754944e-38 takes
    // 14), so the error code is not consulted.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero; the end of the text is r.ptr.
    return std::string(buf, r.ptr);
}

// A key with nothing stored is an answer, not a failure: it prints "none" and returns true. Only a
// wrong number of arguments returns false.
const PlayerCommand kStore("store", "store KEY: prints the stored value of KEY and its type",
                           [](PlayerContext& ctx, const Args& args) {
                               if (args.size() != 1) {
                                   ctx.err << "norra: store KEY\n";
                                   return false;
                               }
                               std::optional<engine::PrefValue> v = ctx.rt.prefs().Get(args[0]);
                               // The type is printed because the value alone can hide it: int 1
                               // and float 1 both print as 1. The last branch takes whatever is
                               // neither int nor float to be a string, and std::get throws if it
                               // is not, so a new PrefValue alternative needs a branch of its own.
                               if (!v)
                                   ctx.out << "stored " << args[0] << ": none";
                               else if (auto* i = std::get_if<int>(&*v))
                                   ctx.out << "stored " << args[0] << " = " << *i << " (int)";
                               else if (auto* f = std::get_if<float>(&*v))
                                   ctx.out << "stored " << args[0] << " = " << FloatText(*f)
                                           << " (float)";
                               else
                                   ctx.out << "stored " << args[0] << " = \""
                                           << std::get<std::string>(*v) << "\" (string)";
                               // Whoever reads the output learns at once what the frames so far
                               // have stored.
                               ctx.out << std::endl;
                               return true;
                           });

const PlayerCommand kStoreSet(
    "store-set",
    "store-set int|float|string KEY VALUE: stores a value (a string is the rest of the line, "
    "words joined by one space); it reaches the file when the frame ends",
    [](PlayerContext& ctx, const Args& args) {
        // The type word is matched exactly, so "Int" is refused. From here on there are at least
        // three arguments, and a type that is neither string nor int must be float.
        if (args.size() < 3 || (args[0] != "int" && args[0] != "float" && args[0] != "string")) {
            ctx.err << "norra: store-set int|float|string KEY VALUE\n";
            return false;
        }
        const std::string& key = args[1];
        engine::PrefStore& store = ctx.rt.prefs();
        if (args[0] == "string") {
            // "store-set string greeting good day" stores "good day": args[2] starts the text and
            // each later word is added after one space.
            std::string text = args[2];
            for (size_t i = 3; i < args.size(); ++i) text += " " + args[i];
            store.SetString(key, text);
            return true;
        }
        // The first check lets longer lines through for strings; a number must be a single word.
        if (args.size() != 3) {
            ctx.err << "norra: store-set " << args[0] << " takes one number\n";
            return false;
        }
        if (args[0] == "int") {
            long long n = 0;
            // The number is parsed into a wider type and checked before it is narrowed, so
            // 2147483648 is refused instead of turning into a negative int.
            if (!engine::ParseInt(args[2], &n) || n < INT_MIN || n > INT_MAX) {
                ctx.err << "norra: \"" << args[2] << "\" is not an int\n";
                return false;
            }
            store.SetInt(key, static_cast<int>(n));
        } else {
            double d = 0;
            if (!engine::ParseFloat(args[2], &d)) {
                ctx.err << "norra: \"" << args[2] << "\" is not a number\n";
                return false;
            }
            // The double is rounded to the nearest float here. For 0.1 that float is what store
            // reads back, and FloatText prints it as 0.1 again.
            store.SetFloat(key, static_cast<float>(d));
        }
        return true;
    });
}  // namespace

// Makes both commands reachable from outside; the objects themselves are local to this file.
void RegisterStoreCommands() {
    PlayerRegistry::Add(kStore);
    PlayerRegistry::Add(kStoreSet);
}
