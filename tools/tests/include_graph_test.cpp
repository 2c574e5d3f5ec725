// The include graph of the sources: a file never includes, through any chain, a header that
// includes it back, and the folders call one way only (a folder whose files include another's
// headers is never included back by that folder, directly or through others). Tests, fuzz
// targets and benchmarks may include anything and are left out as includers of folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Graph = std::map<std::string, std::set<std::string>>;

struct Sources {
  std::map<std::string, std::string> headerByName;           ///< "settings.h" -> "run/settings.h"
  std::map<std::string, std::vector<std::string>> includes;  ///< file -> quoted include names
};

bool skippedFolder(const fs::path& p) {
  const std::string name = p.filename().string();
  return name.starts_with(".") || name.starts_with("build") || name == "out";
}

Sources readSources(const fs::path& root) {
  Sources s;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && skippedFolder(it->path())) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string rel = fs::relative(it->path(), root).generic_string();
    if (ext == ".h") s.headerByName[it->path().filename().string()] = rel;
    std::ifstream in(it->path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, include)) s.includes[rel].push_back(m[1]);
  }
  return s;
}

std::string folderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? "." : file.substr(0, slash);
}

bool testFolder(const std::string& folder) {
  for (const char* part : {"tests", "fuzz", "bench"}) {
    const std::string p = part;
    if (folder == p || folder.starts_with(p + "/") || folder.ends_with("/" + p) ||
        folder.find("/" + p + "/") != std::string::npos)
      return true;
  }
  return false;
}

/// The cycles of `g` as their strongly connected components with more than one node, or one
/// node that reaches itself (Tarjan).
std::vector<std::vector<std::string>> cycles(const Graph& g) {
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> found;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    auto edges = g.find(v);
    if (edges != g.end()) {
      for (const std::string& w : edges->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component.push_back(w);
    } while (w != v);
    const bool selfLoop = g.count(v) && g.at(v).count(v);
    if (component.size() > 1 || selfLoop) found.push_back(component);
  };
  for (const auto& [v, edges] : g)
    if (!index.count(v)) visit(v);
  return found;
}

std::string describe(const std::vector<std::vector<std::string>>& found) {
  std::string text;
  for (const auto& c : found) {
    text += "\n  cycle:";
    for (const std::string& n : c) text += " " + n;
  }
  return text;
}

class IncludeGraph : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sources_ = new Sources(readSources(KIRN_SOURCE_DIR)); }
  static void TearDownTestSuite() { delete sources_; }
  static Sources* sources_;
};
Sources* IncludeGraph::sources_ = nullptr;

TEST_F(IncludeGraph, NoFileIncludesItselfThroughOthers) {
  Graph files;
  for (const auto& [file, names] : sources_->includes)
    for (const std::string& name : names) {
      auto h = sources_->headerByName.find(fs::path(name).filename().string());
      if (h != sources_->headerByName.end()) files[file].insert(h->second);
    }
  ASSERT_GT(files.size(), 100u) << "the sources were not found under " << KIRN_SOURCE_DIR;
  auto found = cycles(files);
  EXPECT_TRUE(found.empty()) << describe(found);
}

TEST_F(IncludeGraph, FoldersCallOneWay) {
  Graph folders;
  for (const auto& [file, names] : sources_->includes) {
    const std::string from = folderOf(file);
    if (testFolder(from)) continue;
    for (const std::string& name : names) {
      auto h = sources_->headerByName.find(fs::path(name).filename().string());
      if (h == sources_->headerByName.end()) continue;
      const std::string to = folderOf(h->second);
      if (to != from) folders[from].insert(to);
    }
  }
  // The reading itself: the window reaches the run library and the model core.
  ASSERT_TRUE(folders["workbench/ui"].count("run") &&
              folders["workbench/ui"].count("workbench/model"));
  auto found = cycles(folders);
  EXPECT_TRUE(found.empty()) << describe(found);
}

// The checker itself: a two-node ring and a self-include are cycles, a chain is not.
TEST(IncludeGraphCheck, FindsRingsAndNothingElse) {
  EXPECT_EQ(cycles({{"a", {"b"}}, {"b", {"a"}}}).size(), 1u);
  EXPECT_EQ(cycles({{"a", {"a"}}}).size(), 1u);
  EXPECT_TRUE(cycles({{"a", {"b"}}, {"b", {"c"}}}).empty());
}

}  // namespace
