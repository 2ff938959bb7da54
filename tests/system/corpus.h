// SPDX-License-Identifier: MIT
// The readable corpus: requests as the web page gives them and the JSON each gives, indented.
#pragma once

#include <string>
#include <string_view>

namespace corvalen {

// The answer to a request of tests/system/corpus/NAME.in.json: its status and, for a computed
// design, the members that corvalen-cli --json writes but its waveforms; or its failure.
// Indented two spaces a level, every number and text exactly as the service writes it.
std::string CorpusAnswer(const std::string& requestText);

// Compact JSON laid out one member or element a line; nothing inside a string or a number is
// touched.
std::string IndentedJson(std::string_view compact);

}  // namespace corvalen
