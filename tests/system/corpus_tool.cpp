// SPDX-License-Identifier: MIT
// Writes the expected JSON of each request of the corpus: corvalen_corpus DIR rewrites every
// DIR/NAME.out.json from DIR/NAME.in.json, after a change of an output that was meant.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/system/corpus.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: corvalen_corpus tests/system/corpus\n";
        return 2;
    }
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = ".in.json";
        if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream request;
        request << in.rdbuf();
        const auto out = entry.path().parent_path() /
                         (name.substr(0, name.size() - suffix.size()) + ".out.json");
        std::ofstream(out, std::ios::binary) << corvalen::CorpusAnswer(request.str());
        ++written;
    }
    std::cout << written << " answers written\n";
    return written > 0 ? 0 : 1;
}
