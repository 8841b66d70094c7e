#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-14, ASan + UBSan) and runs each one.
#   scripts/fuzz.sh SECONDS          every target for SECONDS seconds
#   VX_FUZZ_RUNS=N scripts/fuzz.sh 0 every target for N executions instead
#   VX_FUZZ_JOBS=J                   targets run J at a time (default 1)
#   VX_FUZZ_BUILD=dir                build directory (default build-san)
# The seeds come from the project's fixtures and data; the corpus each target
# grows is kept in <build>/corpus/<target>. A target that finds a fault stops
# with its reproducer in <build>/findings/<target>/ and the script fails.
# The summary line of each run ("<target> runs=N secs=S") goes to stdout.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:?usage: scripts/fuzz.sh SECONDS}
BUILD=${VX_FUZZ_BUILD:-build-san}
JOBS=${VX_FUZZ_JOBS:-1}

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DVX_SANITIZE=ON -DVX_FUZZ=ON >/dev/null
fi
mapfile -t TARGETS < <(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]}" >/dev/null

# ---- seeds ------------------------------------------------------------------
SEEDS="$BUILD/seeds"
rm -rf "$SEEDS"
for t in "${TARGETS[@]}"; do mkdir -p "$SEEDS/$t" "$BUILD/corpus/$t" "$BUILD/findings/$t"; done
fix=tests/fixtures
i=0
for f in "$fix"/*.hex; do
  cp "$f" "$SEEDS/fuzz_srecord/"
  # The printer's stream: each record followed by "0D0A", no line ends.
  tr -d '\r' <"$f" | sed 's/$/0D0A/' | tr -d '\n' >"$SEEDS/fuzz_romstream/$(basename "$f")"
done
for f in "$fix"/*.a "$fix"/*.src "$fix"/*.cg? "$fix"/*.fn? "$fix"/*.txt; do
  [ -f "$f" ] || continue
  i=$((i + 1))
  # Glyph size, first line, codes, table page: then the file.
  { printf '\x02\x00\x10\x00\x40'; cat "$f"; } >"$SEEDS/fuzz_fontimport/$i"
  { printf '\x23\x00\x30\x00\x40'; cat "$f"; } >"$SEEDS/fuzz_fontimport/$i-24"
  # Size 12 x 24, layouts 0 -> 2 and 1 -> 3, DB and .data.b, codes 20h..3Fh.
  { printf '\x07\x13\x08\x00\x1f\x00'; cat "$f"; } >"$SEEDS/fuzz_fontconv/$i"
  { printf '\x02\x02\x1d\x60\x10\x01'; cat "$f"; } >"$SEEDS/fuzz_fontconv/$i-b"
done
# Kanji: the CG text file and the 8M CG image fixtures, when there are any.
for f in "$fix"/*; do
  case "$f" in
  *cg24*.txt | *24x24*) { printf '\x01'; cat "$f"; } >"$SEEDS/fuzz_cgtext/$(basename "$f")" ;;
  *cg16*.txt | *16x16*) { printf '\x00'; cat "$f"; } >"$SEEDS/fuzz_cgtext/$(basename "$f")" ;;
  *8m*.hex | *8M*.hex) cp "$f" "$SEEDS/fuzz_cg8m/" ;;
  esac
done
{ printf '\x01Glyphcrafts   24x24 CG data (Japanese)\r\n3021:'; printf 'F%.0s' $(seq 144); printf '\r\n'; } >"$SEEDS/fuzz_cgtext/one24"
{ printf '\x00Glyphcrafts   16x16 CG data (Japanese)\r\n3021:'; printf '0%.0s' $(seq 64); printf '\r\n'; } >"$SEEDS/fuzz_cgtext/one16"
cp "$fix"/*.hex "$SEEDS/fuzz_cg8m/"
printf 'S0030000FC\r\nS3150000300000112233445566778899AABBCCDDEEFF00DC\r\nS804000000FB\r\n' >"$SEEDS/fuzz_cg8m/s3"
# Records of 32 bytes as the 8M save writes them, and S3 ones, with every
# line end and lower-case digits.
printf 'S1251080000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F00\r\nS2250B03600123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF77\nS325000ffff0fedcba9876543210fedcba9876543210fedcba9876543210fedcba98765432105a\rS804000000FB\r\nS9030000FC\r\n' >"$SEEDS/fuzz_cg8m/records32"
# NV replies: Font A glyph 7 and Font B glyph 127, well framed.
{ printf '\x00\x07\x5f'; head -c 36 /dev/urandom; printf '\x00'; } >"$SEEDS/fuzz_nvreply/a7"
{ printf '\x01\x7f\x5f'; head -c 27 /dev/urandom; printf '\x00'; } >"$SEEDS/fuzz_nvreply/b127"
# Command lines: tokens, characters, LF.
printf '\x00ESC @ 1B 40h 0x1D &H21 $0A *A 12.5 255' >"$SEEDS/fuzz_cmdline/tokens"
printf '\x02GS V 1 h'"'"'41 &41 1e2' >"$SEEDS/fuzz_cmdline/tokens-lf"
printf '\x01Text \xe3\x81\x82 \t\x7f' >"$SEEDS/fuzz_cmdline/chars"
# The start-up files: settings, NUL, the shipped registration data.
settings=$'Glyphcrafts    Initial set    Dec.16.2026  00:00\r\n[Set]\r\nInterface=P\r\nBaud=9600\r\nParity=Odd\r\nLanguage=JPN\r\n\r\n[Career]\r\nFile=TTM-T20;V1.00;/tmp/a.hex\r\n'
{ printf '%s' "$settings"; printf '\x00'; cat data/Vemtarix.Dat; } >"$SEEDS/fuzz_startup/shipped"
# Every registration data file of the fixtures, among them one of an earlier
# release whose names hold line breaks other than CR and LF.
for f in "$fix"/*.Dat; do
  { printf '%s' "$settings"; printf '\x00'; cat "$f"; } >"$SEEDS/fuzz_startup/$(basename "$f")"
done
# A settings file of a system whose code page is Latin-1, with a recent
# file whose path is not UTF-8, beside the data file of such a system.
legacy=$'Glyphcrafts    Initial set    D\xe9c.16.2026  00:00\r\n[Set]\r\n\r\n[Career]\r\nFile=CAF\xc9;V1.\x83\x5e;/tmp/M\xfcnchen/a.hex\r\nFile=PT-310;V2\xa0;/tmp/\xe3\x81\x82.hex\r\n'
{ printf '%s' "$legacy"; printf '\x00'; cat "$fix/legacy_bytes.Dat"; } >"$SEEDS/fuzz_startup/legacy_bytes_ini"
{ printf '%s' "$settings"; printf '\x00'; printf 'Glyphcrafts\r\n[Model]\r\nTTM\r\n[Code Page]\r\n01207FPC437\r\n[International Character]\r\n01USA\r\n[ROM Data]\r\nVersion=TM;V1\r\n01000100\r\n92003F\r\n'; } >"$SEEDS/fuzz_startup/small"
# A data file in UTF-8 but for one stray byte: in the header line, in a model
# line the loader drops, or in one code page name; and a settings file in
# UTF-8 but for its header, beside it.
utf8=$'Glyphcrafts    Initial set    D\xe9c.16.2026  00:00\r\n[Set]\r\n\r\n[Career]\r\nFile=TESTER;\xe6\x9d\xb1\xe4\xba\xac;/tmp/\xe6\x9d\xb1\xe4\xba\xac.hex\r\nFile=\tPT-310;V2;/tmp/\xf0\x9f\x93\x81/a\xa0\r\n'
u="$fix/utf8_names.Dat"
{ printf '%s' "$utf8"; printf '\x00'; LC_ALL=C sed 's/Dec\.17/D\xe9c.17/' "$u"; } >"$SEEDS/fuzz_startup/stray_header"
{ printf '%s' "$settings"; printf '\x00'; LC_ALL=C sed 's/^\[Model\]\r$/[Model]\r\nT\xe9\r/' "$u"; } >"$SEEDS/fuzz_startup/stray_dropped"
{ printf '%s' "$utf8"; printf '\x00'; LC_ALL=C sed 's/^0580FF/0680FFLat\xedn\r\n0580FF/' "$u"; } >"$SEEDS/fuzz_startup/stray_name"
# What the fuzzer once found: an international set name with a form feed
# before its line end, which the writer refused.
{ printf '%s' "$settings"; printf '\x00'; printf 'Glyphcrafts\r\n[Model]\r\nTTM\r\n[Code Page]\r\n01207FPC437\r\n[International Character]\r\n01USA\f\r\n[ROM Data]\r\nVersion=TM;V1\r\n01000100\r\n92003F\r\n'; } >"$SEEDS/fuzz_startup/formfeed"
# Short names of a Shift-JIS or Latin-1 file whose bytes also read as UTF-8,
# with fewer characters than their lines want, and a set whose model part
# is UTF-8 and whose version part Latin-1.
{ printf '%s' "$legacy"; printf '\x00'; printf 'Glyphcrafts\r\n[Model]\r\nTTM\r\nT\xc3\xbd\r\nT\xc3\x89COLE\r\n[Code Page]\r\n01207FPC437\r\n0520FF\xc8\xba\xc8\xba\r\n0680FF\xe6\x9d\xb1\xe4\xb8\xad\r\n0780FF\xc3\xa9t\xc3\xa9\r\n[International Character]\r\n01USA\r\n02\xca\xb2\xcc\xa7\r\n[ROM Data]\r\nVersion=TM;V1\r\n01000100\r\n92003F\r\nVersion=\xc3\x89COLE;V\xe9\r\n920\xc3\xbdF\r\nVersion=\xc3\xbd\r\n92003F\r\n'; } >"$SEEDS/fuzz_startup/short_utf8"
# Small cases kept as files, one folder a target: among them start-up files
# that hold one text in two forms (set names, lines, rows, recent entries)
# and data files in UTF-8 throughout with names too short in characters.
for d in fuzz/seeds/*/; do
  t=$(basename "$d")
  if [ -d "$SEEDS/$t" ]; then cp "$d"* "$SEEDS/$t/"; fi
