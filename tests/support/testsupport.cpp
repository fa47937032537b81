/*
 * Turns UTF-8 test literals into the CP1252 bytes the program stores.
 */
#include "testsupport.h"

#include "platform/cp1252.h"

namespace quendrel::test {

std::string cp(std::string_view utf8) {
    return utf8tocp1252(utf8);
}

}  // namespace quendrel::test
