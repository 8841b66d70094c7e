# Sourced by the sanitizer runs: ASan, LSan and UBSan stop at the first fault
# with a stack trace. Leak detection stays on; only leaks whose stacks lie in
# the system libraries listed in lsan.supp are left out of the reports.
_vx_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$_vx_scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$_vx_scripts/ubsan.supp"
