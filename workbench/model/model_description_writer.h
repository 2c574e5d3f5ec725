// Writes the drawn model as the model description file "temp.KIR", the translators' input.
//
//   BOND SYMBOL EXPR OUT DEFIN PARM INIT<CR LF>
//   bond block: per element  code, number padded to 5, bond numbers padded to 6 (the last not);
//               junctions sign the bonds that point at them; "/"
//   output block: "BC: " S padded to 6, S (S = code + bond); "/"
//   definition blocks: per element C..GY  code+number; "PA: " name(7) value(16) unit(15)
//               comment(20) (name and value without the blanks around them);
//               C only: "int "/"double " name ";"; "FB: " name(6) " " code bond;
//               experimental-data code; the equation's non-blank lines; "EOD"; then "/"
//   " " start(19) end(19) step(16) points
//   initial values: name(7) value, the name's number being the bond's; "/"
// Lines end in LF; the header line and the copied equation and data code keep CR LF.
#pragma once

#include <string>

#include "bond_graph_model.h"
#include "compiler_type.h"
#include "file_access.h"

/// The bytes of the model description file for `model` into *text; C writes the declarations of
/// the used variables, Fortran leaves them out. The model is unchanged. Return false with a
/// message (naming the element or bond), leaving *text alone, when a text would not read back as
/// written by the translator of `compilerType` (translator_fields.h: the numerical conditions,
/// an initial value, a parameter or feedback name, a parameter value, in C a parameter's unit
/// and comment).
bool modelDescriptionText(const BondGraphModel& model, CompilerType compilerType, std::string* text,
                          std::string* err);

/// Write the model description into the file `name` (normally "temp.KIR"). Return false with
/// a message, writing nothing, when modelDescriptionText refuses the model or the file cannot
/// be written.
bool writeModelDescriptionFile(const BondGraphModel& model, CompilerType compilerType,
                               FileAccess& files, const std::string& name, std::string* err);
