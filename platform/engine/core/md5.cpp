/*
 * Computes MD5 digests as hexadecimal text, from memory or from a file read in blocks. Each digest
 * follows the same order: NewCtx, any number of updates, then Finish once.
 */
#include "platform/engine/core/md5.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/engine/core/crypto.h"
#include "platform/engine/core/hex.h"

namespace engine {

namespace {

// Lets the unique_ptr release the context on every return path, including a failed read.
struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { crypto::EVP_MD_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_MD_CTX, CtxFree>;

Ctx NewCtx() {
    Ctx ctx(crypto::EVP_MD_CTX_new());
    if (ctx) crypto::EVP_DigestInit_ex(ctx.get(), crypto::EVP_md5(), nullptr);
    return ctx;
}

std::string Finish(EVP_MD_CTX* ctx) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    crypto::EVP_DigestFinal_ex(ctx, digest, &len);
    return HexOf(digest, len);
}
}  // namespace

std::string Md5Hex(std::string_view data) {
    Ctx ctx = NewCtx();
    crypto::EVP_DigestUpdate(ctx.get(), data.data(), data.size());
    return Finish(ctx.get());
}

std::string Md5Hex(const std::vector<unsigned char>& data) {
    return Md5Hex(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::optional<std::string> Md5HexOfFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    Ctx ctx = NewCtx();
    char buf[65536];
    // The last read usually comes up short and fails the stream, yet its bytes count, so gcount
    // decides: 70000 bytes arrive as 65536 and then 4464.
    while (in) {
        in.read(buf, sizeof buf);
        if (in.gcount() > 0)
            crypto::EVP_DigestUpdate(ctx.get(), buf, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail but not bad, so this catches real read errors only.
    if (in.bad()) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return Finish(ctx.get());
}

}  // namespace engine
