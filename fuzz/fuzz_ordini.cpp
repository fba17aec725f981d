// The order settings file as the delivery card reads it on opening.
#include "FuzzFiles.h"
#include "OrdiniIni.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzFiles::startCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzFiles::write("Ordini.ini", data, size);
    OrdiniIni::readOperator(path);
    return 0;
}
