#include "model/HexKernels.h"

#include "model/Hex.h"
#include "model/RomImage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if VX_HEX_VECTORS && (defined(__x86_64__) || defined(__i386__))
#define VX_HEX_X86 1
#include <immintrin.h>
#else
#define VX_HEX_X86 0
#endif

namespace vx {

// ---- the vector path --------------------------------------------------------

VectorPath BestVectorPath() {
#if VX_HEX_X86
    static const VectorPath best = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2")) return VectorPath::Avx2;
        if (__builtin_cpu_supports("ssse3")) return VectorPath::Ssse3;
        return VectorPath::Plain;
    }();
    return best;
#else
    return VectorPath::Plain;
#endif
}

std::vector<VectorPath> VectorPathsHere() {
    std::vector<VectorPath> paths;
    for (int p = 0; p <= int(BestVectorPath()); ++p) paths.push_back(VectorPath(p));
    return paths;
}

const char *VectorPathName(VectorPath path) {
    switch (path) {
    case VectorPath::Plain: return "Plain";
    case VectorPath::Ssse3: return "Ssse3";
    case VectorPath::Avx2: return "Avx2";
    }
    return "?";
}

VectorPath hex_detail::activePath = BestVectorPath();
bool hex_detail::wideScan = VX_HEX_VECTORS;

VectorPath ForceVectorPath(VectorPath wanted) {
    const VectorPath best = BestVectorPath();
    hex_detail::activePath = int(wanted) <= int(best) ? wanted : best;
    // Plain is by character only where it was asked for on a processor
    // that has more.
    hex_detail::wideScan = VX_HEX_VECTORS && (hex_detail::activePath != VectorPath::Plain || best == VectorPath::Plain);
    return hex_detail::activePath;
}

namespace {

// ---- the plain mapping ------------------------------------------------------

// Each byte with its eight bits in reverse order.
struct MirrorTable {
    Byte v[256];
    constexpr MirrorTable() : v() {
        for (int i = 0; i < 256; ++i) {
            int m = 0;
            for (int b = 0; b < 8; ++b)
                if (i & (1 << b)) m |= 0x80 >> b;
            v[i] = Byte(m);
        }
    }
};
constexpr MirrorTable kMirror;

// The mirrored byte of a digit pair read by its leading hexadecimal digits.
inline int MirroredPair(const char *p) { return kMirror.v[LeadingHexByte(p[0], p[1])]; }

// Any digits, pair by pair.
void ReorderPairs(const MirrorOrder &o, const char *from, char *to) {
    for (int g = 0; g < o.groups; ++g, from += 2 * o.from)
        for (int j = 0; j < o.to; ++j) PutHexByte(to, o.src[j] < 0 ? 0 : MirroredPair(from + 2 * o.src[j]));
}

void RunPairs(const MirrorOrder &large, const MirrorOrder &small, int smallAt, const char *from, char *to, int count,
              int stride) {
    for (int i = 0; i < count; ++i, from += stride, to += stride) {
        ReorderPairs(large, from, to);
        ReorderPairs(small, from + smallAt, to + smallAt);
    }
}

#if VX_HEX_X86
// ---- the vector tables, derived from the plain mapping ----------------------

// The vector code works on mirrored digits: each digit of either case
// becomes the upper-case digit of its four bits in reverse order, so the
// mirrored byte of a pair is the pair of its mirrored digits swapped. One
// byte shuffle then puts a lane of them in the order written.

// The upper-case digit of each value's four bits in reverse order (the high
// digit of its mirrored byte), twice over for the 32-digit vectors.
struct MirrorDigits {
    alignas(32) char v[32];
    constexpr MirrorDigits() : v() {
        for (int i = 0; i < 32; ++i) v[i] = kHexUpper[kMirror.v[i % 16] >> 4];
    }
};
constexpr MirrorDigits kMirrorDigits;

constexpr int kMaxLanes = 16;

// How an order goes 16 digits at a time. Each lane reads the digits of the
// whole groups that fit in 16 and writes them as its groups; a lane whose 16
// digits would run past the glyph is loaded from where they end at the
// glyph's end instead, its shuffle moved on to match, and a lane whose store
// of 16 would run past the glyph written is stored as long as it is.
struct LanePlan {
    int lanes = 0, inStep = 0, outStep = 0, inDigits = 0, outDigits = 0;
    int loadAt[kMaxLanes] = {};
    // For each digit written by a lane: the digit of its load it takes, or
    // -1 (shuffled in as 0) where the byte written is 00h or past the lane.
    alignas(32) signed char shuffle[kMaxLanes][16] = {};
    // "0" at the digits of 00h bytes, or-ed into each lane; twice over.
    alignas(32) char zeros[32] = {};

