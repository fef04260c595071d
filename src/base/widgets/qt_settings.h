// The settings file of the program's own, an INI file beside the
// configuration file.
#pragma once

#include <QSettings>
#include <string>

#include "base/settings.h"

namespace kd {

class QtSettings : public Settings {
  public:
    explicit QtSettings(const std::string& path);
    std::string Value(std::string_view key) const override;
    // Written at once, so that a crash keeps what was chosen before it.
    void SetValue(std::string_view key, std::string_view value) override;

  private:
    QSettings file_;
};

}  // namespace kd
