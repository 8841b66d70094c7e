// Hexadecimal digit text a vector at a time: the one digit classifier that
// the S-record line scanner, the record formatter and the glyph byte orders
// use, the glyph byte orders themselves (each byte mirrored and moved within
// its group), and the choice of vector path they run on.
#pragma once

#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#define VX_HEX_VECTORS 1
#else
#define VX_HEX_VECTORS 0
#endif

namespace vx {

// ---- the vector path --------------------------------------------------------

// Plain: one character at a time. Ssse3: 16 characters at a time. Avx2: as
// Ssse3, and the runs of glyphs whose every vector load is 32 contiguous
// digits (the 8M image's load) go 32 digits at a time. The line scanner and
// the record formatter need only SSE2, which every x86-64 processor has:
// they go 16 characters at a time on every path but a forced Plain one.
enum class VectorPath : int { Plain = 0, Ssse3 = 1, Avx2 = 2 };

// The best path the processor has; the program runs on it.
VectorPath BestVectorPath();
// Every path the processor has, Plain first.
std::vector<VectorPath> VectorPathsHere();
const char *VectorPathName(VectorPath path);

namespace hex_detail {
extern VectorPath activePath;
extern bool wideScan;
}  // namespace hex_detail
// The path the kernels take now.
inline VectorPath ActiveVectorPath() { return hex_detail::activePath; }
// Whether the line scanner and the record formatter go 16 characters at a
// time now.
inline bool ScanHexVectors() { return hex_detail::wideScan; }
// Makes the kernels take `wanted`, or the best path the processor has when
// it lacks that one; returns the path now taken. For tests, which compare
// the paths; the program never calls it.
VectorPath ForceVectorPath(VectorPath wanted);

// Forces a path for its lifetime and then puts back the one before.
class ScopedVectorPath {
public:
    explicit ScopedVectorPath(VectorPath wanted) : before_(ActiveVectorPath()) { taken_ = ForceVectorPath(wanted); }
    ~ScopedVectorPath() { ForceVectorPath(before_); }
    ScopedVectorPath(const ScopedVectorPath &) = delete;
    ScopedVectorPath &operator=(const ScopedVectorPath &) = delete;
    VectorPath taken() const { return taken_; }

private:
    VectorPath before_, taken_;
};

// ---- the digit classifier ---------------------------------------------------

#if VX_HEX_VECTORS
typedef unsigned char HexChars16 __attribute__((vector_size(16)));
typedef unsigned char HexChars32 __attribute__((vector_size(32)));

// For 16 or 32 characters c: value gets the value of each hexadecimal digit
// of either case (0..15; meaningless where there is no digit), and good is
// left 0FFh only at the places that hold a digit (it is and-ed into, so that
// one mask, all 0FFh at first, gathers a whole glyph). Written once for both
// widths: inlined, it takes the instructions of the function it is inlined
// into.
template <class V>
[[gnu::always_inline]] inline void ClassifyHexDigits(const V &c, V &value, V &good) {
    const V d = c - '0';           // "0".."9" -> 0..9
    const V l = (c | 0x20) - 'a';  // "A".."F", "a".."f" -> 0..5
    good &= (V)(d < 10) | (V)(l < 6);
    // A digit's l + 10 and a letter's d are both past 15: the smaller is the
    // value.
    const V m = l + 10;
    value = d < m ? d : m;
}

inline HexChars16 LoadHexChars16(const char *p) {
    return (HexChars16)_mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
inline HexChars16 AllHexGood16() { return ~HexChars16{}; }
// One bit per place that holds no digit.
inline int HexOtherBits16(const HexChars16 &good) { return _mm_movemask_epi8((__m128i)good) ^ 0xFFFF; }
#endif

// ---- glyph byte orders ------------------------------------------------------

// A byte order between two forms of a glyph, group by group: byte j of each
// group written is the mirrored byte (its eight bits in reverse order) of
// byte src[j] of the same group read, or 00h where src[j] is negative. The
// texts are hexadecimal digits, two a byte.
struct MirrorOrder {
    int groups;          // groups in a glyph; 0: no glyph (left alone)
    int from, to;        // bytes a group read and written, 2..4
    signed char src[4];  // for each byte written
};

inline constexpr MirrorOrder kNoGlyph{0, 0, 0, {}};
// The 8M CG image's orders: its 24x24 glyph of 24 groups of four bytes
// beside the ROM image's 24 groups of three, in the normal order and in the
// 6392 pattern, and the 16x16 glyph's 16 groups of two bytes, whose order is
// its own inverse.
inline constexpr MirrorOrder kCG24To8M{24, 3, 4, {2, 1, 0, 1}};
inline constexpr MirrorOrder kCG24To8M6392{24, 3, 4, {1, 0, -1, 2}};
inline constexpr MirrorOrder k8MToCG24{24, 4, 3, {2, 1, 0}};
inline constexpr MirrorOrder k8MToCG24_6392{24, 4, 3, {1, 0, 3}};
inline constexpr MirrorOrder kSwap16{16, 2, 2, {1, 0}};

// One glyph: 2 x groups x from digits read, 2 x groups x to written, upper
// case; a pair that is not hexadecimal reads as its leading digits (none: 0).
// Nothing past either glyph is read or written; the two never overlap. A
// glyph of digits only goes 16 digits at a time from the Ssse3 path on; any
// other goes pair by pair.
void ReorderMirrored(const MirrorOrder &order, const char *from, char *to);

// count codes, stride digits apart in both texts: each code's large glyph
// (at its start) by `large` and its small glyph (smallAt digits on) by
// `small`; kNoGlyph leaves that glyph alone. A code whose glyphs hold
// anything but digits goes pair by pair.
void ReorderMirroredRun(const MirrorOrder &large, const MirrorOrder &small, int smallAt, const char *from, char *to,
                        int count, int stride);

}  // namespace vx
