/*
 * Signs user codes with a key kept in a file, and supplies the digests and random codes used
 * elsewhere. Signer::Load must succeed before Sign or Check is used, as both depend on key_. Check
 * recomputes the signature instead of looking it up, and falls back to a stored digest.
 */
#include "server/server_secrets.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "platform/engine/core/hex.h"

namespace server {

std::string Sha256Hex(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), md, &n, EVP_sha256(), nullptr);
    return engine::HexOf(md, n);
}

// Differences are gathered over the full length with no early exit; only unequal lengths return at
// once.
bool SameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> b(bytes);
    RAND_bytes(b.data(), static_cast<int>(bytes));
    return engine::HexOf(b.data(), b.size());
}

bool Signer::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (in) std::getline(in, key_);
    // A missing file or a first line under 32 characters leads to a new key, and signatures made
    // with another key then no longer match Sign.
    if (key_.size() >= 32) return true;
    key_ = RandomHex(32);
    // The mode here applies only when open creates the file; the fchmod after the write covers one
    // that already existed.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string line = key_ + "\n";
    if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        if (fd >= 0) ::close(fd);
        *error = "cannot write " + file.string();
        return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

std::string Signer::Sign(const std::string& code) const {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
         reinterpret_cast<const unsigned char*>(code.data()), code.size(), md, &n);
    // Encodes the first 24 of the 32 digest bytes. Changing this length would invalidate the
    // signatures clients already hold.
    return engine::HexOf(md, 24);
}

bool Signer::Check(const std::string& code, const std::string& stored,
                   const std::string& sig) const {
    if (sig.empty()) return false;
    if (SameSecret(Sign(code), sig)) return true;
    // The stored form is "sha256:" and a hex digest; substr(7) drops those seven characters.
    return stored.rfind("sha256:", 0) == 0 && SameSecret(stored.substr(7), Sha256Hex(sig));
}

}  // namespace server