    constexpr explicit LanePlan(const MirrorOrder &o) {
        if (o.groups == 0) return;
        const int perLane = 16 / (2 * o.from);
        lanes = o.groups / perLane;
        inStep = 2 * o.from * perLane;
        outStep = 2 * o.to * perLane;
        inDigits = 2 * o.from * o.groups;
        outDigits = 2 * o.to * o.groups;
        for (int k = 0; k < lanes; ++k) {
            loadAt[k] = std::min(k * inStep, inDigits - 16);
            const int moved = k * inStep - loadAt[k];
            for (int i = 0; i < 16; ++i) shuffle[k][i] = -1;
            for (int g = 0; g < perLane; ++g)
                for (int j = 0; j < o.to; ++j) {
                    const int out = 2 * (g * o.to + j);
                    if (o.src[j] < 0) {
                        zeros[out] = zeros[out + 1] = zeros[16 + out] = zeros[16 + out + 1] = '0';
                        continue;
                    }
                    const int in = moved + 2 * (g * o.from + o.src[j]);
                    shuffle[k][out] = static_cast<signed char>(in + 1);
                    shuffle[k][out + 1] = static_cast<signed char>(in);
                }
        }
    }
};

template <const MirrorOrder &O>
inline constexpr LanePlan kPlan{O};

// The plans must hold: whole groups in a lane, an even number of lanes (two
// to a 32-digit vector), stores of 16 or of 12 digits.
constexpr bool PlanHolds(const LanePlan &p, const MirrorOrder &o) {
    if (o.groups == 0) return true;
    if (p.lanes < 2 || p.lanes > kMaxLanes || p.lanes % 2) return false;
    if (o.groups % (16 / (2 * o.from))) return false;
    if (p.inDigits < 16 || p.outDigits < 16) return false;
    return p.outStep == 16 || p.outStep == 12;
}
static_assert(PlanHolds(kPlan<kCG24To8M>, kCG24To8M) && PlanHolds(kPlan<kCG24To8M6392>, kCG24To8M6392) &&
              PlanHolds(kPlan<k8MToCG24>, k8MToCG24) && PlanHolds(kPlan<k8MToCG24_6392>, k8MToCG24_6392) &&
              PlanHolds(kPlan<kSwap16>, kSwap16));

// A run goes 32 digits at a time only where every load of its orders is a
// whole 32 contiguous digits, that is where each lane reads 16.
constexpr bool TakesWideLoads(const MirrorOrder &o) { return o.groups == 0 || LanePlan(o).inStep == 16; }

// Calls f with the order as a type, for each order the vector code knows;
// false for any other.
template <const MirrorOrder &O>
struct OrderIs {
    static constexpr const MirrorOrder &order = O;
};
template <class F>
bool WithOrder(const MirrorOrder &o, F &&f) {
    if (&o == &kCG24To8M) return f(OrderIs<kCG24To8M>{}), true;
    if (&o == &kCG24To8M6392) return f(OrderIs<kCG24To8M6392>{}), true;
    if (&o == &k8MToCG24) return f(OrderIs<k8MToCG24>{}), true;
    if (&o == &k8MToCG24_6392) return f(OrderIs<k8MToCG24_6392>{}), true;
    if (&o == &kSwap16) return f(OrderIs<kSwap16>{}), true;
    if (&o == &kNoGlyph) return f(OrderIs<kNoGlyph>{}), true;
    return false;
}

// ---- the vector code, once for each width ------------------------------------

// 16 digits at a time (SSSE3 for the byte shuffles).
namespace lanes16 {
#define VX_LANES_TARGET __attribute__((target("ssse3")))
#define VX_LANES_INLINE __attribute__((target("ssse3"), always_inline)) inline
using Chars = HexChars16;
constexpr int kLanes = 1;
template <int At0, int At1>
VX_LANES_INLINE Chars LoadLanes(const char *p) {
    return (Chars)_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + At0));
}
VX_LANES_INLINE Chars Table(const void *p) { return (Chars)_mm_loadu_si128(static_cast<const __m128i *>(p)); }
VX_LANES_INLINE Chars Lookup(const Chars &table, const Chars &index) {
    return (Chars)_mm_shuffle_epi8((__m128i)table, (__m128i)index);
}
template <int I>
VX_LANES_INLINE __m128i Lane(const Chars &v) {
    return (__m128i)v;
}
// Never called: a vector of one lane is stored as a lane.
[[maybe_unused]] VX_LANES_INLINE void StoreWhole(char *, const Chars &) {}
VX_LANES_INLINE bool AllGood(const Chars &good) { return _mm_movemask_epi8((__m128i)good) == 0xFFFF; }
#include "model/HexKernelLanes.h"
#undef VX_LANES_TARGET
#undef VX_LANES_INLINE
}  // namespace lanes16

