// Reading a results file into columns.
#include "results_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "graph_texts.h"
#include "number_text.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

/// Header fields, quotes removed. False when a quote is left open.
bool splitHeader(std::string_view line, std::vector<std::string>* fields) {
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
        field += line[++i];
      else if (c == '"')
        quoted = false;
      else
        field += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields->push_back(std::string(trim(field)));
      field.clear();
    } else {
      field += c;
    }
  }
  fields->push_back(std::string(trim(field)));
  return !quoted;
}

enum class NumberFault { kNone, kNotANumber, kNotFinite };

NumberFault parseNumber(std::string_view field, double* value) {
  field = trim(field);
  if (!field.empty() && field.front() == '+')
    field.remove_prefix(1);
  if (field.empty())
    return NumberFault::kNotANumber;
  const char* end = field.data() + field.size();
  std::from_chars_result r = std::from_chars(field.data(), end, *value);
  if (r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
    return NumberFault::kNotANumber;
  if (r.ec == std::errc::result_out_of_range) {
    // Too small a number is zero; too large a one has no finite value.
    std::size_t e = field.find_first_of("eE");
    if (e == std::string_view::npos || e + 1 >= field.size() || field[e + 1] != '-')
      return NumberFault::kNotFinite;
    *value = field.front() == '-' ? -0.0 : 0.0;
  }
  return std::isfinite(*value) ? NumberFault::kNone : NumberFault::kNotFinite;
}

/// Eight ASCII digits at p as their value; false when any of them is not a digit.
bool eightDigits(const char* p, std::uint64_t* value) {
  static_assert(std::endian::native == std::endian::little,
                "the digits are read as a little-endian word");
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0;
  if (((v & kHigh) | (((v + 0x0606060606060606) & kHigh) >> 4)) != 0x3333333333333333)
    return false;
  v -= 0x3030303030303030;
  v = v * 10 + (v >> 8);  // pairs of digits in the even bytes
  v = (((v & 0x000000FF000000FF) * (100 + (std::uint64_t{1000000} << 32))) +
       (((v >> 16) & 0x000000FF000000FF) * (1 + (std::uint64_t{10000} << 32)))) >>
      32;
  *value = v;
  return true;
}

/// A decimal number of at most 19 digits whose value is that integer times a power of ten up to
/// 10^22 either way, such as the integrator's "%.10e" numbers: both factors are exact doubles,
/// so one multiplication or division rounds it exactly as a full conversion would. Return the
/// end of the number, or null for anything else (which from_chars then reads).
const char* plainNumber(const char* p, const char* end, double* value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool negative = p < end && *p == '-';
  if (negative)
    ++p;
  // The integrator's own layout, "d.dddddddddde+dd", read without a loop.
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::uint64_t middle;
  if (end - p >= 16 && p[1] == '.' && p[12] == 'e' && (p[13] == '-' || p[13] == '+') &&
      digit(p[0]) && digit(p[10]) && digit(p[11]) && digit(p[14]) && digit(p[15]) &&
      (end - p == 16 || !digit(p[16])) && eightDigits(p + 2, &middle)) {
    const std::uint64_t mantissa = static_cast<std::uint64_t>(p[0] - '0') * 10000000000 +
                                   middle * 100 +
                                   static_cast<std::uint64_t>((p[10] - '0') * 10 + (p[11] - '0'));
    const int exponent = (p[14] - '0') * 10 + (p[15] - '0');
    const int power = (p[13] == '-' ? -exponent : exponent) - 10;
    if (power >= -22 && power <= 22) {
      double v = static_cast<double>(mantissa);
      v = power < 0 ? v / kPowers[-power] : v * kPowers[power];
      *value = negative ? -v : v;
      return p + 16;
    }
  }
  std::uint64_t mantissa = 0;
  int digits = 0, decimals = 0;
  auto digitRun = [&](int* count) {
    // Eight at a time while they fit in 19 digits, then one by one.
    std::uint64_t eight;
    while (digits <= 11 && end - p >= 8 && eightDigits(p, &eight)) {
      mantissa = mantissa * 100000000 + eight;
      p += 8, digits += 8, *count += 8;
    }
    for (; p < end && *p >= '0' && *p <= '9'; ++p, ++digits, ++*count) {
      if (digits == 19)
        return false;
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
    return true;
  };
  int whole = 0;
  if (!digitRun(&whole))
    return nullptr;
  if (p < end && *p == '.') {
    ++p;
    if (!digitRun(&decimals))
      return nullptr;
  }
  if (digits == 0 || mantissa > (std::uint64_t{1} << 53))
    return nullptr;
  int exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool down = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
      ++p;
    int expDigits = 0;
    for (; p < end && *p >= '0' && *p <= '9' && expDigits < 5; ++p, ++expDigits)
      exponent = exponent * 10 + (*p - '0');
    if (expDigits == 0 || expDigits == 5)
      return nullptr;
    if (down)
      exponent = -exponent;
  }
  const int power = exponent - decimals;
  if (power < -22 || power > 22)
    return nullptr;
  double v = static_cast<double>(mantissa);
  v = power < 0 ? v / kPowers[-power] : v * kPowers[power];
  *value = negative ? -v : v;
  return p;
}

/// Let the memory of a long column come in large pages: a column of millions of numbers
/// otherwise costs one page fault per 4 kB as the rows arrive, which is most of the reading.
void adviseLargePages(void* data, std::size_t bytes) {
  constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
  const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kLarge - 1);
  if (to > from)
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

/// A fault of line `line` of the file: `text` of Graph's table with the file, the line and `more`.
GraphText lineFault(const char* text, const std::string& fileName, std::size_t line,
                    std::vector<std::string> more = {}) {
  GraphText fault{text, {fileName, std::to_string(line)}};
  fault.fields.insert(fault.fields.end(), more.begin(), more.end());
  return fault;
}

/// Reads a results file line by line into the columns of a run: the header, then one row per
/// line. The columns are the only copy of the numbers.
class ResultsReader {
 public:
  ResultsReader(const std::string& fileName, RunResults* run, GraphText* fault)
      : fileName_(fileName), run_(run), fault_(fault) {
    run->labels.clear();
    run->columns.clear();
    run->minimum.clear();
    run->maximum.clear();
  }

  /// One line without its LF (a CR before it is removed here). False on a fault.
  bool line(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    ++lineNumber_;
    if (lineNumber_ == 1) {
      blankHeader_ = line.find_first_not_of(" \t\r") == std::string_view::npos;
      return blankHeader_ || header(line);
    }
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
      if (blankLine_ == 0)
        blankLine_ = lineNumber_;
      return true;
    }
    if (blankHeader_)  // text after a blank first line: the header is that blank line
      return header({});
    if (blankLine_ != 0)
      return fail(lineFault(kBlankBetweenRows, fileName_, blankLine_));
    return fastRow(line) || slowRow(line);
  }

  /// Read the whole lines at the start of [p, end), at most `limit` of them, that are rows of
  /// plain numbers as the integrator writes them, straight into the columns. Return where it
  /// stopped: at a line that line() must read (blank lines, other forms, every fault) or at a
  /// line not yet complete.
  const char* plainLines(const char* p, const char* end, std::size_t limit) {
    if (failed_ || values_.empty() || blankLine_ != 0)
      return p;
    const std::size_t width = values_.size();
    const std::vector<double>& time = run_->columns[0];
    double* values = values_.data();
    for (; limit > 0; --limit) {
      const char* q = p;
      for (std::size_t c = 0;;) {
        q = plainNumber(q, end, &values[c]);
        if (!q)
          return p;
        if (++c == width)
          break;
        if (q == end || *q != ',')
          return p;
        ++q;
      }
      if (q < end && *q == '\r')
        ++q;
      if (q == end || *q != '\n' || (!time.empty() && values[0] < time.back()))
        return p;
      append();
      ++lineNumber_;
      p = q + 1;
    }
    return p;
  }

  /// The end of the text. False when it holds no rows.
  bool finish() {
    if (lineNumber_ == 0 || (blankHeader_ && run_->labels.empty()))
      return fail({kFileEmpty, {fileName_}});
    if (run_->rows() == 0)
      return fail({kNoRows, {fileName_}});
    for (std::vector<double>& column : run_->columns) {
      if (column.capacity() > column.size() + column.size() / 32 + 1024)
        column.shrink_to_fit();  // one column at a time: little more memory than the numbers
      auto [lo, hi] = std::minmax_element(column.begin(), column.end());
      run_->minimum.push_back(*lo);
      run_->maximum.push_back(*hi);
    }
    return true;
  }

  /// Room for `rows` rows in every column.
  void reserve(std::size_t rows) {
    for (std::vector<double>& column : run_->columns) {
      column.reserve(rows);
      adviseLargePages(column.data(), column.capacity() * sizeof(double));
    }
  }

  std::size_t lineNumber() const { return lineNumber_; }
  std::size_t width() const { return run_->labels.size(); }
  bool failed() const { return failed_; }

 private:
  bool fail(GraphText fault) {
    *fault_ = std::move(fault);
    failed_ = true;
    return false;
  }

  bool header(std::string_view line) {
    if (!splitHeader(line, &run_->labels))
      return fail(lineFault(kLabelNotClosed, fileName_, 1));
    if (run_->labels.size() < 2)
      return fail(lineFault(kNoOutputs, fileName_, 1));
    run_->columns.assign(run_->labels.size(), {});
    values_.resize(run_->labels.size());
    return true;
  }

  /// Append the row in values_, growing every column by an eighth when it is full (a
  /// doubling would leave up to twice the numbers' memory taken).
  void append() {
    std::vector<std::vector<double>>& columns = run_->columns;
    if (columns[0].size() == columns[0].capacity())
      reserve(columns[0].capacity() + columns[0].capacity() / 8 + 1024);
    for (std::size_t c = 0; c < columns.size(); ++c)
      columns[c].push_back(values_[c]);
  }

  bool timeGoesBack() {
    const std::vector<double>& time = run_->columns[0];
    return time.size() > 1 && time.back() < time[time.size() - 2];
  }

  /// A row of plain numbers separated by commas, as the integrator writes them; false, having
  /// changed nothing, for anything else (blanks, "+", faults), which slowRow() reads.
  bool fastRow(std::string_view line) {
    const char* p = line.data();
    const char* end = p + line.size();
    const std::size_t width = values_.size();
    for (std::size_t c = 0; c < width; ++c) {
      if (const char* after = plainNumber(p, end, &values_[c])) {
        p = after;
      } else {
        std::from_chars_result r = std::from_chars(p, end, values_[c]);
        if (r.ec != std::errc() || r.ptr == p || !std::isfinite(values_[c]))
          return false;
        p = r.ptr;
      }
      if (c + 1 < width) {
        if (p == end || *p != ',')
          return false;
        ++p;
      }
    }
    if (p != end)
      return false;
    append();
    if (timeGoesBack()) {
      run_->columns[0].pop_back();  // let slowRow() name it
      for (std::size_t c = 1; c < width; ++c)
        run_->columns[c].pop_back();
      return false;
    }
    return true;
  }

  /// Any row, each fault named.
  bool slowRow(std::string_view line) {
    const std::size_t width = values_.size();
    std::size_t column = 0;
    std::size_t start = 0;
    while (true) {
      std::size_t comma = line.find(',', start);
      std::string_view field = line.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      if (column == width)
        return fail(lineFault(kTooManyFields, fileName_, lineNumber_, {std::to_string(width)}));
      const NumberFault fault = parseNumber(field, &values_[column]);
      if (fault != NumberFault::kNone) {
        const std::string& label = run_->labels[column];
        const bool finite = fault == NumberFault::kNotFinite;
        if (label.empty())
          return fail(lineFault(finite ? kNotFinite : kNotANumber, fileName_, lineNumber_,
                                {std::to_string(column + 1), std::string(trim(field))}));
        return fail(lineFault(finite ? kLabelledNotFinite : kLabelledNotANumber, fileName_,
                              lineNumber_,
                              {std::to_string(column + 1), label, std::string(trim(field))}));
      }
      ++column;
      if (comma == std::string_view::npos)
        break;
      start = comma + 1;
    }
    if (column < width)
      return fail(lineFault(kTooFewFields, fileName_, lineNumber_,
                            {std::to_string(column), std::to_string(width)}));
    append();
    if (timeGoesBack()) {
      const std::vector<double>& time = run_->columns[0];
      return fail(lineFault(kTimeGoesBack, fileName_, lineNumber_,
                            {numberText(time.back()), numberText(time[time.size() - 2])}));
    }
    return true;
  }

  const std::string& fileName_;
  RunResults* run_;
  GraphText* fault_;
  std::vector<double> values_;  ///< the row being read
  std::size_t lineNumber_ = 0;
  std::size_t blankLine_ = 0;  ///< first blank line seen; only more blank lines may follow it
  bool blankHeader_ = false;
  bool failed_ = false;
};

}  // namespace

