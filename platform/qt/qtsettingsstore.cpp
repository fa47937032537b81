/*
 * Keeps the program's settings in QSettings: each openkey builds a fresh QSettings, either on the
 * INI file given at construction or on the program's own native place, and holds it in settings_
 * until closekey writes it out and drops it. readvalue, writestring and writebinary work only
 * while a key is open; otherwise they return a Missing value or false. readvalue maps the stored
 * QVariant's type to String, Binary or Other, so a value of the wrong kind can be told from one
 * that is absent.
 */
#include "platform/qt/qtsettingsstore.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>

#include "platform/qt/qtext.h"

namespace quendrel {

QtSettingsStore::QtSettingsStore() = default;
QtSettingsStore::QtSettingsStore(const QString& inifile) : inifile_(inifile) {}
QtSettingsStore::~QtSettingsStore() = default;

std::unique_ptr<QSettings> QtSettingsStore::make() const {
    if (!inifile_.isEmpty()) return std::make_unique<QSettings>(inifile_, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("MarrowbySoftware"),
                                       QStringLiteral("Quendrel"));
}

QString QtSettingsStore::location() const {
    // The QSettings is built only for this call, so it works whether or not a key is open and
    // leaves settings_ untouched.
    return make()->fileName();
}

bool QtSettingsStore::openkey(bool create) {
    settings_ = make();
    // With create, success means only that the store can be written; an empty or absent store is
    // fine, since the writes fill it.
    if (create) return settings_->isWritable();
    // A key that holds nothing is no key: reading keeps every default.
    if (settings_->status() != QSettings::NoError || settings_->allKeys().isEmpty()) {
        // Dropping settings_ makes every later readvalue return Missing and every write return
        // false, so each setting keeps its default.
        settings_.reset();
        return false;
    }
    return true;
}

StoredValue QtSettingsStore::readvalue(std::string_view name) {
    StoredValue value;
    if (!settings_) return value;
    const QString key = toqstring(name);
    if (!settings_->contains(key)) return value;
    const QVariant v = settings_->value(key);
    // Values put in by writestring come back as QString and those from writebinary as QByteArray,
    // which is what lets the two kinds be told apart here.
    switch (v.metaType().id()) {
        case QMetaType::QString:
            value.kind = ValueKind::String;
            value.text = fromqstring(v.toString());
            break;
        case QMetaType::QByteArray: {
            value.kind = ValueKind::Binary;
            const QByteArray bytes = v.toByteArray();
            value.bytes.assign(bytes.begin(), bytes.end());
            break;
        }
        default:  // a list, a number written by another program, ...
            value.kind = ValueKind::Other;
            break;
    }
    return value;
}

bool QtSettingsStore::writestring(std::string_view name, std::string_view value) {
    if (!settings_) return false;
    settings_->setValue(toqstring(name), toqstring(value));
    return true;
}

bool QtSettingsStore::writebinary(std::string_view name, const std::vector<unsigned char>& bytes) {
    if (!settings_) return false;
    // QByteArray's constructor copies the bytes, so the vector may change or go away once the call
    // returns.
    settings_->setValue(toqstring(name), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size())));
    return true;
}

void QtSettingsStore::closekey() {
    if (!settings_) return;
    // sync writes pending changes out now; after the reset, reads and writes fail until openkey
    // runs again.
    settings_->sync();
    settings_.reset();
}

}  // namespace quendrel
