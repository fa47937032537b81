// SettingsStore over QSettings: the registry key on Windows,
// ~/.config/MarrowbySoftware/Quendrel.conf on Linux. Strings are stored as strings and binary
// values as byte arrays; reading reports which kind a value has, so that a value of the wrong
// kind can be told from a missing one.
#pragma once

#include <QString>

#include <memory>

#include "platform/settingsstore.h"

class QSettings;

namespace quendrel {

class QtSettingsStore final : public SettingsStore {
  public:
    /// The program's own place: QSettings("MarrowbySoftware", "Quendrel").
    QtSettingsStore();
    /// An INI file of its own (tests).
    explicit QtSettingsStore(const QString& inifile);
    ~QtSettingsStore() override;
    QtSettingsStore(const QtSettingsStore&) = delete;
    QtSettingsStore& operator=(const QtSettingsStore&) = delete;

    bool openkey(bool create) override;
    StoredValue readvalue(std::string_view name) override;
    bool writestring(std::string_view name, std::string_view value) override;
    bool writebinary(std::string_view name, const std::vector<unsigned char>& bytes) override;
    void closekey() override;

    /// Where the values live (a file path on Linux).
    QString location() const;

  private:
    std::unique_ptr<QSettings> make() const;

    QString inifile_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace quendrel
