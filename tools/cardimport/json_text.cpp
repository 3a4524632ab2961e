/*
 * Turns the raw bytes of a JSON string token into UTF-8 text in two steps. StringTokenBody narrows
 * the token to a view between its quotes without copying, and UnescapeJson then writes that view
 * into the caller's string with its escapes resolved. The view points into the token's own bytes,
 * so it lasts only as long as they do.
 */
#include "tools/cardimport/json_text.h"

#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

namespace cv {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Four hex digits at body[at]; -1 when they are not there.
long Hex4(std::string_view body, size_t at) {
  if (at + 4 > body.size()) return -1;
  long v = 0;
  for (size_t i = 0; i < 4; ++i) {
    int d = HexDigit(body[at + i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

std::string_view StringTokenBody(std::string_view token) {
  size_t end = token.size();
  while (end > 0 && IsSpace(token[end - 1])) --end;
  // The length test keeps a lone quote from counting as both the opening and the closing one. A
  // malformed token gives the same empty view as an empty string does.
  if (end < 2 || token[0] != '"' || token[end - 1] != '"') return {};
  return token.substr(1, end - 2);
}

// The body must not be a view into out, which is cleared before the body is read. On false, out
// keeps the text resolved so far.
bool UnescapeJson(std::string_view body, std::string& out) {
  // An empty body may have no data pointer at all, which memchr must not get.
  const char* slash =
      body.empty() ? nullptr : static_cast<const char*>(std::memchr(body.data(), '\\', body.size()));
  if (slash == nullptr) {
    out.assign(body);
    return true;
  }
  out.clear();
  size_t i = 0;
  while (i < body.size()) {
    size_t next = body.find('\\', i);
    if (next == std::string_view::npos) {
      out.append(body.substr(i));
      break;
    }
    out.append(body.substr(i, next - i));
    if (next + 1 >= body.size()) return false;
    char e = body[next + 1];
    i = next + 2;
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        long hi = Hex4(body, i);
        if (hi < 0) return false;
        i += 4;
        uint32_t cp = static_cast<uint32_t>(hi);
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low half alone
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          // A high half needs its low half: \uD83D\uDE00.
          if (i + 6 > body.size() || body[i] != '\\' || body[i + 1] != 'u') return false;
          long lo = Hex4(body, i + 2);
          // This also catches broken digits, since the -1 from Hex4 lies below 0xDC00.
          if (lo < 0xDC00 || lo > 0xDFFF) return false;
          i += 6;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(lo) - 0xDC00);
        }
        AppendUtf8(out, static_cast<char32_t>(cp));
        break;
      }
      default: return false;
    }
  }
  return true;
}

}  // namespace cv
