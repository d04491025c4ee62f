/*
 * Forwards a small set of libcrypto calls through a table of function pointers that is filled on
 * first use. Each wrapper asks Lib() for the table and checks its open flag before it touches a
 * pointer, so callers need no set-up call. The outcome of that first attempt, good or bad, is kept
 * for the life of the process and is not retried. The table does not change once built, and the
 * wrappers keep no other state here; contexts belong to the caller, who pairs each new with a
 * free.
 */
#include "platform/engine/core/crypto.h"

#include <dlfcn.h>
#include <openssl/opensslv.h>

#include <type_traits>

namespace engine::crypto {

namespace {

// Two steps are needed because # does not expand its operand: the outer macro expands the version
// first, and this one then turns the result into text. With a version of 3 the name becomes
// "libcrypto.so.3"; with # applied directly it would end in the macro's own name.
#define NORRA_CRYPTO_TEXT(x) #x
#define NORRA_CRYPTO_NAME(v) "libcrypto.so." NORRA_CRYPTO_TEXT(v)
// The library the headers belong to, by its run-time name.
constexpr const char* kLibrary = NORRA_CRYPTO_NAME(OPENSSL_SHLIB_VERSION);

// Holds either every pointer and an empty error, or no pointers and the reason. Taking decltype of
// the header's declarations keeps each signature in step with the library without creating a
// link-time reference. The leading :: matters, since the plain names would find this namespace's
// own wrappers.
struct Library {
    decltype(&::EVP_MD_CTX_new) mdCtxNew = nullptr;
    decltype(&::EVP_MD_CTX_free) mdCtxFree = nullptr;
    decltype(&::EVP_md5) md5 = nullptr;
    decltype(&::EVP_DigestInit_ex) digestInit = nullptr;
    decltype(&::EVP_DigestUpdate) digestUpdate = nullptr;
    decltype(&::EVP_DigestFinal_ex) digestFinal = nullptr;
    decltype(&::EVP_CIPHER_CTX_new) cipherCtxNew = nullptr;
    decltype(&::EVP_CIPHER_CTX_free) cipherCtxFree = nullptr;
    decltype(&::EVP_aes_256_gcm) aes256Gcm = nullptr;
    decltype(&::EVP_CIPHER_CTX_ctrl) cipherCtxCtrl = nullptr;
    decltype(&::EVP_EncryptInit_ex) encryptInit = nullptr;
    decltype(&::EVP_EncryptUpdate) encryptUpdate = nullptr;
    decltype(&::EVP_EncryptFinal_ex) encryptFinal = nullptr;
    decltype(&::EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&::EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&::EVP_DecryptFinal_ex) decryptFinal = nullptr;
    decltype(&::RAND_bytes) randBytes = nullptr;
    std::string error;
    bool open = false;
};

// Opened once, by whichever thread calls first (a static's initialisation is safe
// across threads); never closed.
const Library& Lib() {
    static const Library lib = [] {
        Library l;
        // Local binding keeps the library's symbols out of the scope used to resolve other
        // libraries, so the functions are reachable only through the handle.
        void* handle = dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            // dlerror clears its message when read, so it is read once and kept.
            const char* why = dlerror();
            l.error = std::string("cannot open ") + kLibrary + ": " + (why ? why : "not found");
            return l;
        }
        bool all = true;
        // Looks up one symbol and stores it with the type of the field passed in. decltype(fn) is
        // a reference here, hence remove_reference before the cast. A missing symbol does not stop
        // the run, but only the first one is named in the error.
        auto take = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
            if (!fn) {
                all = false;
                if (l.error.empty()) l.error = std::string(kLibrary) + " has no " + name;
            }
        };
        take(l.mdCtxNew, "EVP_MD_CTX_new");
        take(l.mdCtxFree, "EVP_MD_CTX_free");
        take(l.md5, "EVP_md5");
        take(l.digestInit, "EVP_DigestInit_ex");
        take(l.digestUpdate, "EVP_DigestUpdate");
        take(l.digestFinal, "EVP_DigestFinal_ex");
        take(l.cipherCtxNew, "EVP_CIPHER_CTX_new");
        take(l.cipherCtxFree, "EVP_CIPHER_CTX_free");
        take(l.aes256Gcm, "EVP_aes_256_gcm");
        take(l.cipherCtxCtrl, "EVP_CIPHER_CTX_ctrl");
        take(l.encryptInit, "EVP_EncryptInit_ex");
        take(l.encryptUpdate, "EVP_EncryptUpdate");
        take(l.encryptFinal, "EVP_EncryptFinal_ex");
        take(l.decryptInit, "EVP_DecryptInit_ex");
        take(l.decryptUpdate, "EVP_DecryptUpdate");
        take(l.decryptFinal, "EVP_DecryptFinal_ex");
        take(l.randBytes, "RAND_bytes");
        // One missing symbol discards the whole table, so open never stands beside a null pointer
        // and the wrappers need only test that flag.
        if (!all) return Library{.error = l.error};
        l.open = true;
        return l;
    }();
    return lib;
}

}  // namespace

