#pragma once
// The server's secrets: digests, random codes, comparisons in constant time, and the
// key that signs users' signatures.
//
// Users' signatures are derived from the user's code with the server's own key
// (kept beside the database, readable by its owner only), so neither the database
// nor a copy of it can hand a signature out.
#include <cstddef>
#include <filesystem>
#include <string>

namespace server {

std::string Sha256Hex(const std::string& text);
// Compares in time independent of where the texts differ.
bool SameSecret(const std::string& a, const std::string& b);
std::string RandomHex(size_t bytes);

class Signer {
  public:
    bool Load(const std::filesystem::path& file, std::string* error);
    std::string Sign(const std::string& code) const;
    // `sig` is the user's: the derived one, or the digest of one issued in the clear
    // by an earlier version (`stored`).
    bool Check(const std::string& code, const std::string& stored, const std::string& sig) const;

  private:
    std::string key_;
};

}  // namespace server
