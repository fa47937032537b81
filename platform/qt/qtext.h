// Text at the boundary between the core (CP1252 bytes, characters outside CP1252 carried as
// escapes, see cp1252.h) and Qt's UTF-16 strings, and the mapping of positions between the two:
// an escaped character is several bytes in the core and one or two code units in Qt.
#pragma once

#include <QColor>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "document/richdocument.h"

namespace quendrel {

QString toqstring(std::string_view cp1252);
/// Qt text to CP1252. Qt's paragraph and line separators (U+2029, U+2028) become one line feed.
std::string fromqstring(const QString& text);

/// Maps positions between a Qt text and its CP1252 form. Identity (and free) when the text holds
/// no character outside CP1252.
class PositionMap {
  public:
    PositionMap() = default;
    explicit PositionMap(const QString& text);

    bool identity() const { return foreign_.empty(); }
    int tocore(int qtposition) const;
    int toqt(int coreposition) const;
    /// Length of the text in core characters.
    int corelength(int qtlength) const;

  private:
    struct Foreign {
        int qtposition;  ///< where the character starts in the Qt text
        int qtlength;    ///< 1, or 2 for a surrogate pair
        int corelength;  ///< length of its escape in the core text
    };
    std::vector<Foreign> foreign_;
};

/// A Windows colour value (0x00BBGGRR) as a QColor, and back.
inline QColor toqcolor(Colour c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}
inline Colour fromqcolor(const QColor& c) {
    return static_cast<Colour>(c.red()) | static_cast<Colour>(c.green()) << 8 |
           static_cast<Colour>(c.blue()) << 16;
}

}  // namespace quendrel
