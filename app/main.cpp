#include "engine/platform/app.h"

int main(int argc, char** argv) { return eng::run_app(argc, argv); }
