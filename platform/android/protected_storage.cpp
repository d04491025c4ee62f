/*
 * Encrypts and authenticates strings under one process-wide key and carries them as prefixed
 * base64 text. Seal puts a nonce in front of the cipher text and the tag behind it; Open takes the
 * same layout apart and gives the text back only when the tag verifies. Both ask DeviceKeystore
 * for the key, so the lasting key has to be set before the first value that must outlive the
 * process is sealed or opened.
 */
#include "platform/android/protected_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/engine/core/crypto.h"

namespace host {

namespace {

constexpr size_t kNonce = 12;
constexpr size_t kTag = 16;

// Guards the key vector; an empty vector means that no key has been chosen yet.
std::mutex g_mutex;
std::vector<unsigned char>& KeyStore() {
    static std::vector<unsigned char> key;
    return key;
}

std::vector<unsigned char> RandomBytes(size_t n) {
    std::vector<unsigned char> out(n);
    if (engine::crypto::RAND_bytes(out.data(), static_cast<int>(n)) != 1) out.assign(n, 0);
    return out;
}

// Frees the cipher context on each early return of Seal and Open.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { engine::crypto::EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

bool DeviceKeystore::UseKeyFile(const std::string& path, std::string* error) {
    std::vector<unsigned char> key;
    // Read with the system's calls: a stream's read of a folder (or a failing disk) throws.
    if (int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        unsigned char buf[256];
        ssize_t n = 0;
        // Stops as soon as more than a key's worth has been read, so a huge file is not loaded.
        // The surplus stays in `key`: a 33-byte file then fails the size check below instead of
        // passing as its first 32 bytes.
        while (key.size() <= kKeySize && (n = ::read(fd, buf, sizeof buf)) > 0)
            key.insert(key.end(), buf, buf + n);
        // Closing may overwrite errno, so the read's own error is kept first.
        const int readErrno = errno;
        ::close(fd);
        if (n < 0) {
            if (error)
                *error = "cannot read the key file \"" + path + "\": " + std::strerror(readErrno);
            return false;
        }
    } else if (errno != ENOENT) {
        if (error) *error = "cannot read the key file \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    if (key.empty()) {
        key = RandomBytes(kKeySize);
        // O_EXCL never replaces a file: if the path exists by now, this fails rather than
        // overwriting a key that sealed values may depend on.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            if (error) *error = "cannot create the key file \"" + path + "\"";
            return false;
        }
        bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
        // The key must reach the disk before it is used, since values sealed under a lost key
        // cannot be opened again.
        ok = (::fsync(fd) == 0) && ok;
        ::close(fd);
        if (!ok) {
            if (error) *error = "cannot write the key file \"" + path + "\"";
            return false;
        }
    }
    if (key.size() != kKeySize) {
        if (error) *error = "the key file \"" + path + "\" does not hold a key";
        return false;
    }
    return UseKey(key);
}

bool DeviceKeystore::UseKey(const std::vector<unsigned char>& key) {
    // The cipher reads 32 bytes from a bare pointer and is told no length, so a shorter key would
    // be read past its end.
    if (key.size() != kKeySize) return false;
    std::lock_guard lock(g_mutex);
    KeyStore() = key;
    return true;
}

const std::vector<unsigned char>& DeviceKeystore::Key() {
    std::lock_guard lock(g_mutex);
    if (KeyStore().empty()) KeyStore() = RandomBytes(kKeySize);
    return KeyStore();
}

void DeviceKeystore::Reset() {
    std::lock_guard lock(g_mutex);
    KeyStore().clear();
}

bool ProtectedStorage::IsSealed(const std::string& value) {
    // A reverse search from position 0 can match only at the start, so the rest of the value is
    // not searched.
    return value.rfind(kPrefix, 0) == 0;
}

std::string ProtectedStorage::Seal(const std::string& plain) {
    const std::vector<unsigned char> key = DeviceKeystore::Key();
    std::vector<unsigned char> out = RandomBytes(kNonce);
    // Room for the whole layout, with the nonce kept in front: a 5-byte text takes 12 + 5 + 16 =
    // 33 bytes.
    out.resize(kNonce + plain.size() + kTag);
    Ctx ctx(engine::crypto::EVP_CIPHER_CTX_new());
    int len = 0, total = 0;
    // Each failure returns an empty string, which no success does: even an empty text seals to the
    // prefix and 40 base64 characters for its 28 bytes.
    if (!ctx ||
        engine::crypto::EVP_EncryptInit_ex(ctx.get(), engine::crypto::EVP_aes_256_gcm(), nullptr,
                                           key.data(), out.data()) != 1 ||
        engine::crypto::EVP_EncryptUpdate(ctx.get(), out.data() + kNonce, &len,
                                          reinterpret_cast<const unsigned char*>(plain.data()),
                                          static_cast<int>(plain.size())) != 1)
        return "";
    total = len;
    if (engine::crypto::EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonce + total, &len) != 1)
        return "";
    total += len;
    // GCM has the tag ready only after the final step, so this cannot move up.
    if (engine::crypto::EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag,
                                            out.data() + kNonce + total) != 1)
        return "";
    out.resize(kNonce + total + kTag);
    return kPrefix + Base64(out);
}

