// Putting the fields into a text of Graph's table.
#include "graph_texts.h"

std::string filledText(std::string_view text, const std::vector<std::string>& fields) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const std::size_t field = static_cast<std::size_t>(text[i + 1] - '1');
      if (field < fields.size()) {
        out += fields[field];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}
