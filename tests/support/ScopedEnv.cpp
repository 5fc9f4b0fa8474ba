/*
 * Changes one environment variable and undoes it on destruction, telling a variable that was unset
 * from an empty one.
 */
#include "support/ScopedEnv.h"

#include <cstdlib>

namespace testing_support {

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) {
        // Copied, since setenv may invalidate getenv's pointer.
        m_old = old;
        m_hadOld = true;
    }
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (m_hadOld)
        ::setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

}  // namespace testing_support
