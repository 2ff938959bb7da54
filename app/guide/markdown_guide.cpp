// SPDX-License-Identifier: MIT
// Turns the user's part of README.md (everything before "# Development") into one HTML page, the
// user guide that the window's F1 opens. It knows the Markdown the README uses: headings,
// paragraphs, lists, fenced code, tables, inline code, emphasis, links, images and comments.
//
// Usage: markdown_guide README.md OUTPUT.html
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "report/markup.h"

namespace {

using corvalen::Escaped;

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// Code spans, bold, images and links within one block's text.
std::string Inline(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    bool bold = false;
    while (i < text.size()) {
        if (text[i] == '`') {
            const std::size_t end = text.find('`', i + 1);
            if (end != std::string::npos) {
                out += "<code>" + Escaped(text.substr(i + 1, end - i - 1)) + "</code>";
                i = end + 1;
                continue;
            }
        }
        if (text.compare(i, 2, "**") == 0) {
            out += bold ? "</strong>" : "<strong>";
            bold = !bold;
            i += 2;
            continue;
        }
        const bool image = text.compare(i, 2, "![") == 0;
        if (image || text[i] == '[') {
            const std::size_t open = i + (image ? 2 : 1);
            const std::size_t close = text.find("](", open);
            const std::size_t end = close == std::string::npos ? close : text.find(')', close);
            if (end != std::string::npos) {
                const std::string label = text.substr(open, close - open);
                const std::string target = Escaped(text.substr(close + 2, end - close - 2));
                out += image ? "<img src=\"" + target + "\" alt=\"" + Escaped(label) + "\">"
                             : "<a href=\"" + target + "\">" + Inline(label) + "</a>";
                i = end + 1;
                continue;
            }
        }
        out += Escaped(std::string(1, text[i]));
        ++i;
    }
    if (bold) out += "</strong>";
    return out;
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    bool code = false;
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '`') code = !code;
        if (row[i] == '|' && !code) {
            const std::size_t first = cell.find_first_not_of(' ');
            const std::size_t last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

class Page {
  public:
    void Add(const std::string& line) {
        if (fence_) {
            if (StartsWith(line, "```")) {
                html_ += "</code></pre>\n";
                fence_ = false;
            } else {
                html_ += Escaped(line) + "\n";
            }
            return;
        }
        if (comment_ || StartsWith(line, "<!--")) {
            comment_ = line.find("-->") == std::string::npos;
            return;
        }
        if (StartsWith(line, "```")) {
            EndBlock();
            html_ += "<pre><code>";
            fence_ = true;
        } else if (line.find_first_not_of(' ') == std::string::npos) {
            EndBlock();
        } else if (StartsWith(line, "#")) {
            EndBlock();
            const std::size_t level = line.find(' ');
            const std::string tag = "h" + std::to_string(level);
            html_ += "<" + tag + ">" + Inline(line.substr(level + 1)) + "</" + tag + ">\n";
        } else if (StartsWith(line, "|")) {
            if (block_ != Block::Table) {
                EndBlock();
                block_ = Block::Table;
                html_ += "<table>\n";
                header_ = true;
            }
            if (line.find("---") != std::string::npos &&
                line.find_first_not_of("|- :") == std::string::npos) {
                header_ = false;
                return;
            }
            const std::string tag = header_ ? "th" : "td";
            html_ += "<tr>";
            for (const std::string& cell : Cells(line)) {
                html_ += "<" + tag + ">";
                html_ += Inline(cell);
                html_ += "</" + tag + ">";
            }
            html_ += "</tr>\n";
        } else if (StartsWith(line, "- ")) {
            if (block_ != Block::List) {
                EndBlock();
                block_ = Block::List;
                html_ += "<ul>\n";
            } else {
                EndItem();
            }
            text_ = line.substr(2);
        } else {
            if (block_ == Block::None) block_ = Block::Paragraph;
            text_ += (text_.empty() ? "" : " ") + line.substr(line.find_first_not_of(' '));
        }
    }

    std::string Finish() {
        EndBlock();
        return html_;
    }

  private:
    enum class Block { None, Paragraph, List, Table };

    void EndItem() {
        html_ += "<li>" + Inline(text_) + "</li>\n";
        text_.clear();
    }

    void EndBlock() {
        switch (block_) {
            case Block::Paragraph:
                html_ += "<p>" + Inline(text_) + "</p>\n";
                break;
            case Block::List:
                EndItem();
                html_ += "</ul>\n";
                break;
            case Block::Table:
                html_ += "</table>\n";
                break;
            case Block::None:
                break;
        }
        text_.clear();
        block_ = Block::None;
    }

    std::string html_;
    std::string text_;
    Block block_ = Block::None;
    bool fence_ = false;
    bool comment_ = false;
    bool header_ = false;
};

constexpr const char* kStyle =
    "body { font-family: sans-serif; max-width: 50em; margin: 1em auto; padding: 0 1em; "
    "line-height: 1.4; }\n"
    "pre { background: #f4f4f4; padding: 0.6em; overflow-x: auto; }\n"
    "table { border-collapse: collapse; } th, td { border: 1px solid #bbb; padding: 0.2em "
    "0.5em; text-align: left; }\n"
    "img { max-width: 100%; }\n";

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: markdown_guide README.md OUTPUT.html\n";
        return 2;
    }
    std::ifstream readme(argv[1]);
    if (!readme) {
        std::cerr << "markdown_guide: cannot read " << argv[1] << "\n";
        return 1;
    }
    Page page;
    std::string line;
    while (std::getline(readme, line) && !StartsWith(line, "# Development")) page.Add(line);
    std::ofstream out(argv[2], std::ios::binary);
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>Corvalen user guide</title>\n<style>\n"
        << kStyle << "</style>\n</head>\n<body>\n"
        << page.Finish() << "</body>\n</html>\n";
    out.close();
    if (!out) {
        std::cerr << "markdown_guide: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
