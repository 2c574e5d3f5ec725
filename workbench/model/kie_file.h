// The workbench model file (".KIE"): a flat sequence of length-prefixed fields.
//
// Integer field: the length of T as one digit, a blank, then T = the decimal value and a
// blank ("2 5 ", "3 -1 "). Text field: the length of L as one digit, a blank, then L = the
// byte length and a blank, then the bytes themselves ("2 0 ", "2 2 R1"). Field order:
//   elementCount, bondCount, kindCounter[0..8];
//   per element: kind number width height left top right bottom;
//     per port 0..7: portBond portUsed portPeer portIsHead; numbered;
//     parName parValue parUnit parComment; spareText[0..7]; spareName spareValue; equation;
//     spareFlag[0..7]; useVarCount fbVarCount; per used variable: type name comment;
//     per feedback variable: name var bond;
//   per bond: head tail headPort tailPort; hitPoly x0 y0 .. x3 y3; spare[0..3];
//     strokeAtHead hasInit; initValue initName;
//   startTime endTime timeStep outputPoints; outCount; per output: outName outBond.
#pragma once

#include <string>
#include <string_view>

#include "bond_graph_model.h"
#include "file_access.h"

/// The file's bytes for `model`. Return false with a message when a value cannot be written
/// in the format (an integer of more than 8 characters).
bool saveKie(const BondGraphModel& model, std::string* bytes, std::string* err);

/// Replace `model` by the content of `bytes`. Everything is checked (counts, indices, ports,
/// text lengths, early end, bytes left over) before the model is touched: on failure the
/// model is unchanged and *err holds the reason. Experimental data, warning marks,
/// `autoTimeStep`, `stiffSolver` and `outFileName` are not part of the file; the hit areas are
/// recomputed from the element positions.
bool loadKie(std::string_view bytes, BondGraphModel* model, std::string* err);

/// saveKie and loadKie on the file `name`; a file that cannot be written or read is refused
/// with a message naming it.
bool saveKieFile(const BondGraphModel& model, FileAccess& files, const std::string& name,
                 std::string* err);
bool loadKieFile(FileAccess& files, const std::string& name, BondGraphModel* model,
                 std::string* err);
