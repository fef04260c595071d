// Opens a file with the desktop's default program for its type.
#pragma once

#include <string>

namespace kd {

class FileOpener {
  public:
    virtual ~FileOpener() = default;
    // False when no program handles the file.
    virtual bool OpenWithDefaultProgram(const std::string& path) = 0;
};

}  // namespace kd
