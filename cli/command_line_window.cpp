#include "cli/command_line_window.h"

namespace corvalen {

std::string CommandLineWindow::EditText(ParamField field) const {
    return texts_[static_cast<std::size_t>(field)];
}

void CommandLineWindow::SetResultText(ResultField field, const std::string& text) {
    results_[static_cast<std::size_t>(field)] = text;
}

void CommandLineWindow::ShowMessage(const std::string& text) { message_ = text; }

void CommandLineWindow::FocusEdit(ParamField field) {
    // The procedure focuses only the field it has just reported, once.
    if (!failed_) failed_ = field;
}

}  // namespace corvalen
