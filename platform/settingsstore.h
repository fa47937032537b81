// SettingsStore: the per-user key that holds the stored settings. The Qt implementation sits on
// QSettings("MarrowbySoftware", "Quendrel"); tests use an in-memory one. It reports the kind of
// a value so that the reading rules for values of the wrong kind hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quendrel {

enum class ValueKind { Missing, String, Binary, Other };

struct StoredValue {
    ValueKind kind = ValueKind::Missing;
    std::string text;                  ///< for String
    std::vector<unsigned char> bytes;  ///< for Binary
};

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    /// Opens the key; with `create` false a missing key is a failure.
    virtual bool openkey(bool create) = 0;
    virtual StoredValue readvalue(std::string_view name) = 0;
    virtual bool writestring(std::string_view name, std::string_view value) = 0;
    virtual bool writebinary(std::string_view name, const std::vector<unsigned char>& bytes) = 0;
    virtual void closekey() = 0;
};

}  // namespace quendrel
