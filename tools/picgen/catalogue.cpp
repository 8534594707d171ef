// The catalogue (assets/catalogue-pictures.md) gives each sprite's caption: the text a
// label, message or title picture shows. Rows read "| ids | shows | text | used by |".
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "tools/picgen/art.h"

namespace picgen {
namespace {

std::map<int, std::string>& Captions() {
  static std::map<int, std::string> captions;
  return captions;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '|') {
      cells.push_back(Trim(cell));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

// "12" or "12-15" into a first and last id; false for anything else.
bool ParseIds(const std::string& s, int* first, int* last) {
  char* end = nullptr;
  const long a = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str()) return false;
  long b = a;
  if (*end == '-') {
    const char* rest = end + 1;
    b = std::strtol(rest, &end, 10);
    if (end == rest) return false;
  }
  if (*end != '\0' || a < 0 || b < a || b > 4096) return false;
  *first = static_cast<int>(a);
  *last = static_cast<int>(b);
  return true;
}

}  // namespace

bool LoadCatalogue(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "picgen: cannot read the catalogue %s\n", path.c_str());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 2 || line[0] != '|') continue;
    const std::vector<std::string> cells = Cells(line);
    int first = 0, last = 0;
    if (cells.size() < 3 || !ParseIds(cells[0], &first, &last)) continue;
    std::string text = cells[2];
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
      text = text.substr(1, text.size() - 2);
    } else {
      continue;  // only quoted texts are captions
    }
    // A caption may list one text per id, separated by " / ".
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
      const size_t at = text.find(" / ", from);
      parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
      if (at == std::string::npos) break;
      from = at + 3;
    }
    for (int id = first; id <= last; ++id) {
      const size_t k = static_cast<size_t>(id - first);
      Captions()[id] = parts.size() == 1 ? parts[0] : (k < parts.size() ? parts[k] : "");
    }
  }
  return true;
}

const std::string& CaptionOf(int id) {
  static const std::string none;
  const auto it = Captions().find(id);
  return it == Captions().end() ? none : it->second;
}

}  // namespace picgen
