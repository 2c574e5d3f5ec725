// Reading the element definition section into one function per element.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "translation.h"

namespace kirn {

/// Name substitutions of one definition block: old name, new text, applied in this order.
using Substitutions = std::vector<std::pair<std::string, std::string>>;

/// Read every element block up to the section's end line. A block is a header line
///   columns 1-2 kind code ("SE" ... "GY"), 3- the element name (at most 8 characters)
/// then its body (readBlockBody). Return false after a message.
bool readElementDefinitions(Translation& t);

/// What a definition block defines: an element function, or an output (kind kNoKind).
struct BlockOwner {
  std::string label;  ///< how messages name the block: "SE1", or "OP: " and the output's label
  int kind = 0;       ///< element kind 1-7, 0 for an output
  int index = 0;      ///< element index within its kind
};

/// Read the body lines of a definition block up to its "EOD" line (columns 1-3):
///   "FB: " feedback: 5-10 name, 11 ignored, 12-13 variable label, 14-21 bond name
///   "RV: " reference: 5-10 name
///   "PA: " parameter: the translator's parameter line
///   any other line: a statement, written after name substitution.
/// `pairs` starts the block's substitution list, which holds at most `maxPairs` pairs. Refused,
/// with a message naming the block: a name the simulation program already uses, a feedback
/// variable computed by the block's own element function (it would call itself), and a block
/// without any statement (its function or output would never be set). Return false after a
/// message.
bool readBlockBody(Translation& t, const BlockOwner& owner, Substitutions pairs, int maxPairs);

}  // namespace kirn
