#pragma once

#include <dlfcn.h>

// A function of a library opened at run time, of the type we declared for
// it; null when the library lacks it.
template<typename F> F *symbol(void *library, const char *name)
{
    return reinterpret_cast<F *>(dlsym(library, name));
}
