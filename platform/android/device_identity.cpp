#include "platform/android/device_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/engine/core/crypto.h"
#include "platform/engine/core/hex.h"

namespace host {

namespace {
std::mutex g_mutex;
std::string g_id;
std::string g_proof;

std::string RandomHex(size_t n) {
    unsigned char bytes[64] = {};
    n = std::min(n, sizeof bytes);
    engine::crypto::RAND_bytes(bytes, static_cast<int>(n));
    return engine::HexOf(bytes, n);
}

bool Plain(const std::string& id, size_t minSize = 1) {
    if (id.size() < minSize || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              c == '-'))
            return false;
    return true;
}

// Writes `text` to `path`, created or truncated, for its owner only.
bool WritePrivate(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ok;
    return ::close(fd) == 0 && ok;
}
}  // namespace

std::string DeviceIdentity::UniqueIdentifier() {
    std::lock_guard lock(g_mutex);
    if (g_id.empty()) g_id = RandomHex(16);
    return g_id;
}

void DeviceIdentity::SetUniqueIdentifier(std::string id) {
    std::lock_guard lock(g_mutex);
    g_id = std::move(id);
}

std::string DeviceIdentity::Proof() {
    std::lock_guard lock(g_mutex);
    if (g_proof.empty()) g_proof = RandomHex(32);
    return g_proof;
}

void DeviceIdentity::SetProof(std::string proof) {
    std::lock_guard lock(g_mutex);
    g_proof = std::move(proof);
}

bool DeviceIdentity::UseIdentifierFile(const std::string& path) {
    // Only a file (or nothing yet) can hold it: a stream's read of a folder throws.
    if (struct stat where{}; ::stat(path.c_str(), &where) == 0 && !S_ISREG(where.st_mode))
        return false;
    std::string id, proof;
    {
        std::ifstream in(path);
        if (in) {
            std::getline(in, id);
            std::getline(in, proof);
        }
    }
    struct stat st {};
    const bool open = ::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0;
    if (!Plain(id)) {
        id = RandomHex(16);
        proof.clear();
    }
    // A file from before proofs keeps its identifier and gains a proof.
    if (!Plain(proof, 32)) proof = RandomHex(32);
    std::string current;
    {
        std::ifstream in(path, std::ios::binary);
        current.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Written when it changed, and when others could read it (an earlier version's
    // file): the proof is for this user only.
    const std::string text = id + "\n" + proof + "\n";
    if ((current != text || open) && !WritePrivate(path, text)) return false;
    SetUniqueIdentifier(id);
    SetProof(proof);
    return true;
}

}  // namespace host
