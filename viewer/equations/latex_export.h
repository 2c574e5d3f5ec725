// Display strings written as LaTeX, for reports: the same letters, subscripts, powers,
// derivative dots and fractions as the glyphs show them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One display string as LaTeX math: "e2#1=R1C1E1t" -> "\dot{e}_{2}=R_{1}C_{1}E_{1}(t)".
/// Derivatives of order 1 to 4 are dots over the letter, higher orders "^{(n)}"; fractions
/// are \frac; "$...d" is an integral with "\,dt". Characters LaTeX would misread are escaped,
/// bytes outside printable ASCII dropped.
std::string markupToLatex(std::string_view markup);

/// Every display string the layout pass draws (non-empty, without "D"), each as "\[ ... \]"
/// on a line of its own.
std::string latexEquations(const std::vector<std::string>& displayStrings);

/// A complete LaTeX document (article, amsmath) holding latexEquations().
std::string latexDocument(const std::vector<std::string>& displayStrings);
