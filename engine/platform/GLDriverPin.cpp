#include "engine/platform/GLDriverPin.h"

#ifdef TORVANE_SANITIZE
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace engine {

void PinGLDriver() {
#ifdef TORVANE_SANITIZE
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // Mesa's drivers live in a "dri" folder and are named <driver>_dri.so.
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);  // handle kept on purpose
            return 0;
        },
        nullptr);
#endif
}

}  // namespace engine
