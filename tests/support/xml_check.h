// SPDX-License-Identifier: MIT
// Checks that a text is well-formed XML in the small subset the reports write.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen::test {

// Checks that a text is well-formed XML in the small subset the reports write: an optional
// declaration, elements with quoted attributes, text, character and the five named entity
// references. Returns what is wrong first, or an empty text. Enough to catch an unclosed or
// crossed element, a stray < or &, or an unquoted attribute; not a validating parser.
inline std::string XmlProblem(std::string_view xml) {
    std::vector<std::string_view> open;
    std::size_t i = 0;
    const auto at = [&](std::size_t p) { return " at " + std::to_string(p); };
    const auto name = [&](std::size_t& p) {
        const std::size_t start = p;
        while (p < xml.size() && (std::isalnum(static_cast<unsigned char>(xml[p])) != 0 ||
                                  xml[p] == '-' || xml[p] == ':' || xml[p] == '_')) {
            ++p;
        }
        return xml.substr(start, p - start);
    };
    const auto entity = [&](std::size_t p) {
        const std::size_t end = xml.find(';', p);
        if (end == std::string_view::npos) return false;
        const std::string_view ref = xml.substr(p + 1, end - p - 1);
        if (ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos") {
            return true;
        }
        return ref.size() > 1 && ref[0] == '#' &&
               ref.find_first_not_of("0123456789", 1) == std::string_view::npos;
    };
    if (xml.starts_with("<?xml")) {
        i = xml.find("?>");
        if (i == std::string_view::npos) return "unclosed declaration";
        i += 2;
    }
    bool rootSeen = false;
    while (i < xml.size()) {
        if (xml[i] == '&') {
            if (!entity(i)) return "bad entity" + at(i);
            ++i;
        } else if (xml[i] != '<') {
            if (open.empty() && std::isspace(static_cast<unsigned char>(xml[i])) == 0) {
                return "text outside the root" + at(i);
            }
            ++i;
        } else if (xml.substr(i, 2) == "</") {
            std::size_t p = i + 2;
            const std::string_view closing = name(p);
            if (open.empty() || open.back() != closing) {
                return "</" + std::string(closing) + "> closes nothing open" + at(i);
            }
            open.pop_back();
            if (p >= xml.size() || xml[p] != '>') return "bad end tag" + at(i);
            i = p + 1;
        } else {
            std::size_t p = i + 1;
            const std::string_view element = name(p);
            if (element.empty()) return "stray <" + at(i);
            if (open.empty() && rootSeen) return "a second root" + at(i);
            rootSeen = true;
            while (true) {
                while (p < xml.size() && std::isspace(static_cast<unsigned char>(xml[p])) != 0) {
                    ++p;
                }
                if (p >= xml.size()) return "unclosed tag" + at(i);
                if (xml[p] == '>') {
                    open.push_back(element);
                    ++p;
                    break;
                }
                if (xml.substr(p, 2) == "/>") {
                    p += 2;
                    break;
                }
                if (name(p).empty() || p >= xml.size() || xml[p] != '=') {
                    return "bad attribute" + at(p);
                }
                ++p;
                if (p >= xml.size() || (xml[p] != '"' && xml[p] != '\'')) {
                    return "unquoted attribute" + at(p);
                }
                const std::size_t end = xml.find(xml[p], p + 1);
                if (end == std::string_view::npos) return "unclosed attribute" + at(p);
                const std::string_view value = xml.substr(p + 1, end - p - 1);
                if (value.find('<') != std::string_view::npos) return "< in attribute" + at(p);
                p = end + 1;
            }
            i = p;
        }
    }
    if (!open.empty()) return "<" + std::string(open.back()) + "> never closed";
    if (!rootSeen) return "no element";
    return {};
}

}  // namespace corvalen::test