// 32 digits at a time, each 16-digit lane as above (AVX2).
namespace lanes32 {
#define VX_LANES_TARGET __attribute__((target("avx2")))
#define VX_LANES_INLINE __attribute__((target("avx2"), always_inline)) inline
using Chars = HexChars32;
constexpr int kLanes = 2;
template <int At0, int At1>
VX_LANES_INLINE Chars LoadLanes(const char *p) {
    if constexpr (At1 == At0 + 16) return (Chars)_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + At0));
    return (Chars)_mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + At0))),
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + At1)), 1);
}
VX_LANES_INLINE Chars Table(const void *p) { return (Chars)_mm256_loadu_si256(static_cast<const __m256i *>(p)); }
VX_LANES_INLINE Chars Lookup(const Chars &table, const Chars &index) {
    return (Chars)_mm256_shuffle_epi8((__m256i)table, (__m256i)index);
}
template <int I>
VX_LANES_INLINE __m128i Lane(const Chars &v) {
    return I == 0 ? _mm256_castsi256_si128((__m256i)v) : _mm256_extracti128_si256((__m256i)v, 1);
}
VX_LANES_INLINE void StoreWhole(char *p, const Chars &v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), (__m256i)v);
}
VX_LANES_INLINE bool AllGood(const Chars &good) { return _mm256_movemask_epi8((__m256i)good) == -1; }
#include "model/HexKernelLanes.h"
#undef VX_LANES_TARGET
#undef VX_LANES_INLINE
}  // namespace lanes32
#endif

}  // namespace

// ---- the entry points, by the path in force ------------------------------------

void ReorderMirrored(const MirrorOrder &order, const char *from, char *to) {
#if VX_HEX_X86
    if (ActiveVectorPath() != VectorPath::Plain) {
        bool done = false;
        if (WithOrder(order, [&](auto o) { done = lanes16::GlyphOne<decltype(o)::order>(from, to); }) && done) return;
    }
#endif
    ReorderPairs(order, from, to);
}

void ReorderMirroredRun(const MirrorOrder &large, const MirrorOrder &small, int smallAt, const char *from, char *to,
                        int count, int stride) {
#if VX_HEX_X86
    const VectorPath path = ActiveVectorPath();
    if (path != VectorPath::Plain) {
        bool done = false;
        WithOrder(large, [&](auto l) {
            WithOrder(small, [&](auto s) {
                constexpr const MirrorOrder &L = decltype(l)::order, &S = decltype(s)::order;
                if constexpr (TakesWideLoads(L) && TakesWideLoads(S)) {
                    if (path == VectorPath::Avx2) {
                        lanes32::Run<L, S>(from, to, count, stride, smallAt);
                        done = true;
                        return;
                    }
                }
                lanes16::Run<L, S>(from, to, count, stride, smallAt);
                done = true;
            });
        });
        if (done) return;
    }
#endif
    RunPairs(large, small, smallAt, from, to, count, stride);
}

}  // namespace vx
