// The password store as found in the program folder: read, unscrambled and
// checked against a typed password.
#include "FuzzFiles.h"
#include "app/PasswordStore.h"
#include "platform/ProgramFolder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzFiles::startCore();
    ProgramFolder::set(FuzzFiles::folder().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFiles::write("unins000.dll", data, size);
    const std::optional<QString> value = PasswordStore::read();
    if (!value)
        return 0;
    const std::optional<QString> plain = Password::unscramble(*value);
    if (plain) {
        // Scrambling what was unscrambled gives the stored hex back (in capitals).
        const QString even = value->left(value->size() & ~qsizetype(1));
        if (Password::scramble(*plain) != even.toUpper())
            abort();
    }
    PasswordStore::check(QStringLiteral("girasolemarino"));
    return 0;
}
