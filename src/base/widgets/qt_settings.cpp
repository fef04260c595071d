/*
 * Keeps the program's settings in an INI file through QSettings, turning each key and value
 * between UTF-8 strings and QString.
 */
#include "base/widgets/qt_settings.h"

namespace kd {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtSettings::QtSettings(const std::string& path)
    : file_(QString::fromStdString(path), QSettings::IniFormat) {}

std::string QtSettings::Value(std::string_view key) const {
    // A missing key gives an invalid QVariant, whose text is empty, as Settings requires.
    return file_.value(Text(key)).toString().toStdString();
}

void QtSettings::SetValue(std::string_view key, std::string_view value) {
    file_.setValue(Text(key), Text(value));
    // Flushes each change to disk at once.
    file_.sync();
}

}  // namespace kd
