// rallypoint: placeholder entry point until the command line lands.
#include <cstdio>

int main() {
  std::puts("rallypoint");
  return 0;
}
