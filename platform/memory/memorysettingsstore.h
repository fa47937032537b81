// A SettingsStore in memory, for tests: values keep the kind they were stored with, and the
// store records the order of writes and can refuse to open or to write.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settingsstore.h"

namespace quendrel {

class MemorySettingsStore final : public SettingsStore {
  public:
    bool openkey(bool create) override;
    StoredValue readvalue(std::string_view name) override;
    bool writestring(std::string_view name, std::string_view value) override;
    bool writebinary(std::string_view name, const std::vector<unsigned char>& bytes) override;
    void closekey() override;

    /// Stores a value directly, as another program (or an older version) might have left it.
    void setstring(std::string_view name, std::string_view text);
    void setbinary(std::string_view name, std::vector<unsigned char> bytes);
    void setother(std::string_view name);  ///< a value of a kind the settings never use
    /// The stored value of a name (Missing when there is none); does not need the key open.
    StoredValue value(std::string_view name) const;

    /// The key exists (values may be set before it is created; they are found only once it is).
    bool keyexists = false;
    /// openkey fails whatever is asked, as when the user may not open or create the key.
    bool refuseopen = false;
    /// Writes of these names fail.
    std::vector<std::string> refusewrites;
    /// Names in the order they were written.
    std::vector<std::string> writes;
    bool isopen() const { return open_; }
    int closecount() const { return closes_; }

  private:
    bool writable(std::string_view name) const;
    std::map<std::string, StoredValue, std::less<>> values_;
    bool open_ = false;
    int closes_ = 0;
};

}  // namespace quendrel
