// Entry point of the tests on a real X display, at scale 1 on the default
// screen.
#include "XProgram.h"

int main(int argc, char **argv) { return vxtest::x::RunOnOwnXServer(argc, argv, "1280x1024x24", "1"); }
