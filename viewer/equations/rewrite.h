// The viewer's rewriter: reads the settings and the translator's output, brings the
// state equations into the requested form and makes their display strings.
#pragma once

#include <string>
#include <vector>

#include "equation.h"
#include "file_access.h"
#include "source_extraction.h"
#include "sys_var.h"
#include "viewer_settings.h"

/// What failed: the message box caption (the operation) and its text.
struct RewriteFailure {
  std::string caption;
  std::string message;
};

/// Display modes: 0 integral form, 1 differential form, 2 mechanical names, 3 electrical
/// names; 4 to 9 eliminate and normalise orders only; -1 (unreadable mode) as 0.
class Rewrite {
 public:
  /// `files` is the working folder; it must outlive this object.
  explicit Rewrite(FileAccess& files);
  /// Deletes "KIR_ERROR", "temp.KIR", "temp.PAR", "TarnisIni.txt", "temp.c" and "temp.f".
  ~Rewrite();
  Rewrite(const Rewrite&) = delete;
  Rewrite& operator=(const Rewrite&) = delete;

  /// The whole start-up work: delete the previous run's leftovers, read "TarnisIni.txt"
  /// (and delete it), extract, rewrite, and fill the display strings.
  /// Return false with *failure filled when a file cannot be opened.
  bool rewriteEqu(RewriteFailure* failure);
  /// Read the statements of "temp.c" or "temp.f" (by the language) and delete both files.
  bool initEquation(RewriteFailure* failure);
  /// Read one `SysVar` record per state equation from "sysvar.txt" (which is kept); each
  /// element is named by its function in the statements.
  bool initSysVar(RewriteFailure* failure);

  /// The rewriting passes and the mode's transformation, then the display strings.
  void rewritePasses();
  /// Append an auxiliary equation parsed from `text`.
  void addAuxiliaryEquation(const std::string& text);
  /// Substitute eliminable state equations into the others (at most
  /// kMaxEliminationCycles rounds), then every auxiliary equation into every state equation.
  void eliminate();

  void setSettings(const ViewerSettings& settings) { settings_ = settings; }
  const ViewerSettings& settings() const { return settings_; }
  /// State equations first, then auxiliary equations.
  const std::vector<Equation>& equations() const { return equations_; }
  size_t stateCount() const { return stateCount_; }
  const std::vector<SysVar>& sysVars() const { return sysVars_; }
  /// One display string per state equation; filled by rewritePasses().
  const std::vector<std::string>& displayStrings() const { return displayStrings_; }
  /// True when the last rewriteEqu() ran to its end.
  bool completed() const { return completed_; }

  static constexpr int kMaxEliminationCycles = 5;

 private:
  void addAuxiliaryEquations();

  FileAccess& files_;
  ViewerSettings settings_;
  std::vector<std::string> statements_;
  std::vector<Equation> equations_;
  size_t stateCount_ = 0;
  std::vector<SysVar> sysVars_;
  std::vector<std::string> displayStrings_;
  bool completed_ = false;
};
