// The names the window gives the editing steps, in the undo and redo menu items
// ("元に戻す: 素子の移動").
#pragma once

#include <QString>

#include "edit_history.h"

/// The step's name, through the window's translation.
QString editStepName(EditStep step);
/// "元に戻す" or "やり直し", followed by ": " and the step's name when `step` is given.
QString undoItemText(const EditStep* step);
QString redoItemText(const EditStep* step);
