#pragma once
// Typed access to the preference store. Booleans, lists, arrays, vectors and
// rotations are spread over derived keys with fixed suffixes; that layout is what
// keeps stored data readable across versions, so it never changes.
#include <string>
#include <vector>

#include "platform/engine/core/math.h"

class DataUtil {
  public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key);
    static int GetInt(const std::string& key, int defaultvalue);
    static float GetFloat(const std::string& key);
    static float GetFloat(const std::string& key, float defaultvalue);
    static std::string GetString(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultvalue);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    /// Stores "True" or "False" at key + "Bool".
    static void SetBool(const std::string& key, bool value);
    /// Missing or unreadable text gives false, with a log line that says which it was.
    static bool GetBool(const std::string& key);
    /// Missing gives the default; text that is not a boolean raises std::invalid_argument.
    static bool GetBool(const std::string& key, bool defaultValue);
    /// Missing gives the default, silently; text that is not a boolean gives the
    /// default too, with one warning per key and text, and stays stored. For the
    /// readers that must go on whatever is stored: start-up, a layer's show, a frame.
    static bool GetBoolOrDefault(const std::string& key, bool defaultValue);

    static void SetIntList(const std::string& key, const std::vector<int>& ints);
    static void SetStringList(const std::string& key, const std::vector<std::string>& strings);
    static void SetBoolList(const std::string& key, const std::vector<bool>& bools);
    /// A count that the store cannot hold (each item is a key of its own) reads as
    /// missing, with a log line; so do the arrays' counts.
    static std::vector<int> GetIntList(const std::string& key);
    static std::vector<std::string> GetStringList(const std::string& key);
    static std::vector<bool> GetBoolList(const std::string& key);

    static void SetIntArray(const std::string& key, const std::vector<int>& ints);
    static void SetFloatArray(const std::string& key, const std::vector<float>& floats);
    static void SetStringArray(const std::string& key, const std::vector<std::string>& strings);
    /// A missing or zero count gives one element (0, 0.0 or "").
    static std::vector<int> GetIntArray(const std::string& key);
    static std::vector<float> GetFloatArray(const std::string& key);
    static std::vector<std::string> GetStringArray(const std::string& key);

    static void SetVector2(const std::string& key, engine::Vector2 v);
    static engine::Vector2 GetVector2(const std::string& key);
    static void SetVector3(const std::string& key, engine::Vector3 v);
    static engine::Vector3 GetVector3(const std::string& key);
    static engine::Vector3 GetVector3(const std::string& key, engine::Vector3 defaultvalue);
    static void SetQuaternion(const std::string& key, engine::Quaternion q);
    static engine::Quaternion GetQuaternion(const std::string& key);

    /// Deletes every key of the store.
    static void ClearDatas();
};
