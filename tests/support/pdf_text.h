// What poppler's tools read from a PDF file: its page count and its text.
#pragma once

#include <cstdio>
#include <string>

namespace kd::test {

inline std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, read);
    }
    ::pclose(pipe);
    return output;
}

// 0 when pdfinfo cannot read the file.
inline int PdfPageCount(const std::string& path) {
    const std::string info = CommandOutput("pdfinfo '" + path + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

inline std::string PdfText(const std::string& path) {
    return CommandOutput("pdftotext -layout '" + path + "' - 2>/dev/null");
}

}  // namespace kd::test
