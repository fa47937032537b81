/*
 * Keeps settings in a map, with switches a test sets to refuse opening the key or writing chosen
 * names. Reads and writes work only between openkey and closekey, and each accepted write is
 * recorded by name. The set* helpers fill the map directly, without an open key and without a
 * record.
 */
#include "platform/memory/memorysettingsstore.h"

#include <algorithm>

namespace quendrel {

bool MemorySettingsStore::openkey(bool create) {
    if (refuseopen) return false;
    // Without create, a missing key fails to open; once created, it stays existing after closekey.
    if (!keyexists && !create) return false;
    keyexists = true;
    open_ = true;
    return true;
}

bool MemorySettingsStore::writable(std::string_view name) const {
    return open_ && std::find(refusewrites.begin(), refusewrites.end(), name) == refusewrites.end();
}

StoredValue MemorySettingsStore::readvalue(std::string_view name) {
    // A closed key reads as an empty StoredValue, as does an absent name.
    if (!open_) return {};
    return value(name);
}

bool MemorySettingsStore::writestring(std::string_view name, std::string_view text) {
    if (!writable(name)) return false;
    setstring(name, text);
    writes.emplace_back(name);
    return true;
}

bool MemorySettingsStore::writebinary(std::string_view name,
                                      const std::vector<unsigned char>& bytes) {
    if (!writable(name)) return false;
    setbinary(name, bytes);
    writes.emplace_back(name);
    return true;
}

void MemorySettingsStore::closekey() {
    // Only the close of an open key counts, so repeated closes count once.
    if (open_) ++closes_;
    open_ = false;
}

void MemorySettingsStore::setstring(std::string_view name, std::string_view text) {
    StoredValue v;
    v.kind = ValueKind::String;
    v.text = std::string(text);
    values_.insert_or_assign(std::string(name), std::move(v));
}

void MemorySettingsStore::setbinary(std::string_view name, std::vector<unsigned char> bytes) {
    StoredValue v;
    v.kind = ValueKind::Binary;
    v.bytes = std::move(bytes);
    values_.insert_or_assign(std::string(name), std::move(v));
}

void MemorySettingsStore::setother(std::string_view name) {
    StoredValue v;
    v.kind = ValueKind::Other;
    values_.insert_or_assign(std::string(name), std::move(v));
}

StoredValue MemorySettingsStore::value(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? StoredValue{} : it->second;
}

}  // namespace quendrel
