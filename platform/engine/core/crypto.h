#pragma once
// The few libcrypto functions the engine and the phone's stand-ins use (the digest,
// the sealed storage, random bytes), with libcrypto opened at run time when the first
// of them is called. Linked at start, the library's own set-up would be paid before
// every first frame, which needs none of them. Each behaves as its namesake; when the
// library cannot be opened it fails as its namesake fails (0, or a null pointer) and
// LoadError says why.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <string>

namespace engine::crypto {

EVP_MD_CTX* EVP_MD_CTX_new();
void EVP_MD_CTX_free(EVP_MD_CTX* ctx);
const EVP_MD* EVP_md5();
int EVP_DigestInit_ex(EVP_MD_CTX* ctx, const EVP_MD* type, ENGINE* impl);
int EVP_DigestUpdate(EVP_MD_CTX* ctx, const void* data, size_t count);
int EVP_DigestFinal_ex(EVP_MD_CTX* ctx, unsigned char* md, unsigned int* size);

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new();
void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* ctx);
const EVP_CIPHER* EVP_aes_256_gcm();
int EVP_CIPHER_CTX_ctrl(EVP_CIPHER_CTX* ctx, int type, int arg, void* ptr);
int EVP_EncryptInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE* impl,
                       const unsigned char* key, const unsigned char* iv);
int EVP_EncryptUpdate(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl, const unsigned char* in,
                      int inl);
int EVP_EncryptFinal_ex(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl);
int EVP_DecryptInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE* impl,
                       const unsigned char* key, const unsigned char* iv);
int EVP_DecryptUpdate(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl, const unsigned char* in,
                      int inl);
int EVP_DecryptFinal_ex(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl);

int RAND_bytes(unsigned char* buf, int num);

/// "" once libcrypto is open; else why it cannot be (it is opened by this call when
/// no function was called yet).
const std::string& LoadError();

}  // namespace engine::crypto