done

# ---- runs ---------------------------------------------------------------------
# The start-up files hold the shipped registration data file (16 KiB); a
# typed command line is at most 100 characters.
# The converter takes at most 4 codes a run, whose glyphs fit in 2 KiB of DB lines.
maxlen() { case "$1" in fuzz_startup) echo 16384 ;; fuzz_cmdline) echo 512 ;; fuzz_fontconv) echo 2048 ;; *) echo 4096 ;; esac; }
source scripts/sanitize-env.sh
# A run allocates far less than 16 MiB, so a use after free within a run or
# the next few is still caught; the default 256 MiB quarantine makes every
# allocation touch fresh pages and costs the text targets half their speed.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16"
export QT_QPA_PLATFORM=offscreen
run_one() {
  local t=$1 limit
  if [ -n "${VX_FUZZ_RUNS:-}" ]; then limit="-runs=$VX_FUZZ_RUNS"; else limit="-max_total_time=$SECONDS_EACH"; fi
  local log="$BUILD/findings/$t/log.txt"
  if "$BUILD/$t" "$limit" -max_len="$(maxlen "$t")" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$BUILD/findings/$t/" "$BUILD/corpus/$t" "$SEEDS/$t" >"$log" 2>&1; then
    local runs secs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    echo "$t runs=${runs:-?} secs=${secs:-?}"
  else
    echo "$t FAILED: see $log" >&2
    tail -40 "$log" >&2
    return 1
  fi
}
export -f run_one maxlen
export BUILD SECONDS_EACH SEEDS
printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one {}'
