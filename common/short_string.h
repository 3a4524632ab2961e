#pragma once
// A length-prefixed string of fixed capacity N: one length byte, then N bytes
// of CP437 text. The capacities are part of the file formats. Bytes behind
// the length are never read.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace cv {

template <size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");
  uint8_t length = 0;
  std::array<char, N> bytes{};

  ShortString() = default;
  ShortString(std::string_view text) { Assign(text); }  // NOLINT: assignment from text keeps N
  ShortString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  // Keeps the first N characters of a longer text.
  void Assign(std::string_view text) {
    length = static_cast<uint8_t>(std::min(text.size(), N));
    if (length > 0) std::memcpy(bytes.data(), text.data(), length);
  }
  // The length byte as stored; a file may hold a length above N, which is read as N.
  size_t size() const { return std::min<size_t>(length, N); }
  bool empty() const { return size() == 0; }
  std::string_view view() const { return std::string_view(bytes.data(), size()); }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  static constexpr size_t capacity() { return N; }
  bool operator==(std::string_view other) const { return view() == other; }
  template <size_t M>
  bool operator==(const ShortString<M>& other) const { return view() == other.view(); }
};

static_assert(sizeof(ShortString<28>) == 29);
static_assert(sizeof(ShortString<76>) == 77);

}  // namespace cv
