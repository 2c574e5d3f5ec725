// Putting the fields into a text of Graph's table.
#include "graph_texts.h"

std::string filledText(std::string_view text, const std::vector<std::string>& fields) {
  return fillText(text, std::vector<std::string_view>(fields.begin(), fields.end()));
}
