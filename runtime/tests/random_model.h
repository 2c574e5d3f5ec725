// Random well-formed bond graphs written as model description files, for comparing the
// integrators on many models that nobody wrote by hand.
//
// A model is a chain of junctions: every 1-junction holds one I element that fixes its flow,
// every 0-junction one C element that fixes its effort, so the causality is integral all through
// and the translators solve it by propagation. Neighbours are joined by a bond, a transformer
// (1-junction to 0-junction or back) or a gyrator (two junctions of the same kind). Junctions
// also carry further R, C, I elements and sources. Laws are linear or nonlinear (a hardening C
// or I, a resistor e = R c sinh(f / c) with its inverse f = c asinh(e / (R c)) for the other
// causality); sources are smooth functions of T; a transformer may be modulated by T. Values are
// drawn around a time scale of 1e-9 .. 1e3 s and an impedance level of 1e-6 .. 1e6, so states
// span many orders of magnitude (a charge of 1e-15 C beside a flux of 1e3 Wb) while the time
// constants stay within a few decades of each other.
#pragma once

#include <cstdint>
#include <string>

struct RandomModel {
  std::string cText;        // the model for ckirn3 (statements in C)
  std::string fortranText;  // the same model for fkirn (statements in fixed-form Fortran)
  double end = 0;           // end time of the run; it starts at 0
  double timeScale = 0;     // the time scale the values were drawn around
  int outputs = 0;          // number of output variables
};

/// The model of a seed: the same seed gives the same model.
RandomModel makeRandomModel(std::uint64_t seed);