std::optional<std::string> ProtectedStorage::Open(const std::string& sealed) {
    if (!IsSealed(sealed)) return std::nullopt;
    auto bytes = FromBase64(sealed.substr(std::string(kPrefix).size()));
    // Exactly 28 bytes is a sealed empty text; with fewer, the subtraction for `n` below would
    // wrap around.
    if (!bytes || bytes->size() < kNonce + kTag) return std::nullopt;
    const std::vector<unsigned char> key = DeviceKeystore::Key();
    const size_t n = bytes->size() - kNonce - kTag;
    std::string plain(n, '\0');
    Ctx ctx(engine::crypto::EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx ||
        engine::crypto::EVP_DecryptInit_ex(ctx.get(), engine::crypto::EVP_aes_256_gcm(), nullptr,
                                           key.data(), bytes->data()) != 1 ||
        engine::crypto::EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()),
                                          &len, bytes->data() + kNonce, static_cast<int>(n)) != 1)
        return std::nullopt;
    // The stored tag must be set before the final step, which compares it with the computed one.
    if (engine::crypto::EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag,
                                            bytes->data() + kNonce + n) != 1)
        return std::nullopt;
    int fin = 0;
    // Until this succeeds `plain` holds unverified bytes, so no earlier return hands it out.
    if (engine::crypto::EVP_DecryptFinal_ex(
            ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &fin) != 1)
        return std::nullopt;
    return plain;
}

std::string ProtectedStorage::Base64(const std::vector<unsigned char>& bytes) {
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap for an empty or one-byte input.
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes become four 6-bit indexes: "Man" is 0x4D616E, which splits into 19, 22, 5
        // and 46, giving "TWFu".
        unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left over, "M", gives "TQ=="; two, "Ma", give "TWE=".
    if (i + 1 == bytes.size()) {
        unsigned v = bytes[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<unsigned char>> ProtectedStorage::FromBase64(const std::string& text) {
    // Unpadded text is refused here; empty text passes and gives an empty vector, not nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<unsigned char> out;
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding counts only in the last two places of the last group; elsewhere '=' reaches
            // value() and is refused.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else {
                // Nothing may follow padding inside the group: "TQ=A" is refused here.
                if (pad) return std::nullopt;
                v[k] = value(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        unsigned w = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<unsigned char>(w >> 16));
        // Each padding character takes one byte off the group: "TQ==" gives one byte and "TWE="
        // two.
        if (pad < 2) out.push_back(static_cast<unsigned char>((w >> 8) & 255));
        if (pad < 1) out.push_back(static_cast<unsigned char>(w & 255));
    }
    return out;
}

}  // namespace host
