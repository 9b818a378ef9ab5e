// The screen saver password as the system keeps it: whether the user asked
// for one, and the check against it; and the registry reading they rest on.
#ifndef SHELL_PASSWORD_H
#define SHELL_PASSWORD_H

#include <cstdint>
#include <string>

namespace EkranKoruYordam {

// Asks the system's password provider to check the screen saver password,
// owned by the viewer window (loaded first if it is not). Returns the
// provider's answer, 1 when the password was given. Throws forms::Failure
// when the provider is missing.
int16_t VerifyPassword();

// True when the user's desktop settings ask for a password on return from
// the screen saver.
bool UsesPassword();

// One value of a key below a predefined root (HKEY_CLASSES_ROOT 0x80000000
// up to HKEY_DYN_DATA 0x80000006), as text; "" when the root is none of
// those, the key or the value is missing, or the data is longer than 255
// bytes. A number value reads as its first three digits ("001" for 1).
std::string ReadRegistryValue(int32_t root, const std::string& keyPath, const std::string& valueName);

}  // namespace EkranKoruYordam

#endif
