// The program entry: hands the command line to the interpreter's main routine.
#include "startup/toplevel.h"

int main(int argc, char** argv) { return tarvek_main(argc, argv); }
