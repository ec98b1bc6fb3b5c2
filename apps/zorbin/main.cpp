/*
 * Passes the arguments to Application::Main, whose result becomes the exit status.
 */
#include "game/app/Application.h"

int main(int argc, char** argv) { return zorbin::Application::Main(argc, argv); }
