// The page's check replies computed natively, for the page's tests to compare the module
// with: reads lines of six texts separated by spaces from standard input and writes, for
// each, the reply of tsubasami_check (web/module/check_api.h) for the default reading
// error on one line.
//   echo "300 400 30 20 40 35" | check_replies   -> {"converted":true,…,"plan":{…}}
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "web/module/check_api.h"
#include "web/module/check_frame_api.h"

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::vector<std::string> texts;
    for (std::string text; fields >> text;) texts.push_back(text);
    texts.resize(6);
    std::cout << tsubasami_check(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(),
                                 texts[4].c_str(), texts[5].c_str(), '.', tsubasami_default_reading_error())
              << '\n';
  }
}
