// Recognising shipped integrator sources.
#include "integrator_copies.h"

namespace {

// One shipped release of an integrator source: the file name it was installed as and
// integratorHash of its bytes.
struct ShippedVersion {
  const char* name;
  std::uint64_t hash;
};

// Every version of the integrators the system has shipped, oldest first. When an integrator
// changes, add the new version's hash here (integratorHash of the file's bytes): the test of
// the run side fails until the installed sources are listed.
constexpr ShippedVersion kShippedVersions[] = {
    {"runge.c", 0x9b1f131f233d8cd9ULL},      {"runge.c", 0x250c7ac781d9dadaULL},
    {"runge.c", 0x3d4980e90456c396ULL},      {"runge.c", 0x0c1b2fccaac6b58aULL},
    {"runge.c", 0xaee67b005ab23919ULL},      {"runge.c", 0x552d98768b3230c4ULL},
    {"runge.c", 0x7df2fe741c657448ULL},      {"runge.c", 0x32415566e5718144ULL},
    {"runge.c", 0x097520b5c21f1c5eULL},      {"runge.c", 0xb9a72fe5733222b2ULL},
    {"runge.c", 0x9d3b414f36f60577ULL},      {"rungeauto.c", 0x003164b1762fad60ULL},
    {"rungeauto.c", 0xba36339ec9fab1e1ULL},  {"rungeauto.c", 0x6a11391f4bba67c1ULL},
    {"rungeauto.c", 0x505ac9c7bd2eb04dULL},  {"rungeauto.c", 0x8b8ba29759720aa0ULL},
    {"rungeauto.c", 0x4b472b13e77cb1d7ULL},  {"rungeauto.c", 0x6ceaec0a61c15bcdULL},
    {"rungeauto.c", 0x77c609265c493c99ULL},  {"rungeauto.c", 0x0d8e022590ba7546ULL},
    {"rungeauto.c", 0x48559df6e302e9f2ULL},  {"rungeauto.c", 0x30c265909377248bULL},
    {"runge.f", 0xe507ecf663cd1ea2ULL},      {"runge.f", 0x602e0ef769665d22ULL},
    {"runge.f", 0x650d895eecaf46c9ULL},      {"runge.f", 0xc4fd35d9acff7f28ULL},
    {"runge.f", 0xc5c3f282ac666395ULL},      {"runge.f", 0x301cca2dc4f7581fULL},
    {"runge.f", 0xe17b71df111d2082ULL},      {"runge.f", 0xdc03c52a30356201ULL},
    {"runge.f", 0xf79b3cf647859b41ULL},      {"runge.f", 0x0dda9f04e0b8cf23ULL},
    {"runge.f", 0x37ea26b60bb70659ULL},      {"rungeauto.f", 0xf334811bfba2bc94ULL},
    {"rungeauto.f", 0xa08680504946f4acULL},  {"rungeauto.f", 0x4e18092f8fa17e6dULL},
    {"rungeauto.f", 0xec1e81b36b346854ULL},  {"rungeauto.f", 0xe83e66217daea4faULL},
    {"rungeauto.f", 0xc27eaa3d4e3cba05ULL},  {"rungeauto.f", 0x323f805ae0a1bab2ULL},
    {"rungeauto.f", 0x24fd98543d7c5ff0ULL},  {"rungeauto.f", 0xc8cadcd74cda320cULL},
    {"rungeauto.f", 0x63f4de2289345630ULL},  {"rungestiff.c", 0x707e4fd8e1462d07ULL},
    {"rungestiff.c", 0x023334f4b8045de3ULL}, {"rungestiff.c", 0x9518ef4e8fa61896ULL},
};

}  // namespace

std::uint64_t integratorHash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    // Bytes are taken unsigned so characters above 127 hash alike whether char is signed or not.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

bool isShippedIntegrator(std::string_view name, std::string_view bytes) {
  // Hashed once, then compared against every row; name and hash must both match, so bytes shipped
  // as one integrator are not recognised under another file name.
  const std::uint64_t hash = integratorHash(bytes);
  for (const ShippedVersion& v : kShippedVersions) {
    if (name == v.name && hash == v.hash) return true;
  }
  // Any change, even one byte or converted line endings, gives another hash, so such a copy counts
  // as the user's and is kept.
  return false;
}
