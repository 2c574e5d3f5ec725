// Integrator copies in a working folder: the installed sources are copied in when missing, and
// a copy that is an unmodified earlier shipped version is replaced by the installed one, so a
// folder used once still gets every later fix. A copy the user changed wins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// FNV-1a (64 bits) of `bytes`: how the shipped versions are recognised.
std::uint64_t integratorHash(std::string_view bytes);

/// True when `bytes` is a version of the integrator source `name` ("runge.c", "rungeauto.c",
/// "runge.f", "rungeauto.f") that the system has shipped.
bool isShippedIntegrator(std::string_view name, std::string_view bytes);
