// The command ids of the tools.
#include "command_table.h"

// Place ids step by ten per element kind from kToolSelect + 10: kind 0 gives 1210 and kind 2 gives
// 1230. Select and Bond map to their fixed ids.
int toolCommandId(EditTool tool) {
  switch (tool.mode) {
    case ToolMode::Select:
      return kToolSelect;
    case ToolMode::Place:
      return kToolSelect + 10 + 10 * static_cast<int>(tool.kind);
    case ToolMode::Bond:
      return kToolBond;
  }
  // Only a mode value outside the three cases reaches this line; it is treated as the select tool.
  return kToolSelect;
}

std::optional<EditTool> toolOfCommand(int id) {
  if (id == kToolSelect) return EditTool::select();
  if (id == kToolBond) return EditTool::bond();
  const int first = kToolSelect + 10;
  // Only multiples of ten from 1210 up to, but not including, 1210 + 10 * kElementKindCount name a
  // kind. For example, 1230 gives kind (1230 - 1210) / 10 = 2, while 1215 gives nullopt.
  if (id >= first && id < first + 10 * kElementKindCount && id % 10 == 0) {
    return EditTool::place(static_cast<ElementKind>((id - first) / 10));
  }
  return std::nullopt;
}
