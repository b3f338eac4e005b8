// <windows.h> for the Windows tests, and a registry sandbox for them.
#pragma once

#include "host/win32.h"

#include <gtest/gtest.h>

#include <string>

namespace zemrod::test {

// For the life of the object, HKEY_CURRENT_USER of this process is a fresh key of its own, so
// that the tests write the host's real key path without touching the user's registry.
class RegistrySandbox {
public:
    RegistrySandbox() {
        name_ = "Software\\Zemrod-test\\" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(GetTickCount64());
        DWORD disposition = 0;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, name_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &root_, &disposition),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, root_), ERROR_SUCCESS);
    }
    ~RegistrySandbox() {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(root_);
        RegDeleteTreeA(HKEY_CURRENT_USER, name_.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Zemrod-test");
    }
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    // Stores `size` bytes of `data` as value `name` (type `type`) under HKEY_CURRENT_USER.
    void Set(const std::string& keyPath, const std::string& name, DWORD type, const void* data,
             size_t size) const {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data),
                                 static_cast<DWORD>(size)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

private:
    std::string name_;
    HKEY root_ = nullptr;
};

} // namespace zemrod::test