bool parseResults(std::string_view text, const std::string& fileName, RunResults* run,
                  std::string* err) {
  GraphText fault;
  if (parseResults(text, fileName, run, &fault))
    return true;
  *err = fault.filled();
  return false;
}

bool parseResults(std::string_view text, const std::string& fileName, RunResults* run,
                  GraphText* fault) {
  ResultsReader reader(fileName, run, fault);
  std::size_t pos = 0;
  const char* const end = text.data() + text.size();
  bool first = true;
  while (pos < text.size()) {
    pos =
        static_cast<std::size_t>(reader.plainLines(text.data() + pos, end, SIZE_MAX) - text.data());
    if (pos >= text.size())
      break;
    std::size_t lineEnd = text.find('\n', pos);
    if (lineEnd == std::string_view::npos)
      lineEnd = text.size();
    if (!reader.line(text.substr(pos, lineEnd - pos)))
      return false;
    pos = lineEnd + 1;
    if (first && reader.width() > 0) {
      // A first estimate of the rows from the line ends saves growing the columns.
      reader.reserve(static_cast<std::size_t>(
                         std::count(text.begin() + std::min(pos, text.size()), text.end(), '\n')) +
                     1);
      first = false;
    }
  }
  return reader.finish();
}

std::string runName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 4) {
    std::string ending = name.substr(name.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending == ".csv")
      name.resize(name.size() - 4);
  }
  return name;
}

