#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>

namespace corvane::qt {

// The printers of the Qt host: device handles a program registers, each printing to a PDF file
// through QPrinter (QtRichTextBox::SelPrint). A print replaces the file.
class QtPrintDevices {
 public:
  // Registers a device under a new handle and returns the handle. The first device registered
  // becomes the default one.
  int32_t add(QString pdfPath) {
    const int32_t handle = next_++;
    devices_[handle] = std::move(pdfPath);
    if (default_ == 0) default_ = handle;
    return handle;
  }
  // Points a registered device at another file (false for an unknown handle).
  bool setPath(int32_t handle, QString pdfPath) {
    const auto it = devices_.find(handle);
    if (it == devices_.end()) return false;
    it->second = std::move(pdfPath);
    return true;
  }
  void remove(int32_t handle) {
    devices_.erase(handle);
    if (default_ == handle) default_ = devices_.empty() ? 0 : devices_.begin()->first;
  }
  void setDefault(int32_t handle) { default_ = handle; }
  // The PDF file of a device, or nullopt for an unknown handle.
  std::optional<QString> find(int32_t handle) const {
    const auto it = devices_.find(handle);
    if (it == devices_.end()) return std::nullopt;
    return it->second;
  }
  // The default device's handle, 0 when none is registered.
  int32_t defaultDevice() const { return default_; }

 private:
  std::map<int32_t, QString> devices_;
  int32_t next_ = 1;
  int32_t default_ = 0;
};

}  // namespace corvane::qt
