// The headless driver program: the steps of its command line (main.cpp).
#include "tools/driver/driver_session.h"

int main(int argc, char** argv) { return sayanami::driver::RunCommandLine(argc, argv); }