EVP_MD_CTX* EVP_MD_CTX_new() {
    return Lib().open ? Lib().mdCtxNew() : nullptr;
}
void EVP_MD_CTX_free(EVP_MD_CTX* ctx) {
    // While the library is not open, the matching new returned null, so there is nothing to
    // release.
    if (Lib().open) Lib().mdCtxFree(ctx);
}
const EVP_MD* EVP_md5() {
    return Lib().open ? Lib().md5() : nullptr;
}
int EVP_DigestInit_ex(EVP_MD_CTX* ctx, const EVP_MD* type, ENGINE* impl) {
    // The null check lets a caller chain calls after a failed new: the failure arrives as 0 here
    // instead of a null context reaching the library. The wrappers below that take a context do
    // the same, except the free.
    return Lib().open && ctx ? Lib().digestInit(ctx, type, impl) : 0;
}
int EVP_DigestUpdate(EVP_MD_CTX* ctx, const void* data, size_t count) {
    return Lib().open && ctx ? Lib().digestUpdate(ctx, data, count) : 0;
}
int EVP_DigestFinal_ex(EVP_MD_CTX* ctx, unsigned char* md, unsigned int* size) {
    return Lib().open && ctx ? Lib().digestFinal(ctx, md, size) : 0;
}

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() {
    return Lib().open ? Lib().cipherCtxNew() : nullptr;
}
void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* ctx) {
    if (Lib().open) Lib().cipherCtxFree(ctx);
}
const EVP_CIPHER* EVP_aes_256_gcm() {
    return Lib().open ? Lib().aes256Gcm() : nullptr;
}
int EVP_CIPHER_CTX_ctrl(EVP_CIPHER_CTX* ctx, int type, int arg, void* ptr) {
    // For GCM this is the way to set the IV length and to read or supply the tag. When decrypting,
    // the expected tag has to be supplied before the final call.
    return Lib().open && ctx ? Lib().cipherCtxCtrl(ctx, type, arg, ptr) : 0;
}
int EVP_EncryptInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE* impl,
                       const unsigned char* key, const unsigned char* iv) {
    return Lib().open && ctx ? Lib().encryptInit(ctx, cipher, impl, key, iv) : 0;
}
int EVP_EncryptUpdate(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl, const unsigned char* in,
                      int inl) {
    return Lib().open && ctx ? Lib().encryptUpdate(ctx, out, outl, in, inl) : 0;
}
int EVP_EncryptFinal_ex(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl) {
    return Lib().open && ctx ? Lib().encryptFinal(ctx, out, outl) : 0;
}
int EVP_DecryptInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE* impl,
                       const unsigned char* key, const unsigned char* iv) {
    return Lib().open && ctx ? Lib().decryptInit(ctx, cipher, impl, key, iv) : 0;
}
int EVP_DecryptUpdate(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl, const unsigned char* in,
                      int inl) {
    return Lib().open && ctx ? Lib().decryptUpdate(ctx, out, outl, in, inl) : 0;
}
int EVP_DecryptFinal_ex(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl) {
    // With GCM the tag is checked here, so plaintext already given out by the update calls is
    // unauthenticated until this returns a positive value.
    return Lib().open && ctx ? Lib().decryptFinal(ctx, out, outl) : 0;
}

int RAND_bytes(unsigned char* buf, int num) {
    // On a 0 from an unopened library the buffer has not been written, so the result must be
    // checked before the bytes are used.
    return Lib().open ? Lib().randBytes(buf, num) : 0;
}

const std::string& LoadError() {
    return Lib().error;
}

}  // namespace engine::crypto
