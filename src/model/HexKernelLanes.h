// The glyph byte orders' vector code, written once and included by
// HexKernels.cpp once for each vector width, inside a namespace that gives
// it: Chars (the vector of characters), kLanes (16-digit lanes to a vector),
// LoadLanes, Table, Lookup, Lane, StoreWhole, AllGood and the two target
// attribute macros. No include guard, on purpose.

// A lane's digits written: 16, or the 12 of a lane that ends a glyph (a
// store of 16 would run past it).
template <int N>
VX_LANES_INLINE void StoreLane(char *p, __m128i v) {
    static_assert(N == 16 || N == 12, "lanes store 16 or 12 digits");
    if constexpr (N == 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
    } else {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p), v);
        const int tail = _mm_cvtsi128_si32(_mm_srli_si128(v, 8));
        std::memcpy(p + 8, &tail, 4);
    }
}

// The lanes of one vector from lane K on, each where its plan puts it, in
// ascending order: a lane's store of 16 may reach into the next lane, which
// is written after it.
template <const MirrorOrder &O, int K, int... I>
VX_LANES_INLINE void StoreLanes(char *to, const Chars &out, std::integer_sequence<int, I...>) {
    constexpr const LanePlan &P = kPlan<O>;
    (StoreLane<((K + I) * P.outStep + 16 <= P.outDigits ? 16 : P.outStep)>(to + (K + I) * P.outStep, Lane<I>(out)),
     ...);
}

// One vector of lanes from lane K on: loaded, classified, mirrored,
// shuffled into the order written and stored.
template <const MirrorOrder &O, int K>
VX_LANES_INLINE void LaneOp(const char *from, char *to, Chars &good) {
    constexpr const LanePlan &P = kPlan<O>;
    const Chars c = LoadLanes<P.loadAt[K], P.loadAt[K + kLanes - 1]>(from);
    Chars value;
    ClassifyHexDigits(c, value, good);
    const Chars out = Lookup(Lookup(Table(kMirrorDigits.v), value), Table(P.shuffle[K])) | Table(P.zeros);
    if constexpr (kLanes == 2 && P.outStep == 16 && (K + 2) * 16 <= P.outDigits)
        StoreWhole(to + 16 * K, out);
    else
        StoreLanes<O, K>(to, out, std::make_integer_sequence<int, kLanes>{});
}

template <const MirrorOrder &O, int... Op>
VX_LANES_INLINE void LaneOps(const char *from, char *to, Chars &good, std::integer_sequence<int, Op...>) {
    (LaneOp<O, Op * kLanes>(from, to, good), ...);
}

// A whole glyph; good loses the places that held no digit.
template <const MirrorOrder &O>
VX_LANES_INLINE void Glyph(const char *from, char *to, Chars &good) {
    if constexpr (O.groups > 0)
        LaneOps<O>(from, to, good, std::make_integer_sequence<int, kPlan<O>.lanes / kLanes>{});
}

// One glyph; false when it held anything but digits (what was written is
// then to be written again pair by pair).
template <const MirrorOrder &O>
VX_LANES_TARGET bool GlyphOne(const char *from, char *to) {
    Chars good = ~Chars{};
    Glyph<O>(from, to, good);
    return AllGood(good);
}

template <const MirrorOrder &L, const MirrorOrder &S>
VX_LANES_TARGET void Run(const char *from, char *to, int count, int stride, int smallAt) {
    for (int i = 0; i < count; ++i, from += stride, to += stride) {
        Chars good = ~Chars{};
        Glyph<L>(from, to, good);
        Glyph<S>(from + smallAt, to + smallAt, good);
        if (AllGood(good)) continue;
        ReorderPairs(L, from, to);
        ReorderPairs(S, from + smallAt, to + smallAt);
    }
}
