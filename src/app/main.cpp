// rallypoint: the game. `rallypoint --help` lists the options.
#include <cstdio>

#include "launch/GameLauncher.h"
#include "launch/LaunchOptions.h"

// Parses the command line, then either prints the parser's text and exits with its code (0 to
// stdout, others to stderr) or runs the game.
int main(int argc, char** argv) {
  const rp::ParseResult parsed = rp::ParseCommandLine(argc, argv);
  if (parsed.exitCode) {
    std::fputs(parsed.output.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
    std::fputc('\n', *parsed.exitCode == 0 ? stdout : stderr);
    return *parsed.exitCode;
  }
  return rp::RunGame(parsed.options);
}
