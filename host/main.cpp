/*
 * Hands the command line to HostMain and returns its exit code.
 */
#include "host/src/host_main.h"

int main(int argc, char** argv) { return host::HostMain(argc, argv); }
