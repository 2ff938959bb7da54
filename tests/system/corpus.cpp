// SPDX-License-Identifier: MIT
// Implements corpus.h: the readable corpus's answers.
#include "tests/system/corpus.h"

#include <optional>

#include "service/json_request.h"
#include "service/report_json.h"

namespace corvalen {

std::string CorpusAnswer(const std::string& requestText) {
    const std::string compact = JsonAnswer(requestText, [](JsonWriter& json, Topology topology,
                                                           const nlohmann::json& request) {
        if (const std::optional<DesignRun> run = RunJsonRequest(json, topology, request, false)) {
            WriteReportMembers(json, topology, *run);
        }
    });
    return IndentedJson(compact) + "\n";
}

std::string IndentedJson(std::string_view compact) {
    std::string out;
    int depth = 0;
    bool inString = false;
    const auto newLine = [&out, &depth] {
        out += '\n';
        out.append(2 * static_cast<std::size_t>(depth), ' ');
    };
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < compact.size()) {
                out += compact[++i];
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                out += c;
                break;
            case '{':
            case '[': {
                const char close = c == '{' ? '}' : ']';
                out += c;
                // An empty object or array stays on its line.
                if (i + 1 < compact.size() && compact[i + 1] == close) {
                    out += close;
                    ++i;
                    break;
                }
                ++depth;
                newLine();
                break;
            }
            case '}':
            case ']':
                --depth;
                newLine();
                out += c;
                break;
            case ',':
                out += c;
                newLine();
                break;
            case ':':
                out += ": ";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace corvalen
