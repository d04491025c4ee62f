#include "platform/android/device_identity.h"

#include <openssl/rand.h>

#include <fstream>
#include <mutex>

namespace host {

namespace {
std::mutex g_mutex;
std::string g_id;

std::string RandomHex() {
    unsigned char bytes[16] = {};
    RAND_bytes(bytes, sizeof bytes);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

bool Plain(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              c == '-'))
            return false;
    return true;
}
}  // namespace

std::string DeviceIdentity::UniqueIdentifier() {
    std::lock_guard lock(g_mutex);
    if (g_id.empty()) g_id = RandomHex();
    return g_id;
}

void DeviceIdentity::SetUniqueIdentifier(std::string id) {
    std::lock_guard lock(g_mutex);
    g_id = std::move(id);
}

bool DeviceIdentity::UseIdentifierFile(const std::string& path) {
    std::string id;
    {
        std::ifstream in(path);
        if (in) std::getline(in, id);
    }
    if (!Plain(id)) {
        id = RandomHex();
        std::ofstream out(path, std::ios::trunc);
        if (!(out << id << "\n")) return false;
    }
    SetUniqueIdentifier(id);
    return true;
}

}  // namespace host