std::size_t availableMemory() {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> info(std::fopen("/proc/meminfo", "r"),
                                                       std::fclose);
  char line[256];
  while (info && std::fgets(line, sizeof line, info.get())) {
    unsigned long long kb = 0;
    if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1)
      return static_cast<std::size_t>(kb) * 1024;
  }
  return SIZE_MAX;
}

namespace {

/// Rows read before the rest of the file is estimated from them.
constexpr std::size_t kSampleRows = 256;
/// Bytes read from the file at a time.
constexpr std::size_t kChunk = std::size_t{1} << 20;
/// Bytes asked of the disk ahead of the parse.
constexpr std::size_t kReadAhead = std::size_t{32} << 20;
/// A line longer than this is no results file's (a header of a million outputs is shorter).
constexpr std::size_t kLongestLine = std::size_t{64} << 20;

/// A size in kB below a megabyte, else in MB.
std::string sizeText(double bytes) {
  return bytes < 1e6 ? std::to_string(static_cast<long long>(bytes / 1e3 + 0.5)) + " kB"
                     : std::to_string(static_cast<long long>(bytes / 1e6 + 0.5)) + " MB";
}

/// Why the file at `path` cannot be opened or read, from errno.
GraphText openFault(const std::string& path, int error) {
  switch (error) {
    case ENOENT:
      return {kNoSuchFile, {path}};
    case EACCES:
      return {kNoPermission, {path}};
    case EISDIR:
      return {kIsFolder, {path}};
    case 0:
      return {kCannotRead, {path}};
    default:
      return {kCannotReadWhy, {path, std::strerror(error)}};
  }
}

struct FileCloser {
  int fd;
  ~FileCloser() {
    if (fd >= 0)
      ::close(fd);
  }
};

/// Read the open file `fd` of `size` bytes chunk by chunk into `reader`.
bool readChunks(int fd, std::size_t size, const std::string& path, ResultsReader* reader,
                std::size_t memoryLimit, GraphText* fault) {
  std::vector<char> buffer(kChunk);
  std::size_t held = 0;      // bytes of an unfinished line at the start of the buffer
  std::size_t consumed = 0;  // bytes of the file handed to the reader as lines
  std::size_t headerBytes = 0;
  // From the first rows: how many rows the file holds, and whether their numbers fit.
  auto estimate = [&](std::size_t rowBytes) {
    const double perRow = static_cast<double>(rowBytes) / kSampleRows;
    const double rows =
        static_cast<double>(size > headerBytes ? size - headerBytes : 0) / perRow * 1.01 + 64;
    const double needed = rows * static_cast<double>(reader->width()) * (sizeof(double) + 0.25);
    if (needed > static_cast<double>(memoryLimit)) {
      *fault = {kTooLarge, {path, sizeText(needed), sizeText(static_cast<double>(memoryLimit))}};
      return false;
    }
    reader->reserve(static_cast<std::size_t>(rows));
    return true;
  };
  // Ask for the file's next bytes ahead of the parse, so that the disk works while it runs.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  std::size_t advised = 0;
  while (true) {
    if (consumed + held + kReadAhead / 2 >= advised && advised < size) {
      ::posix_fadvise(fd, static_cast<off_t>(advised), static_cast<off_t>(kReadAhead),
                      POSIX_FADV_WILLNEED);
      advised += kReadAhead;
    }
    if (held == buffer.size()) {
      if (buffer.size() >= kLongestLine) {
        *fault = lineFault(kLineTooLong, path, reader->lineNumber() + 1, {sizeText(kLongestLine)});
        return false;
      }
      buffer.resize(buffer.size() * 2);
    }
    ssize_t n = ::read(fd, buffer.data() + held, buffer.size() - held);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      *fault = openFault(path, errno);
      return false;
    }
    const std::size_t filled = held + static_cast<std::size_t>(n);
    std::size_t start = 0;
    while (start < filled) {
      if (reader->lineNumber() > 0) {
        // Rows of plain numbers in one go, up to the row after which the rest is estimated.
        const std::size_t before = reader->lineNumber();
        const std::size_t limit = before <= kSampleRows ? 1 + kSampleRows - before : SIZE_MAX;
        start = static_cast<std::size_t>(
            reader->plainLines(buffer.data() + start, buffer.data() + filled, limit) -
            buffer.data());
        if (reader->lineNumber() != before) {
          if (reader->lineNumber() == 1 + kSampleRows && !estimate(consumed + start - headerBytes))
            return false;
          continue;
        }
      }
      const char* newline =
          static_cast<const char*>(std::memchr(buffer.data() + start, '\n', filled - start));
      if (!newline) {
        if (n > 0)
          break;                           // the rest of the line is still to come
        newline = buffer.data() + filled;  // the last line has no line end
      }
      std::size_t end = static_cast<std::size_t>(newline - buffer.data());
      if (!reader->line(std::string_view(buffer.data() + start, end - start)))
        return false;
      start = std::min(end + 1, filled);
      if (reader->lineNumber() == 1)
        headerBytes = consumed + start;
      if (reader->lineNumber() == 1 + kSampleRows && !estimate(consumed + start - headerBytes))
        return false;
      if (start == filled && n == 0)
        break;
    }
    consumed += start;
    held = filled - start;
    std::memmove(buffer.data(), buffer.data() + start, held);
    if (n == 0)
      return true;
  }
}

}  // namespace

bool readResultsFile(const std::string& path, RunResults* run, std::string* err,
                     std::size_t memoryLimit) {
  GraphText fault;
  if (readResultsFile(path, run, &fault, memoryLimit))
    return true;
  *err = fault.filled();
  return false;
}

bool readResultsFile(const std::string& path, RunResults* run, GraphText* fault,
                     std::size_t memoryLimit) {
  // Not blocking on open: a pipe without a writer would wait for one.
  FileCloser file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat status;
  if (file.fd < 0 || ::fstat(file.fd, &status) != 0) {
    *fault = openFault(path, errno);
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    *fault = openFault(path, EISDIR);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    *fault = {kNotRegular, {path}};
    return false;
  }
  ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
  run->path = path;
  run->name = runName(path);
  ResultsReader reader(path, run, fault);
  try {
    if (!readChunks(file.fd, static_cast<std::size_t>(status.st_size), path, &reader, memoryLimit,
                    fault))
      return false;
  } catch (const std::bad_alloc&) {
    // The estimate of the rows was short and memory ran out on growing the columns.
    run->columns.clear();
    run->columns.shrink_to_fit();
    *fault = {kNoMemory, {path}};
    return false;
  }
  return reader.finish();
}
