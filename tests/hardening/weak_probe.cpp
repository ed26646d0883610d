// A small program built with every hardening turned off, to show that the ELF check
// notices each missing property. It uses a stack buffer and formatted output, which a
// hardened build would protect and fortify.
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  char text[32];
  std::snprintf(text, sizeof text, "%d %s", argc, argc > 0 ? argv[0] : "");
  char copy[32];
  std::memcpy(copy, text, std::strlen(text) + 1);
  std::puts(copy);
  return 0;
}
