/*
 * Turns Java values and types into JNI signature text and into readable text. A value's type comes
 * from its variant's active alternative, and a method signature joins the arguments' types with
 * the wanted result. Both Describe overloads go through one visitor.
 */
#include "platform/android/java_host.h"

#include "platform/engine/core/format.h"

namespace host {

JavaType TypeOf(const JavaValue& value) {
    // The variant and JavaType must keep the same order: an int32_t has index 2, which is
    // JavaType::Int. A type added to only one of them shifts those after it.
    return static_cast<JavaType>(value.index());
}

std::string_view SignatureOf(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "V";
        case JavaType::Boolean:
            return "Z";
        case JavaType::Int:
            return "I";
        case JavaType::Float:
            return "F";
        case JavaType::String:
            return "Ljava/lang/String;";
        case JavaType::StringArray:
            return "[Ljava/lang/String;";
        case JavaType::ByteArray:
            return "[B";
        case JavaType::Object:
            return "Ljava/lang/Object;";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// A String and an Int with a Void result give "(Ljava/lang/String;I)V".
std::string MethodSignature(const JavaArgs& args, JavaType result) {
    std::string sig = "(";
    for (const auto& a : args) sig += SignatureOf(TypeOf(a));
    sig += ")";
    sig += SignatureOf(result);
    return sig;
}

namespace {
struct Describer {
    std::string operator()(std::monostate) const { return "void"; }
    std::string operator()(bool b) const { return engine::ToText(b); }
    std::string operator()(int32_t i) const { return engine::ToText(i); }
    std::string operator()(float f) const { return engine::ToText(f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const std::vector<std::string>& v) const {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", \"" : "\"") + v[i] + "\"";
        return out + "]";
    }
    std::string operator()(const std::vector<int8_t>& v) const {
        // Only the size is shown, so a large image does not flood the text.
        return "byte[" + std::to_string(v.size()) + "]";
    }
    std::string operator()(JavaObject o) const {
        return o ? "object#" + std::to_string(o.id) : "null";
    }
};
}  // namespace

std::string Describe(const JavaValue& value) {
    return std::visit(Describer{}, value);
}

std::string Describe(const JavaArgs& args) {
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + Describe(args[i]);
    return out + ")";
}

}  // namespace host
