#pragma once
// The edge between the system and the Android Java side.
//
// The system reaches Java only through this interface: a static call on a class,
// an instance call on an object the host handed out, a field read, a proxy
// object that implements a Java interface by forwarding every method to a
// listener by name, and the engine's message entry through which a plug-in
// sends a text to a method of a scene object it was given by name. Values are a small closed set of
// Java types, so that a JNI binding can build the method signature from the arguments and the
// expected result type, and convert each value with one JNI call:
//
//   JavaType       Java             JNI signature
//   Void           void             V
//   Boolean        boolean          Z
//   Int            int              I
//   Float          float            F
//   String         java.lang.String Ljava/lang/String;
//   StringArray    String[]         [Ljava/lang/String;
//   ByteArray      byte[]           [B
//   Object         any object       Ljava/lang/Object; (or the declared class)
//
// Calls are synchronous and run on the calling thread. A failure on the Java side
// (no such class or method, an exception thrown by the method) is raised as
// JavaException. The listener is called on the host's own threads.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

/// An opaque reference to an object living on the Java side; id 0 is Java null.
struct JavaObject {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaObject&) const = default;
};

enum class JavaType { Void, Boolean, Int, Float, String, StringArray, ByteArray, Object };

/// One Java value. The alternatives follow the order of JavaType.
using JavaValue = std::variant<std::monostate, bool, int32_t, float, std::string,
                               std::vector<std::string>, std::vector<int8_t>, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

/// The Java type a value holds.
JavaType TypeOf(const JavaValue& value);
/// The JNI signature letter(s) of a type ("Z", "[Ljava/lang/String;").
std::string_view SignatureOf(JavaType type);
/// The JNI method signature for these arguments and this result, e.g. "(ILjava/lang/String;)V".
std::string MethodSignature(const JavaArgs& args, JavaType result);
/// A readable form for logs and test messages: 3, 1.5, "text", ["a"], byte[4], True.
std::string Describe(const JavaValue& value);
std::string Describe(const JavaArgs& args);

/// A failure raised by the Java side.
class JavaException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The app-side implementation of a Java interface. The host calls Invoke on a
/// thread of its own, with the Java method's name and its arguments.
class JavaListener {
  public:
    virtual ~JavaListener() = default;
    virtual void Invoke(std::string_view method, const JavaArgs& args) = 0;
};

/// The engine's entry for messages a plug-in sends to a scene object by name (the
/// receiver object, its method, one text argument). The host calls it on a thread
/// of its own.
class JavaMessageSink {
  public:
    virtual ~JavaMessageSink() = default;
    virtual void SendMessage(std::string_view object, std::string_view method,
                             std::string_view text) = 0;
};

/// The Java side as the system sees it.
class JavaHost {
  public:
    virtual ~JavaHost() = default;
    /// Calls a static method of `className` (a dotted Java class name).
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 const JavaArgs& args, JavaType result) = 0;
    /// Calls an instance method on `target`.
    virtual JavaValue Call(JavaObject target, std::string_view method, const JavaArgs& args,
                           JavaType result) = 0;
    /// Reads an instance field of `target`.
    virtual JavaValue GetField(JavaObject target, std::string_view field, JavaType type) = 0;
    /// Makes a Java object implementing `interfaceName` whose methods reach `listener`.
    /// The host keeps the listener alive for as long as the proxy exists on its side.
    virtual JavaObject CreateProxy(std::string_view interfaceName,
                                   std::shared_ptr<JavaListener> listener) = 0;
    /// Where the plug-ins' messages to named scene objects go (the last one set wins).
    /// A host whose plug-ins send none may ignore it.
    virtual void SetMessageSink(std::shared_ptr<JavaMessageSink> /*sink*/) {}
};

}  // namespace host
