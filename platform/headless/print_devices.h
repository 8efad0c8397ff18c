#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace corvane::headless {

// The printers of the headless host: device handles a program registers, each printing to a
// file. A print writes the selection as RTF or as plain text, replacing the file.
class PrintDevices {
 public:
  enum class Format : uint8_t { Rtf, Text };
  struct Device {
    std::string path;
    Format format = Format::Rtf;
  };

  // Registers a device under a new handle and returns the handle. The first device registered
  // becomes the default one.
  int32_t add(std::string path, Format format) {
    const int32_t handle = next_++;
    devices_[handle] = Device{std::move(path), format};
    if (default_ == 0) default_ = handle;
    return handle;
  }
  void setDefault(int32_t handle) { default_ = handle; }
  // The device under a handle, or nullptr.
  const Device* find(int32_t handle) const {
    const auto it = devices_.find(handle);
    return it == devices_.end() ? nullptr : &it->second;
  }
  // The default device's handle, 0 when none is registered.
  int32_t defaultDevice() const { return default_; }

 private:
  std::map<int32_t, Device> devices_;
  int32_t next_ = 1;
  int32_t default_ = 0;
};

}  // namespace corvane::headless
